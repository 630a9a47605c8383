#pragma once

#include <memory>
#include <vector>

#include "spin/TilePosition.h"
#include "spin/rules/TriggerData.h"
#include "spin/spinner/IOutcomeStorage.h"
#include "spin/wins/WinData.h"

namespace spin_support {

// Keeps every call's argument, one entry per call.
class RecordingOutcomeStorage : public IOutcomeStorage {
public:
    void addWin(const std::vector<WinData>& wins) override { winCalls.push_back(wins); }
    void addTriggers(const std::vector<TriggerData>& triggers) override { triggerCalls.push_back(triggers); }
    void addRubies(const std::vector<TilePosition>& positions) override { rubyCalls.push_back(positions); }
    void spinIsStarting(long long bet) override { bets.push_back(bet); }
    void spinIsEnded() override {}
    int getCurrentSpinRubiesCount() const override {
        // Counts the latest addRubies call alone: calls with 2 and then 3 positions give 3, not 5,
        // and no call gives 0.
        return rubyCalls.empty() ? 0 : static_cast<int>(rubyCalls.back().size());
    }
    void setCurrentGameMode(const std::shared_ptr<GameMode>& gameMode) override { gameModes.push_back(gameMode); }

    std::vector<std::vector<WinData>> winCalls;
    std::vector<std::vector<TriggerData>> triggerCalls;
    std::vector<std::vector<TilePosition>> rubyCalls;
    std::vector<long long> bets;
    std::vector<std::shared_ptr<GameMode>> gameModes;
};

}  // namespace spin_support
