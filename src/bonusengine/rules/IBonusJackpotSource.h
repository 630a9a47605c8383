#pragma once

#include <cstdint>

// Where a won jackpot box takes its coins from: the level's progressive jackpot in the game, the
// jackpot simulator in a simulation run.
class IBonusJackpotSource {
public:
    virtual ~IBonusJackpotSource() = default;
    virtual bool isJackpotConfigured(int32_t levelId) const = 0;
    // The amount a jackpot box won now pays, in coins.
    virtual int64_t getCurrentJackpotValue(int32_t levelId) = 0;
    // The jackpot has been paid: it starts again.
    virtual void restartJackpot(int32_t levelId) = 0;
};
