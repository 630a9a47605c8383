#pragma once

#include <cstdint>
#include <memory>

#include "commands/Command.h"

class BonusGamesManager;
class GameModeManager;
class GameOutcomeStorage;
class GenericBonusGameOutput;
class IBonusGamePlacer;
class PlayerProgressManager;
struct TriggerTransition;

// When the next pending transition is a generic transition, plays its bonus game, whose result
// decides the free-spin mode that the transition then enters: what the game paid is credited and
// becomes the current game mode's win, and the transition's game mode is replaced by the one the
// game built. Any other next transition, or a game that cannot be shown, lets the queue go on
// at once with the transition as it was.
class GenericTransitionPopupCommand : public Command {
public:
    GenericTransitionPopupCommand(const std::shared_ptr<IBonusGamePlacer>& placer,
                                  GameOutcomeStorage& gameOutcomeStorage, GameModeManager& gameModeManager,
                                  PlayerProgressManager& playerProgressManager,
                                  const BonusGamesManager& bonusGamesManager);
    ~GenericTransitionPopupCommand() override;

    void handleGenericTransition(int64_t bet);
    void processGenericTransitionResult(const GenericBonusGameOutput& output, const TriggerTransition& transition);

protected:
    void virtualStart() override;

private:
    std::shared_ptr<IBonusGamePlacer> m_bonusGamePlacer;
    GameOutcomeStorage& m_gameOutcomeStorage;
    GameModeManager& m_gameModeManager;
    const BonusGamesManager& m_bonusGamesManager;
    PlayerProgressManager& m_playerProgressManager;
};
