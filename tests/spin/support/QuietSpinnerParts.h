#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "spin/TilePosition.h"
#include "spin/rules/TriggerData.h"
#include "spin/spinner/IOutcomeStorage.h"
#include "spin/wins/IWonJackpotAmountProvider.h"
#include "spin/wins/WinData.h"

namespace spin_support {

// What a view test's spinner needs besides the level, answering nothing: its outcome is recorded
// nowhere and no jackpot is ever won.
class IgnoredOutcomes : public IOutcomeStorage {
public:
    void addWin(const std::vector<WinData>&) override {}
    void addTriggers(const std::vector<TriggerData>&) override {}
    void addRubies(const std::vector<TilePosition>&) override {}
    void spinIsStarting(long long) override {}
    void spinIsEnded() override {}
    int getCurrentSpinRubiesCount() const override { return 0; }
    void setCurrentGameMode(const std::shared_ptr<GameMode>&) override {}
};

class NoJackpots : public IWonJackpotAmountProvider {
public:
    bool isJackpotEligible() const override { return false; }
    int64_t getWonJackpotAmount(int) const override { return 0; }
};

}  // namespace spin_support
