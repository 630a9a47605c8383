/*
 * Holds an inclusive integer range whose bounds are asserted on construction; a single-value range
 * such as 5 to 5 passes.
 */
#include "spin/rigging/RiggingRange.h"

#include "engine/base/Assert.h"

RiggingRange::RiggingRange(int start, int end) : m_start(start), m_end(end) {
    GAME_ASSERT(m_start <= m_end, "Rigging ranges should have Start that is less than or equal to the End.");
    GAME_ASSERT(m_start >= 0, "Rigging ranges Start should be >= 0.");
}
