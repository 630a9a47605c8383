/*
 * Scans the ranges in order, both ends inclusive, and falls back to the default when the star
 * level lies in a gap.
 */
#include "level/settings/LevelUpData.h"

int LevelUpData::getLevelUpSpinsAtMaxBet(int starLevel) const {
    for (const LevelUpSpinsAtMaxBetStarRange& range : levelUpSpinsAtMaxBetStarRanges) {
        if (range.contains(starLevel)) {
            return range.getLevelUpSpinsAtMaxBet();
        }
    }
    return defaultLevelUpSpinsAtMaxBet;
}
