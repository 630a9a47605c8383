// External triggers: a game-mode change requested by a text from outside a spin. The text is
// read once without a level (what it says on its own) and completed later for the level being
// opened, against that level's game modes, tiles and defaults.

#include <string>

#include "level/ExternalTrigger.h"
#include "level/LevelParser.h"
#include "level/LevelParserJson.h"

using level_parser_json::stringValue;

namespace {

constexpr const char* kChangeGameModeToKey = "ChangeGameModeTo";
constexpr const char* kTransitionTypeKey = "TransitionType";
constexpr const char* kRewardOptionsKey = "RewardOptions";
constexpr const char* kGameModeOptionsKey = "GameModeOptions";
constexpr const char* kActionPropertiesKey = "ActionProperties";

}  // namespace

// First of two passes, run without a level. Its checks stop on a broken rule, so an outside text
// should go through findExternalTriggerRuleBreak beforehand.
ExternalTrigger LevelParser::parseExternalTrigger(const rapidjson::Document& document) const {
    ExternalTrigger trigger;
    // Presence is tested before document[...], since RapidJSON's operator[] requires the member to
    // exist.
    GAME_ASSERT(document.IsObject() && document.HasMember(kChangeGameModeToKey),
                "Trigger hasn't defined change gameMode to.");
    trigger.changeGameModeTo = stringValue(document[kChangeGameModeToKey], kChangeGameModeToKey);
    GAME_ASSERT(document.HasMember(kTransitionTypeKey), "Trigger hasn't defined transition type.");
    trigger.transitionType = stringToTransition(stringValue(document[kTransitionTypeKey], kTransitionTypeKey));
    // Reward options are read for this transition type only; with another type a RewardOptions
    // member in the text is ignored.
    if (trigger.transitionType == TransitionType::HiddenSelectionPopup) {
        GAME_ASSERT(document.HasMember(kRewardOptionsKey),
                    "Trigger with TransitionType: HiddenSelectionPopup should have RewardOptions defined");
        trigger.rewardOptions = getRewardOptionsForTrigger(trigger.transitionType, document[kRewardOptionsKey]);
    }
    // Without a level only what the text gives is known; the game-mode options and a transform
    // target are level-dependent and wait for the completion.
    trigger.gameModeProperties =
        getGameModePropertiesForTrigger(document, GameModePropertyContainer(), trigger.changeGameModeTo, nullptr);
    return trigger;
}

// Second pass, run when the level is known. It works on a copy, so the caller's trigger is
// unchanged, and it needs the same document the trigger was parsed from, because the options and
// properties are read from it again.
ExternalTrigger LevelParser::getExternalTriggerWithDefaultGameModeProperties(const ExternalTrigger& trigger,
                                                                             const LevelData& levelData,
                                                                             const rapidjson::Document& document) const {
    ExternalTrigger completed(trigger);
    // The options are read against the level's game mode names, which the first pass did not have.
    if (completed.transitionType == TransitionType::PickAGameModePopup) {
        GAME_ASSERT(document.HasMember(kGameModeOptionsKey),
                    "Trigger with TransitionType: PickAGameMode should have GameModeOptions defined");
        completed.gameModeOptions = getGameModeOptionsForTrigger(document[kGameModeOptionsKey],
                                                                 completed.transitionType, levelData.gameModeNames);
    }
    // The target mode must exist in this level, as its entry supplies the defaults used below.
    auto target = levelData.gameModeNameToGameModeProperties.find(completed.changeGameModeTo);
    GAME_ASSERT(target != levelData.gameModeNameToGameModeProperties.end(),
                "External trigger leads to a game mode that is not defined in the level");
    // Replaces the first pass's properties instead of adding to them: they are built anew from the
    // text, this time starting from the target mode's own properties and with the level at hand.
    completed.gameModeProperties =
        getGameModePropertiesForTrigger(document, target->second, completed.changeGameModeTo, &levelData);
    return completed;
}

namespace {

// The checks below mirror, in the same order and with the same messages, what
// parseExternalTrigger and the property readers it calls stop on; a text that passes them parses.
using Json = rapidjson::Value;

// Returns an empty string for a valid range, else one of the two messages. Sign is judged before
// order: (0, 3) gives positiveMessage, (5, 3) gives orderMessage, and (3, 3) passes because equal
// bounds are allowed.
std::string checkRange(int min, int max, const char* positiveMessage, const char* orderMessage) {
    if (min <= 0 || max <= 0) {
        return positiveMessage;
    }
    return min <= max ? "" : orderMessage;
}

// Accepts a bare integer, [value] or [min, max]. The size test has to precede the element reads,
// because an empty array has no element 0.
std::string checkFreeSpinCount(const Json& json) {
    if (json.IsInt()) {
        // A single number is passed as both bounds, so only the positive rule can fail.
        return checkRange(json.GetInt(), json.GetInt(), "FreeSpinCount range should be in positive integers range",
                          "FreeSpinCount max should be not less then min");
    }
    if (!json.IsArray()) {
        return "Invalid value defined for FreeSpinCount";
    }
    if (json.Size() != 1 && json.Size() != 2) {
        return "FreeSpinCount can be set the following ways:"
               "[value] or [minValue, maxValue] only! Shouldn't have extra values specified";
    }
    // Index Size() - 1 covers both array forms: for [5] it is 0 and the range becomes 5 to 5, for
    // [5, 8] it is 1 and the range becomes 5 to 8.
    if (!json[0].IsInt() || !json[json.Size() - 1].IsInt()) {
        return "JSON: FreeSpinCount values should be integers";
    }
    return checkRange(json[0].GetInt(), json[json.Size() - 1].GetInt(),
                      "FreeSpinCount range should be in positive integers range",
                      "FreeSpinCount max should be not less then min");
}

// Unlike FreeSpinCount, a bare number is refused and an empty array is accepted.
std::string checkMultiplier(const Json& json) {
    if (!json.IsArray()) {
        return "Multiplier property has to be defined as an array of values";
    }
    if (json.Size() > 2) {
        return "Multiplier can be set the following ways: [] or [value] or [minValue, maxValue] only!"
               "Shouldn't have extra values specified";
    }
    // Has to return before the reads below: with size 0 there is no first element, and the
    // unsigned Size() - 1 would wrap around.
    if (json.Empty()) {
        return "";
    }
    if (!json[0].IsInt() || !json[json.Size() - 1].IsInt()) {
        return "JSON: Multiplier values should be integers";
    }
    return checkRange(json[0].GetInt(), json[json.Size() - 1].GetInt(),
                      "Multiplier range should be in positive integers range",
                      "Multiplier max should be not less then min");
}

// Checks only the form of a transform, as no level is at hand to look the tile name up in. Each
// member is tested for presence, then type, then range, because RapidJSON's accessors require the
// first two.
std::string checkTransformForm(const Json& json) {
    if (!json.IsObject() || !json.HasMember("TransformationProbabilityPerSpin")) {
        return "TransformationProbabilityPerSpin are not defined for transform";
    }
    const Json& perSpin = json["TransformationProbabilityPerSpin"];
    if (!perSpin.IsInt()) {
        return "JSON: TransformationProbabilityPerSpin should be an integer";
    }
    // 0 is allowed here, so the accepted range is 0 to 100.
    if (perSpin.GetInt() < 0) {
        return "TransformationProbabilityPerSpin must be equal or greater than 0";
    }
    if (perSpin.GetInt() > 100) {
        return "TransformationProbabilityPerSpin must be equal or less than 100";
    }
    if (!json.HasMember("TileTransformationProbability")) {
        return "TileTransformationProbability are not defined for transform";
    }
    const Json& tileProbability = json["TileTransformationProbability"];
    if (!tileProbability.IsInt()) {
        return "JSON: TileTransformationProbability should be an integer";
    }
    // 0 is refused here, unlike the per-spin probability, so the accepted range is 1 to 100.
    if (tileProbability.GetInt() <= 0) {
        return "TileTransformationProbability must be greater than 0";
    }
    if (tileProbability.GetInt() > 100) {
        return "TileTransformationProbability must be equal or less than 100";
    }
    if (!json.HasMember("TransformToTile")) {
        return "TransformToTile are not defined for transform";
    }
    return json["TransformToTile"].IsString() ? "" : "TransformToTile has to be a string";
}

}  // namespace

// Returns the message of the first broken rule, or an empty string when none is broken. It reports
// by return value and does not stop the program, which lets checkTriggerText refuse an outside
// text and carry on. A rule added to the parsing side needs its counterpart here, at the same
// place in the order, or a text could pass this check and then stop the parser.
std::string LevelParser::findExternalTriggerRuleBreak(const rapidjson::Document& document) const {
    if (!document.IsObject() || !document.HasMember(kChangeGameModeToKey)) {
        return "Trigger hasn't defined change gameMode to.";
    }
    if (!document[kChangeGameModeToKey].IsString()) {
        return "JSON: ChangeGameModeTo should be a string";
    }
    // Kept for the bonus game message further down, which names the mode. Whether a level has such
    // a mode cannot be told here.
    const std::string target = level_parser_json::stringOf(document[kChangeGameModeToKey]);
    if (!document.HasMember(kTransitionTypeKey)) {
        return "Trigger hasn't defined transition type.";
    }
    const Json& typeJson = document[kTransitionTypeKey];
    if (!typeJson.IsString()) {
        return "JSON: TransitionType should be a string";
    }
    const std::string typeName = level_parser_json::stringOf(typeJson);
    bool knownType = false;
    // Direct is only a starting value; it is not used unless the search below finds the name and
    // overwrites it.
    TransitionType type = TransitionType::Direct;
    // Searches the parser's own transition table, so a name added to that table is accepted here
    // as well. The comparison is exact, including case.
    for (const auto& [value, name] : m_stringToTransition) {
        if (name == typeName) {
            knownType = true;
            type = value;
            break;
        }
    }
    if (!knownType) {
        return "Transition name doesn't exist in stringToTransition container";
    }

    // Only this type needs reward options, so a malformed RewardOptions member under another type
    // does not cause a refusal.
    if (type == TransitionType::HiddenSelectionPopup) {
        if (!document.HasMember(kRewardOptionsKey)) {
            return "Trigger with TransitionType: HiddenSelectionPopup should have RewardOptions defined";
        }
        const Json& options = document[kRewardOptionsKey];
        if (!options.IsObject()) {
            return "JSON: RewardOptions should be an object";
        }
        if (!options.HasMember("Param")) {
            return "Reward options should have Param defined";
        }
        if (!options["Param"].IsString()) {
            return "Param should be a string.";
        }
        const std::string param = level_parser_json::stringOf(options["Param"]);
        if (param.empty()) {
            return "Param cannot be an empty string";
        }
        // The supported names are the keys of the shared map; the text of the message lists them
        // by hand and has to follow a change to that map.
        if (stringToHiddenSelectionRewardTypeMap().count(param) == 0) {
            return "Reward options currently supports FreeSpinCount, Multiplier and XPMultiplier only.";
        }
        if (!options.HasMember("Values")) {
            return "Reward options should have defined Values";
        }
        if (!options["Values"].IsArray()) {
            return "Values should be an array.";
        }
        // Values must be integers of at least 1: [1, 5] passes, [0, 5] and [1.5] are refused. An
        // empty array passes, since the loop has nothing to refuse.
        for (const Json& value : options["Values"].GetArray()) {
            if (!value.IsInt() || value.GetInt() < 1) {
                return "All values in the RewardOptions Values have to be positive";
            }
        }
    }

    // The member is required even when the trigger sets no property; an empty object is enough.
    if (!document.HasMember(kActionPropertiesKey)) {
        return "JSON: missing member \"ActionProperties\"";
    }
    const Json& properties = document[kActionPropertiesKey];
    if (!properties.IsObject()) {
        return "JSON: ActionProperties should be an object";
    }
    // Looks a property up once and gives null when it is absent, which makes each property below
    // optional. The pointer refers into the document and is valid only as long as the document is.
    auto member = [&properties](const char* key) -> const Json* {
        auto it = properties.FindMember(key);
        return it == properties.MemberEnd() ? nullptr : &it->value;
    };
    // The messages in this style are the bare condition text, the form LEVEL_CHECK produces for
    // rules without their own wording.
    if (const Json* value = member("PopAndDrop"); value != nullptr && !value->IsBool()) {
        return "jsonNode.IsBool()";
    }
    if (const Json* value = member("FreeSpinCount")) {
        if (std::string error = checkFreeSpinCount(*value); !error.empty()) {
            return error;
        }
    }
    // Three separate tests keep three separate messages: "10" is not a number, 2.5 is a number but
    // not whole, and 0 is whole but not positive. The 64-bit test allows bets beyond the int
    // range.
    if (const Json* value = member("FixedBet")) {
        if (!value->IsNumber()) {
            return "jsonNode.IsNumber()";
        }
        if (!value->IsInt64()) {
            return "JSON: FixedBet should be a whole number";
        }
        if (value->GetInt64() <= 0) {
            return "FixedBet has to be positive";
        }
    }
    // The empty name is tested first to get its own message, as isPlainFileName refuses it too.
    if (const Json* value = member("BonusGame")) {
        if (!value->IsString()) {
            return "jsonNode.IsString()";
        }
        const std::string name = level_parser_json::stringOf(*value);
        if (name.empty()) {
            return "Bonus game name cannot be an empty string";
        }
        // The name later becomes part of a file path, so one such as "../x" must not get through.
        if (!isPlainFileName(name)) {
            return "Bonus game name \"" + name + "\" of game mode \"" + target + "\" should be a plain file name";
        }
    }
    if (const Json* value = member("Multiplier")) {
        if (std::string error = checkMultiplier(*value); !error.empty()) {
            return error;
        }
    }
    // One integer of at least 1, with no array form, so 1 passes while 0 and [2] are refused.
    if (const Json* value = member("XpMultiplier")) {
        if (!value->IsInt()) {
            return "xpMultiplierValue should be an integer value.";
        }
        if (value->GetInt() < 1) {
            return "xpMultiplierValue should be greater or equal to 1.";
        }
    }
    // Presence alone is refused, whatever the value, so even a null member counts.
    if (member("EmptySpaceAboveAndBelow") != nullptr) {
        return "EmptySpaceAboveAndBelow currently not supported to be set Triggers";
    }
    // Only the form is settled here; the target tile depends on the level and is left to the
    // completion.
    if (const Json* value = member("Transform")) {
        if (std::string error = checkTransformForm(*value); !error.empty()) {
            return error;
        }
    }
    // Also refused by presence alone. Being last, it is reported only when the rules above are
    // met.
    if (member("Meters") != nullptr) {
        return "Meter can not be defined in action properties.";
    }
    return "";
}
