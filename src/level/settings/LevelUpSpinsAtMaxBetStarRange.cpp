/*
 * Stores the bounds and the spins, then checks them. LevelUpDataParser tests the same limits
 * before it constructs a range, so these rules matter for ranges built directly.
 */
#include "level/settings/LevelUpSpinsAtMaxBetStarRange.h"

#include "level/parser/SettingsRule.h"

LevelUpSpinsAtMaxBetStarRange::LevelUpSpinsAtMaxBetStarRange(int start, int end, int levelUpSpinsAtMaxBet)
    : m_start(start), m_end(end), m_levelUpSpinsAtMaxBet(levelUpSpinsAtMaxBet) {
    SETTINGS_RULE(start >= 0, "Level up spins at max bet star range start has to be non-negative");
    SETTINGS_RULE(end >= start, "Level up spins at max bet star range end has to be not less than start");
    SETTINGS_RULE(levelUpSpinsAtMaxBet >= 1,
                  "Level up spins at star max bet range value has to be more then or equal to 1");
}
