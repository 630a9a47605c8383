#pragma once

// The game scene's spin for tests, in the scene's order: the rigging and player-type managers
// start the spin, the reward multiplier and the rig type make the input, the outcome storage
// hears the bet, the spinner spins, the state container shows the first stored state at once,
// and a spin that was rigged uses up its rigging option. After the spin its transitions join the
// current mode's pending set and the game-mode state machine takes one step; a bonus mode is left
// again by one more step, without a spin.
//
// Collaborators with interfaces note their calls in one shared CallLog; the scene notes its own
// steps there, so a test sees one ordered record.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RecordingOutcomeStorage.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "spin/SpinInputData.h"
#include "spin/Spinner.h"
#include "spin/meters/MeterStateSerialiser.h"
#include "spin/rigging/PlayerTypeManager.h"
#include "spin/rigging/RTPManager.h"
#include "spin/rigging/RiggingManager.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"

namespace scene {

struct CallLog {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
};

// Records like spin_support::RecordingOutcomeStorage and notes each call with its list size, bet or mode.
class LoggingOutcomeStorage : public spin_support::RecordingOutcomeStorage {
public:
    explicit LoggingOutcomeStorage(CallLog& log) : m_log(log) {}
    void addWin(const std::vector<WinData>& wins) override {
        m_log.add("outcome.addWin " + std::to_string(wins.size()));
        RecordingOutcomeStorage::addWin(wins);
    }
    void addTriggers(const std::vector<TriggerData>& triggers) override {
        m_log.add("outcome.addTriggers " + std::to_string(triggers.size()));
        RecordingOutcomeStorage::addTriggers(triggers);
    }
    void addRubies(const std::vector<TilePosition>& positions) override {
        m_log.add("outcome.addRubies " + std::to_string(positions.size()));
        RecordingOutcomeStorage::addRubies(positions);
    }
    void spinIsStarting(long long bet) override {
        m_log.add("outcome.spinIsStarting " + std::to_string(bet));
        RecordingOutcomeStorage::spinIsStarting(bet);
    }
    void setCurrentGameMode(const std::shared_ptr<GameMode>& gameMode) override {
        m_log.add("outcome.setCurrentGameMode " + gameMode->getName());
        RecordingOutcomeStorage::setCurrentGameMode(gameMode);
    }

private:
    CallLog& m_log;
};

// The real meter state storage, noting each game-mode name it is given and each meter state
// read from it.
class LoggingMeterSerialiser : public MeterStateSerialiser {
public:
    explicit LoggingMeterSerialiser(CallLog& log) : m_log(log) {}
    void setGameModeName(const std::string& name) override {
        m_log.add("meters.setGameModeName " + name);
        MeterStateSerialiser::setGameModeName(name);
    }
    int getState(const std::string& meterName, int defaultState) const override {
        m_log.add("meters.getState " + meterName);
        return MeterStateSerialiser::getState(meterName, defaultState);
    }

private:
    CallLog& m_log;
};

// Shows the remaining cascade steps, as the view does, down to the final outcome.
inline void showCascadeSteps(SpinnerStateContainer& states) {
    while (states.getStoredStateCount() > 0 || states.hasFinalState()) {
        states.useNextStoredState();
    }
}

// The spin's transitions join the current mode's pending set and the state machine takes one
// step; a bonus mode entered there is played out by one more step, without a spin.
inline void afterSpin(const Spinner& spinner, GameModeManager& modes) {
    auto& pending = modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions();
    for (const TriggerTransition& transition : spinner.getTriggerTransitions()) {
        pending.insert(transition);
    }
    modes.processNextTriggerTransition(false);
    if (modes.getActiveTransitionGameMode()->hasProperty(GameModeProperty::Type::BonusGameName)) {
        modes.processNextTriggerTransition(false);
    }
}

struct GameSceneParts {
    RiggingManager& rigging;
    PlayerTypeManager& playerTypes;
    RTPManager& rtp;
    const PlayerProgressManager& player;
    IOutcomeStorage& outcomes;
    Spinner& spinner;
    GameModeManager& modes;
    CallLog& log;
};

class GameSceneSpin {
public:
    explicit GameSceneSpin(GameSceneParts parts) : m(parts) {}

    void startSpin() {
        m.rigging.startSpin();
        m.log.add("rigging.startSpin");
        m.playerTypes.startSpin();
        m.log.add("playerTypes.startSpin");
        const float rewardMultiplier = m.rtp.getRewardMultiplier();
        char multiplierText[32];
        std::snprintf(multiplierText, sizeof multiplierText, "%g", static_cast<double>(rewardMultiplier));
        m.log.add(std::string("rtp.getRewardMultiplier ") + multiplierText);
        const RigType rigType = m.rigging.getRigType();
        m.log.add("rigging.getRigType " + std::to_string(static_cast<int>(rigType)));
        const long long bet = m.player.getPlayerCurrentBet();
        m.outcomes.spinIsStarting(bet);
        m.spinner.spin(SpinInputData(rigType, rewardMultiplier, bet));
        m.spinner.getSpinnerStateContainer().useNextStoredState();
        m.log.add("states.useNextStoredState");
        if (m.spinner.getRigger().isRigged()) {
            m.rigging.removeRiggedOption();
            m.log.add("rigging.removeRiggedOption");
        }
    }

    void afterSpin() { scene::afterSpin(m.spinner, m.modes); }

private:
    GameSceneParts m;
};

}  // namespace scene
