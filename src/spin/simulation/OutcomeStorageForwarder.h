#pragma once

#include <memory>
#include <vector>

#include "spin/spinner/IOutcomeStorage.h"

// The spinner needs its outcome storage when it is built, while the simulation storage reads the
// spinner's state container: the spinner gets this forwarder, which is pointed at the storage
// once both exist. Game modes announced before that are not lost: the last one is kept.
class OutcomeStorageForwarder : public IOutcomeStorage {
public:
    void setTarget(IOutcomeStorage* target) { m_target = target; }

    void addWin(const std::vector<WinData>& wins) override { m_target->addWin(wins); }
    void addTriggers(const std::vector<TriggerData>& triggers) override { m_target->addTriggers(triggers); }
    void addRubies(const std::vector<TilePosition>& positions) override { m_target->addRubies(positions); }
    void spinIsStarting(long long bet) override { m_target->spinIsStarting(bet); }
    void spinIsEnded() override { m_target->spinIsEnded(); }
    int getCurrentSpinRubiesCount() const override { return m_target->getCurrentSpinRubiesCount(); }
    void setCurrentGameMode(const std::shared_ptr<GameMode>& gameMode) override {
        m_lastGameMode = gameMode;
        if (m_target != nullptr) {
            m_target->setCurrentGameMode(gameMode);
        }
    }

    // The game mode announced last, with or without a target then.
    const std::shared_ptr<GameMode>& getLastGameMode() const { return m_lastGameMode; }

private:
    IOutcomeStorage* m_target = nullptr;
    std::shared_ptr<GameMode> m_lastGameMode;
};
