/*
 * Builds a rigging candidate, asserting that an algorithm is present even when the count is 0, the
 * mark of an unriggable rule.
 */
#include "spin/rules/RigData.h"

#include "engine/base/Assert.h"

RigData::RigData(int tileIdIn, int minTileCountToRig, IRiggingAlgorithm* algorithm)
    : tileId(tileIdIn), m_minTileCountToRig(minTileCountToRig), m_algorithm(algorithm) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be nullptr.");
    GAME_ASSERT(m_minTileCountToRig >= 0, "m_minTileCountToRig should not be negative.");
}
