#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"

class BonusGamesManager;
class GameModeManager;
class GameOutcomeStorage;
class IBonusGamePlacer;
class PlayerProgressManager;

namespace engine {
class Node;
}

// Plays the bonus game of the active bonus game mode on the popup layer: one of the three
// built-in mini-games ("PickAnObject", "WheelSpin", "DuziZevi", names compared exactly) or a
// generic bonus game of the level by its name. When it ends, what it paid is credited and becomes
// the game mode's win, and the command completes. A game that cannot be shown pays nothing and
// lets the queue go on.
class BonusGameCommand : public Command {
public:
    using FinishCallback = std::function<void(int64_t coins, int64_t gems)>;
    static constexpr const char* kPickAnObject = "PickAnObject";
    static constexpr const char* kWheelSpin = "WheelSpin";
    static constexpr const char* kDuziZevi = "DuziZevi";

    BonusGameCommand(const std::shared_ptr<IBonusGamePlacer>& placer, GameOutcomeStorage& gameOutcomeStorage,
                     PlayerProgressManager& playerProgressManager, const BonusGamesManager& bonusGamesManager,
                     const GameModeManager& gameModeManager);
    ~BonusGameCommand() override;

    void onBonusGameFinished(int64_t coins, int64_t gems);

    void handleDuziZeviBonusGame(engine::Node* parent, int64_t bet, int levelIndex,
                                 const FinishCallback& finishCallback) const;
    void handlePickAnObjectBonusGame(engine::Node* parent, int64_t bet, int levelIndex,
                                     const FinishCallback& finishCallback) const;
    void handleWheelSpinBonusGame(engine::Node* parent, int64_t bet, int levelIndex,
                                  const FinishCallback& finishCallback) const;
    void handleGenericBonusGame(engine::Node* parent, int64_t bet, int levelIndex,
                                const FinishCallback& finishCallback, const std::string& bonusGameKey) const;

    // The bet times each multiplier, the product truncated toward zero in 64 bits: 1.9 at a bet
    // of 100 pays 190, 3.25 pays 325. The multiplier counts as the decimal the level's file wrote,
    // so a value that a float holds just below it (1.9) does not lose a coin to the truncation.
    static std::vector<int64_t> getWheelSpinRewards(int64_t bet, const std::vector<float>& multipliers);

protected:
    void virtualStart() override;

private:
    std::shared_ptr<IBonusGamePlacer> m_bonusGamePlacer;
    GameOutcomeStorage& m_gameOutcomeStorage;
    PlayerProgressManager& m_playerProgressManager;
    const BonusGamesManager& m_bonusGamesManager;
    const GameModeManager& m_gameModeManager;
};
