/*
 * Lets the player pick a hidden prize for the next pending transition and writes the choice back
 * before the queue goes on. Starting checks that the next transition wants such a pick and
 * completes at once if not. Otherwise it opens the selection, and the callback stores the picked
 * value, replaces the pending entry and completes the command, in that order.
 */
#include "commands/popups/HiddenSelectionPopupCommand.h"

#include "commonui/LocalizationHandler.h"
#include "commonui/ViewManager.h"
#include "engine/base/Assert.h"
#include "engine/scene/Layer.h"
#include "level/modes/GameModeManager.h"
#include "minigames/HiddenSelection.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"

// Holds localization keys, not finished texts. A further reward type needs an entry here before it
// can be offered, or getMessageByRewardType fails its assertion.
const std::map<GameModeProperty::Type, std::string>
    HiddenSelectionPopupCommand::m_hiddenSelectionRewardTypeToMessageKeyMap = {
        {GameModeProperty::Type::FreeSpinCount, "HIDDEN_SELECTION_MESSAGE_FREESPINS"},
        {GameModeProperty::Type::Multiplier, "HIDDEN_SELECTION_MESSAGE_MULTIPLIER"},
        {GameModeProperty::Type::XpMultiplier, "HIDDEN_SELECTION_MESSAGE_XPMULTIPLIER"},
};

HiddenSelectionPopupCommand::HiddenSelectionPopupCommand(GameModeManager& gameModeManager)
    : m_gameModeManager(gameModeManager) {}

HiddenSelectionPopupCommand::~HiddenSelectionPopupCommand() = default;

std::string HiddenSelectionPopupCommand::getMessageByRewardType(GameModeProperty::Type type) const {
    const auto found = m_hiddenSelectionRewardTypeToMessageKeyMap.find(type);
    // A missing type has to stop here, because the next statement dereferences the iterator, which
    // is undefined for end().
    GAME_ASSERT(found != m_hiddenSelectionRewardTypeToMessageKeyMap.end(),
                "Hidden Selection is implemented only for FreeSpinCount, Multiplier and XPMultiplier.");
    return LocalizationHandler::getLocalizedValue(found->second, 0);
}

void HiddenSelectionPopupCommand::virtualStart() {
    PendingTriggerTransitionContainer& pending = m_gameModeManager.getPendingTriggerTransitionContainer();
    // The empty test guards the second half of the condition, which looks at the next transition
    // and needs one to be there.
    if (pending.getCurrentPendingTriggerTranstions().empty() ||
        pending.getNextTriggerTransition().transitionType != TransitionType::HiddenSelectionPopup) {
        complete();
        return;
    }
    // Taken by value, and copied again into the callback, because the player picks later and the
    // callback then overwrites the pending entry this came from.
    const TriggerTransition transition = pending.getNextTriggerTransition();
    GAME_ASSERT(transition.rewardOptions.values.size() == kRewardCount, "The reward count should be 5");
    const GameModeProperty::Type rewardType = transition.rewardOptions.type;
    // The flag after the message is true only for free spins; multiplier and XP multiplier picks
    // pass false.
    HiddenSelection::displayHiddenSelection(
        ViewManager::getPopupLayer(), getMessageByRewardType(rewardType),
        rewardType == GameModeProperty::Type::FreeSpinCount, transition.rewardOptions.values,
        m_guard.wrap([this, transition](int value) {
            // Comes before the entry is replaced, so the value is set while the original
            // transition is still the next one.
            m_gameModeManager.setHiddenSelectionRewardValueForNextTransition(value);
            // The chosen prize now lives in the transition's game mode, which the copy shares.
            TriggerTransition chosen;
            // Fields are carried over one by one. One added to TriggerTransition later has to be
            // added here too, or it falls back to its default in the pending entry.
            chosen.tileId = transition.tileId;
            chosen.priority = transition.priority;
            chosen.gameMode = transition.gameMode;
            chosen.transitionType = transition.transitionType;
            chosen.rewardOptions = transition.rewardOptions;
            chosen.gameModeOptions = transition.gameModeOptions;
            m_gameModeManager.getPendingTriggerTransitionContainer().updateNextTriggerTransition(chosen);
            // Last, so that whatever runs next in the queue already finds the updated transition.
            complete();
        }));
}
