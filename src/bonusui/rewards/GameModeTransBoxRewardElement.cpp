/*
 * Shows the name of a game mode. init loads the scene through the base class, then leaves the
 * writing to showRewardTexts.
 */
#include "bonusui/rewards/GameModeTransBoxRewardElement.h"

GameModeTransBoxRewardElement* GameModeTransBoxRewardElement::create(const BoxRewardElementConfig& config,
                                                                     const std::string& gameMode) {
    return createElement<GameModeTransBoxRewardElement>(config, gameMode);
}

bool GameModeTransBoxRewardElement::init(const BoxRewardElementConfig& config, const std::string& gameMode) {
    if (!IBoxRewardElement::init(config)) {
        return false;
    }
    RewardTexts texts;
    texts.panels = PanelAdjustment::WhenAsked;
    texts.recordedNames = {"txtAmount", "txtAmount2"};
    texts.nameLabels = {"txtGameMode", "txtGameModeReveal"};
    // With nameKey left empty, showRewardTexts writes this title as it is and looks up no
    // localized text.
    texts.name = "GAME MODE";
    texts.amount = gameMode;
    return showRewardTexts(texts);
}
