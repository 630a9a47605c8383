// External triggers: a game-mode change requested by a text from outside a spin. The text is
// read once without a level (what it says on its own) and completed later for the level being
// opened, against that level's game modes, tiles and defaults. The level-less read stops only on
// settings rules, so the manager can check an outside text with it inside a validation scope.

#include <string>

#include "level/data/ExternalTrigger.h"
#include "level/parser/LevelJsonKeys.h"
#include "level/parser/LevelParser.h"
#include "level/parser/SettingsJson.h"

using settings_json::stringValue;
using namespace level_json_keys;

ExternalTrigger LevelParser::parseExternalTrigger(const rapidjson::Document& document) const {
    ExternalTrigger trigger;
    SETTINGS_RULE(document.IsObject() && document.HasMember(kChangeGameModeToKey),
                  "Trigger hasn't defined change gameMode to.");
    trigger.changeGameModeTo = stringValue(document[kChangeGameModeToKey], kChangeGameModeToKey);
    SETTINGS_RULE(document.HasMember(kTransitionTypeKey), "Trigger hasn't defined transition type.");
    trigger.transitionType = stringToTransition(stringValue(document[kTransitionTypeKey], kTransitionTypeKey));
    if (trigger.transitionType == TransitionType::HiddenSelectionPopup) {
        SETTINGS_RULE(document.HasMember(kRewardOptionsKey),
                      "Trigger with TransitionType: HiddenSelectionPopup should have RewardOptions defined");
        trigger.rewardOptions = getRewardOptionsForTrigger(trigger.transitionType, document[kRewardOptionsKey]);
    }
    // Without a level only what the text gives is known; the game-mode options and a transform
    // target are level-dependent and wait for the completion.
    trigger.gameModeProperties =
        getGameModePropertiesForTrigger(document, GameModePropertyContainer(), trigger.changeGameModeTo, nullptr);
    return trigger;
}

ExternalTrigger LevelParser::getExternalTriggerWithDefaultGameModeProperties(const ExternalTrigger& trigger,
                                                                             const LevelData& levelData,
                                                                             const rapidjson::Document& document) const {
    ExternalTrigger completed(trigger);
    if (completed.transitionType == TransitionType::PickAGameModePopup) {
        SETTINGS_RULE(document.HasMember(kGameModeOptionsKey),
                      "Trigger with TransitionType: PickAGameMode should have GameModeOptions defined");
        completed.gameModeOptions = getGameModeOptionsForTrigger(document[kGameModeOptionsKey],
                                                                 completed.transitionType, levelData.gameModeNames);
    }
    auto target = levelData.gameModeNameToGameModeProperties.find(completed.changeGameModeTo);
    SETTINGS_RULE(target != levelData.gameModeNameToGameModeProperties.end(),
                  "External trigger leads to a game mode that is not defined in the level");
    completed.gameModeProperties =
        getGameModePropertiesForTrigger(document, target->second, completed.changeGameModeTo, &levelData);
    checkTransitionTargetCanEnd(completed, completed.gameModeProperties, "an external trigger");
    return completed;
}
