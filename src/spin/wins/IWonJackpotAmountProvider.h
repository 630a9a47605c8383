#pragma once

#include <cstdint>

// Whether the player may win a jackpot on this spin, and what a jackpot value pays. The live
// game answers from the player's progress; the simulation has its own answer.
class IWonJackpotAmountProvider {
public:
    virtual ~IWonJackpotAmountProvider() = default;
    virtual bool isJackpotEligible() const = 0;
    virtual int64_t getWonJackpotAmount(int jackpot) const = 0;

protected:
    IWonJackpotAmountProvider() = default;
    IWonJackpotAmountProvider(const IWonJackpotAmountProvider&) = default;
    IWonJackpotAmountProvider& operator=(const IWonJackpotAmountProvider&) = default;
};
