#include "level/extraflags/MegaExtraFlag.h"

#include "engine/base/Assert.h"

MegaExtraFlag::MegaExtraFlag(int reelCountValue, int rowCountValue) : reelCount(reelCountValue), rowCount(rowCountValue) {
    GAME_ASSERT(reelCount >= 1, "Invalid reelCount value");
    GAME_ASSERT(rowCount >= 1, "Invalid rowCount value");
}
