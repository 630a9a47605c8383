/*
 * Picks the transition whose mode is to be summed up, looks up the credits stored under that
 * mode's name and shows them in the HUD. Only then does it decide whether a popup follows; without
 * one it completes at once, and with one the popup's close callback is left to end the command.
 */
#include "commands/popups/GameModeEndedPopupCommand.h"

#include <memory>
#include <string>

#include "commonui/GameModeEndPopup.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TemplatePopup.h"
#include "commonui/TextUtils.h"
#include "engine/base/Assert.h"
#include "hud/HudLayer.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "levelassets/SoundEngine.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/transitions/TriggerTransition.h"

GameModeEndedPopupCommand::GameModeEndedPopupCommand(const GameOutcomeStorage& gameOutcomeStorage,
                                                     const GameModeManager& gameModeManager, bool starting,
                                                     HudLayer* hudLayer, const SoundEngine& soundEngine)
    : m_gameOutcomeStorage(gameOutcomeStorage),
      m_gameModeManager(gameModeManager),
      m_starting(starting),
      m_hudLayer(hudLayer),
      m_soundEngine(soundEngine) {}

GameModeEndedPopupCommand::~GameModeEndedPopupCommand() = default;

void GameModeEndedPopupCommand::virtualStart() {
    const UpdatedTransitions& updated = m_gameModeManager.getUpdatedTransitions();
    std::shared_ptr<TriggerTransition> transition = updated.getEndedTransition();
    // The ended transition is the default and is replaced entirely here: if nothing starts or
    // resumes, the result is null even when a mode has ended.
    if (m_starting) {
        transition = updated.getStartingTransition() != nullptr ? updated.getStartingTransition()
                                                                : updated.getResumingTransition();
    }
    if (transition == nullptr) {
        // No such transition in this spin: there is no mode to sum up.
        complete();
        return;
    }
    const long long credits = m_gameOutcomeStorage.getGameModeCredits(transition->gameMode->getName());
    // Stands before the early exit below, so the label is updated even when no popup is shown,
    // including with a total of 0.
    m_hudLayer->displayTotalWinAmount(credits);
    const TransitionType type = transition->transitionType;
    // Either condition is enough. A Direct transition with 5000 credits updates only the label,
    // and so does a popup type with 0 credits; a popup type with 5000 goes on to the popup.
    if (type == TransitionType::Direct || credits == 0) {
        complete();
        return;
    }
    // A range test on the enum, so it depends on the declaration order of TransitionType: a new
    // value placed between these two is accepted, one placed outside them trips the assertion.
    GAME_ASSERT(type >= TransitionType::DirectFreeSpinPopup && type <= TransitionType::GenericTransitionPopup,
                "No operation for such transition type defined.");
    showOwnPopup(TemplatePopup::createGameModeEndPopup(TextUtils::formatWithCommas(credits, -1), "", "",
                                                       closeCallback()));
    SoundsHandler::playSfx(m_soundEngine.getPopupSoundNames().congratulationPopUp, false);
}
