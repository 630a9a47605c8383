/*
 * Stores the block size, then checks it; 1 by 1 is the smallest block accepted.
 */
#include "level/extraflags/MegaExtraFlag.h"

#include "core/ConfigRule.h"

MegaExtraFlag::MegaExtraFlag(int reelCountValue, int rowCountValue) : reelCount(reelCountValue), rowCount(rowCountValue) {
    CONFIG_RULE(reelCount >= 1, "Invalid reelCount value");
    CONFIG_RULE(rowCount >= 1, "Invalid rowCount value");
}
