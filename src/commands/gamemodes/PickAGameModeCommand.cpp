/*
 * Lets the player choose the game mode that the next pending transition will enter. Starting the
 * command looks up the card views for the transition's trigger tile, then builds one game mode and
 * one card for each offered name. The popup gets the cards, while its callback keeps the game
 * modes and uses the chosen index to find the matching one. The choice is written into a copy of
 * the transition, which replaces the pending one before the command completes.
 */
#include "commands/gamemodes/PickAGameModeCommand.h"

#include <vector>

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "engine/base/Assert.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/properties/MultiplierProperty.h"
#include "minigames/PickAGameSelection.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"

PickAGameModeCommand::PickAGameModeCommand(GameModeManager& gameModeManager, const OptionViews& optionViews)
    : m_gameModeManager(gameModeManager), m_optionViews(optionViews) {}

PickAGameModeCommand::~PickAGameModeCommand() = default;

void PickAGameModeCommand::virtualStart() {
    const PendingTriggerTransitionContainer& pending = m_gameModeManager.getPendingTriggerTransitionContainer();
    // With nothing pending, the short circuit skips the call for the next transition.
    if (pending.getCurrentPendingTriggerTranstions().empty() ||
        pending.getNextTriggerTransition().transitionType != TransitionType::PickAGameModePopup) {
        complete();
        return;
    }
    // A copy, because the callback below runs after this method has returned and needs the full
    // transition to build the updated one.
    const TriggerTransition transition = pending.getNextTriggerTransition();
    auto views = m_optionViews.find(transition.tileId);
    // Views are configured per trigger tile, so a tile that offers a choice must have an entry
    // even before its options are looked at.
    GAME_ASSERT(views != m_optionViews.end(), "GameModeOptions data is not defined for the trigger tile");
    std::vector<std::shared_ptr<GameMode>> gameModes;
    std::vector<PickAGameCardInfo> cards;
    if (transition.gameModeOptions != nullptr) {
        // Both lists grow together in option order, so a card's index is also the index of its
        // game mode. With two options, picking the second card gives index 1 and therefore
        // gameModes[1].
        for (const std::string& name : *transition.gameModeOptions) {
            auto view = views->second.find(name);
            GAME_ASSERT(view != views->second.end(),
                        "View data is not defined for the game mode in the game mode options of a trigger");
            std::shared_ptr<GameMode> gameMode = m_gameModeManager.createGameModeWithDefaultGameModeProperties(name);
            cards.push_back(createPickAGameCardInfo(view->second, gameMode));
            gameModes.push_back(std::move(gameMode));
        }
    }
    const int cardCount = static_cast<int>(cards.size());
    // The callback captures the game modes by value; these shared pointers keep the modes alive
    // while the popup is open.
    const bool shown = PickAGameSelection::displayPickAGameMode(
        ViewManager::getPopupLayer(), cards, [this, cardCount, transition, gameModes](int index) {
            GAME_ASSERT(index >= 0 && index < cardCount, "Invalid game mode option chosen");
            const std::shared_ptr<GameMode>& chosen = gameModes[static_cast<size_t>(index)];
            GAME_ASSERT(chosen->hasProperty(GameModeProperty::Type::FreeSpinCount),
                        "PickAGameMode functionality is CURRENTLY only available for game modes with free spins");
            // Everything but the game mode and the generic transition key is kept from the
            // original. The key is cleared, so the updated transition no longer names a generic
            // bonus game.
            TriggerTransition next = transition;
            next.gameMode = chosen;
            next.genericTransitionJson.clear();
            m_gameModeManager.getPendingTriggerTransitionContainer().updateNextTriggerTransition(next);
            complete();
        });
    if (!shown) {
        // The transition keeps the game mode it was triggered with.
        AnalyticsHandler::postCrashlyticsCustomLog("PickAGameModeCommand: the game mode choice could not be shown");
        complete();
    }
}

// Combines the configured texts and image with the numbers of the game mode itself, so the card
// shows the free spin count and multiplier that the mode was really created with.
PickAGameCardInfo PickAGameModeCommand::createPickAGameCardInfo(const GameModeOptionViewData& view,
                                                                const std::shared_ptr<GameMode>& gameMode) const {
    GAME_ASSERT(gameMode->hasProperty(GameModeProperty::Type::FreeSpinCount),
                "In a game mode involved in GameModeOptions there should be a default free spin count property");
    // The limit matches the three text slots of the card; the loop below indexes the slot array
    // without a check of its own.
    GAME_ASSERT(view.optionalTexts.size() <= kMaxOptionalTexts,
                "At most 3 game mode data optional text lines can be specified");
    const GameModePropertyContainer& properties = gameMode->getProperties();
    PickAGameCardInfo card;
    card.gameModeNameToDisplay = view.gameModeNameToDisplay;
    card.imageName = view.frameName;
    card.subtitle = view.subtitle;
    card.freeSpinCount =
        properties.getProperty<FreeSpinCountProperty>(GameModeProperty::Type::FreeSpinCount)->getValue();
    // The multiplier is optional: without the property, the card keeps its default value.
    if (gameMode->hasProperty(GameModeProperty::Type::Multiplier)) {
        card.multiplier = properties.getProperty<MultiplierProperty>(GameModeProperty::Type::Multiplier)->getValue();
    }
    // Maps list positions to the separate text fields. Two configured texts fill optionalText1 and
    // optionalText2 and leave optionalText3 as it was.
    std::string* lines[] = {&card.optionalText1, &card.optionalText2, &card.optionalText3};
    for (size_t i = 0; i < view.optionalTexts.size(); ++i) {
        *lines[i] = view.optionalTexts[i];
    }
    return card;
}
