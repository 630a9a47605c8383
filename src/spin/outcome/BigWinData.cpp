/*
 * Stores a level's three win thresholds after checking that they rise strictly, since two equal
 * ones, such as 10 and 10, would leave the tier between them empty.
 */
#include "spin/outcome/BigWinData.h"

#include "engine/base/Assert.h"

void BigWinData::setBigWinData(float bigWinRatio, float megaWinRatio, float megaramaWinRatio) {
    GAME_ASSERT(bigWinRatio > 0.0f, "Big win value should be non negative.");
    GAME_ASSERT(megaWinRatio > bigWinRatio, "Mega win value should be greater than big win value.");
    GAME_ASSERT(megaramaWinRatio > megaWinRatio, "Win value should be greater than mega win value.");
    bigWin = bigWinRatio;
    megaWin = megaWinRatio;
    megaramaWin = megaramaWinRatio;
}
