#pragma once

#include "bonusengine/rules/IBonusJackpotSource.h"

// The game's jackpots for a won jackpot box: the level's progressive jackpot as the jackpot
// system holds it.
class JackpotSystemJackpotSource : public IBonusJackpotSource {
public:
    bool isJackpotConfigured(int32_t levelId) const override;
    int64_t getCurrentJackpotValue(int32_t levelId) override;
    void restartJackpot(int32_t levelId) override;
};
