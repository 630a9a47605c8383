/*
 * Finds the transition to announce, turns its free-spin count into text, puts that into the
 * localized message and shows it in a popup with a sound. The direct flag chosen at construction
 * steers both the transition lookup and the source of the count. When no transition is found the
 * command completes without a popup; otherwise the end is left to the popup's close callback.
 */
#include "commands/popups/FreeSpinPopupCommand.h"

#include <string>

#include "commonui/FreeSpinStartPopup.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TemplatePopup.h"
#include "engine/base/Assert.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "levelassets/SoundEngine.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"

FreeSpinPopupCommand::FreeSpinPopupCommand(const SoundEngine& soundEngine, const GameModeManager& gameModeManager,
                                           bool direct)
    : m_soundEngine(soundEngine), m_gameModeManager(gameModeManager), m_direct(direct) {}

FreeSpinPopupCommand::~FreeSpinPopupCommand() = default;

std::shared_ptr<TriggerTransition> FreeSpinPopupCommand::getProperTriggerTransition() const {
    if (m_direct) {
        const UpdatedTransitions& updated = m_gameModeManager.getUpdatedTransitions();
        // A starting transition wins over a resuming one. If neither exists, the null resuming
        // pointer is returned and virtualStart handles it.
        return updated.getStartingTransition() != nullptr ? updated.getStartingTransition()
                                                          : updated.getResumingTransition();
    }
    // The pending entry is copied into a new object, so the result is never null on this path and
    // later changes to the container do not reach it.
    return std::make_shared<TriggerTransition>(
        m_gameModeManager.getPendingTriggerTransitionContainer().getNextTriggerTransition());
}

std::string FreeSpinPopupCommand::countText(const TriggerTransition& transition) const {
    if (m_direct) {
        // In the direct case the mode is already running, so the count comes from the manager and
        // the transition passed in is not used.
        return std::to_string(m_gameModeManager.getCurrentFreeSpinCountWithoutMultiplier());
    }
    if (transition.rewardOptions.type == GameModeProperty::Type::FreeSpinCount) {
        // The chest pick itself chooses the number of free spins.
        return " ";
    }
    // Reached only when the pick awards something other than the count, so the number must already
    // be fixed in the target game mode.
    GAME_ASSERT(m_gameModeManager.getPendingTriggerTransitionContainer().getNextTriggerTransition().transitionType ==
                    TransitionType::HiddenSelectionPopup,
                "Next Trigger transition type should be HiddenSelectionPopup.");
    GAME_ASSERT(transition.gameMode != nullptr && transition.gameMode->hasProperty(GameModeProperty::Type::FreeSpinCount),
                "FreeSpinCount must be defined for gameMode when trying to show FreeSpinPopup");
    // Reads the mode's own count property: a value of 10 gives the text "10". The assertion above
    // covers both the null mode and the missing property that this chain could not handle.
    return std::to_string(transition.gameMode->getProperties()
                              .getProperty<FreeSpinCountProperty>(GameModeProperty::Type::FreeSpinCount)
                              ->getValue());
}

void FreeSpinPopupCommand::virtualStart() {
    const std::shared_ptr<TriggerTransition> transition = getProperTriggerTransition();
    // This test has to come before countText, which takes a reference and needs a real object.
    if (transition == nullptr) {
        // Nothing starts or resumes in this spin: there is nothing to announce.
        complete();
        return;
    }
    const std::string count = countText(*transition);
    const std::string text = LocalizationHandler::getLocalizedValue(kTextKey, 1, count.c_str());
    showOwnPopup(TemplatePopup::createGameModeFreeSpinStartPopup(text, closeCallback()));
    SoundsHandler::playSfx(m_soundEngine.getPopupSoundNames().freeSpinPopUp, false);
}
