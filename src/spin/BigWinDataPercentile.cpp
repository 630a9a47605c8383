/*
 * Checks the three tier percentages from the smallest up, then stores them; together the rules
 * make all three positive.
 */
#include "spin/BigWinDataPercentile.h"

#include "level/parser/SettingsRule.h"

void BigWinDataPercentile::setBigWinDataPercentile(float bigWinPercentile, float megaWinPercentile,
                                                   float megaramaWinPercentile) {
    // Settings rules: the percentiles come from the game settings, downloaded copies included.
    SETTINGS_RULE(megaramaWinPercentile > 0.0f, "Megarama win value should be non negative.");
    // Equal tiers break the rule too: 10, 5, 1 passes, while 10, 5, 5 fails here.
    SETTINGS_RULE(megaWinPercentile > megaramaWinPercentile,
                  "Mega win value should be greater than megarama win value.");
    SETTINGS_RULE(bigWinPercentile > megaWinPercentile, "Big win value should be greater than mega win value.");
    bigWin = bigWinPercentile;
    megaWin = megaWinPercentile;
    megaramaWin = megaramaWinPercentile;
}
