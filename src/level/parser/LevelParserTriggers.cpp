// Triggers, the transition vocabulary they share with meter exit points and external triggers,
// the composition of a target game mode's properties, the level-wide priority rules and the list
// of bonus games the level can start.

#include <algorithm>
#include <memory>
#include <set>

#include "level/properties/BonusGameNameProperty.h"
#include "level/extraflags/ExpandingExtraFlag.h"
#include "level/extraflags/ExpandingSingleExtraFlag.h"
#include "level/parser/LevelJsonKeys.h"
#include "level/parser/LevelParser.h"
#include "level/data/Meter.h"
#include "level/data/MeterExitPoint.h"
#include "level/properties/MetersProperty.h"
#include "level/parser/SettingsJson.h"
#include "level/properties/TransformProperty.h"
#include "spin/algorithms/IWinlineAlgorithm.h"
#include "spin/algorithms/PreciseAlgorithm.h"
#include "spin/algorithms/ScatterAlgorithm.h"
#include "spin/rules/ITriggerRule.h"
#include "spin/rules/TriggerRuleByCountPerGrid.h"
#include "spin/rules/TriggerRuleByCountPerWinline.h"
#include "spin/rules/TriggerRulePrecise.h"

using settings_json::arrayValue;
using settings_json::findMember;
using settings_json::requireInt;
using settings_json::requireMember;
using settings_json::requireString;
using settings_json::stringOf;
using settings_json::stringValue;
using namespace level_json_keys;

namespace {

using Type = GameModeProperty::Type;

// One text serves two checks, the names listed as pick options and changeGameModeTo itself.
constexpr const char* kUnknownTargetMessage =
    "The game mode defined in changeGameModeTo of the trigger is not defined in the game modes";

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Reads the extra data that belongs to the transition type and leaves the fields of the other
// types untouched. The caller must have set trigger.transitionType already, since the switch
// depends on it. It has to run before setTriggerRuleForTrigger, because the check made there for
// each rule row reads rewardOptions.type. The owner text serves the failure message alone.
void LevelParser::processTransitionType(AbstractTrigger& trigger, const rapidjson::Value& json,
                                        const std::string& owner) const {
    switch (trigger.transitionType) {
        case TransitionType::GenericTransitionPopup: {
            // The presence test comes first because indexing a rapidjson object with a key it
            // lacks is an assertion failure in the library, not a settings rule that explains the
            // problem.
            SETTINGS_RULE(
                json.HasMember(kGenericTransitionJsonKey),
                "Trigger with TransitionType: GenericTransitionPopup should have GenericTransitionJSON defined");
            trigger.genericTransitionJson = stringValue(json[kGenericTransitionJsonKey], kGenericTransitionJsonKey);
            // The bonus game loader opens this name as a file in the level's folders.
            SETTINGS_RULE(isPlainFileName(trigger.genericTransitionJson),
                          "Generic transition file " + quoted(trigger.genericTransitionJson) + " of " + owner +
                            " should be a plain file name");
            break;
        }
        // The options are checked against m_gameModeNames, so the level's game mode names must be
        // known by now.
        case TransitionType::PickAGameModePopup:
            SETTINGS_RULE(json.HasMember(kGameModeOptionsKey),
                          "Trigger with TransitionType: PickAGameMode should have GameModeOptions defined");
            trigger.gameModeOptions =
                getGameModeOptionsForTrigger(json[kGameModeOptionsKey], trigger.transitionType, m_gameModeNames);
            break;
        case TransitionType::HiddenSelectionPopup:
            SETTINGS_RULE(json.HasMember(kRewardOptionsKey),
                          "Meter with TransitionType: HiddenSelectionPopup should have RewardOptions defined");
            trigger.rewardOptions = getRewardOptionsForTrigger(trigger.transitionType, json[kRewardOptionsKey]);
            break;
        // These types need no extra data. They are listed one by one instead of under a default
        // label, so a compiler that warns about unhandled enumerators can point here when a new
        // type is added.
        case TransitionType::Direct:
        case TransitionType::DirectFreeSpinPopup:
        case TransitionType::DirectBonusPopup:
            break;
    }
}

// The reward kinds a hidden selection may hand out, keyed by their spelling in the JSON. The table
// is built once, on the first call, and the lookup is case-sensitive. A new kind also needs a
// decision in checkTransitionTargetCanEnd, which treats FreeSpinCount differently from the rest.
const std::map<std::string, GameModeProperty::Type>& LevelParser::stringToHiddenSelectionRewardTypeMap() {
    static const std::map<std::string, GameModeProperty::Type> table{
        {"FreeSpinCount", Type::FreeSpinCount},
        {"Multiplier", Type::Multiplier},
        {"XpMultiplier", Type::XpMultiplier},
    };
    return table;
}

GameModeProperty::Type LevelParser::getHiddenSelectionRewardTypeByString(const std::string& param) const {
    const auto& table = stringToHiddenSelectionRewardTypeMap();
    auto it = table.find(param);
    SETTINGS_RULE(it != table.end(),
                  "Reward options currently supports FreeSpinCount, Multiplier and XPMultiplier only.");
    return it->second;
}

// Turns a RewardOptions object into a reward kind and its list of amounts. For example, Param
// "FreeSpinCount" with Values [5, 10, 10] gives type FreeSpinCount and the values 5, 10, 10: order
// and duplicates are kept. A 0, a negative number, a fraction or a string among the values fails
// the rule, while an empty array gives an empty list.
AbstractTrigger::RewardOptions LevelParser::getRewardOptionsForTrigger(TransitionType type,
                                                                       const rapidjson::Value& rewardOptionsJson) const {
    SETTINGS_RULE(type == TransitionType::HiddenSelectionPopup,
                  "Reward options are only available for HiddenSelection transition type");
    // HasMember is valid on objects alone, so this check has to precede the member tests below.
    SETTINGS_RULE(rewardOptionsJson.IsObject(), "JSON: RewardOptions should be an object");
    SETTINGS_RULE(rewardOptionsJson.HasMember(kParamKey), "Reward options should have Param defined");
    const rapidjson::Value& param = rewardOptionsJson[kParamKey];
    SETTINGS_RULE(param.IsString(), "Param should be a string.");
    SETTINGS_RULE(param.GetStringLength() > 0, "Param cannot be an empty string");

    AbstractTrigger::RewardOptions options;
    options.type = getHiddenSelectionRewardTypeByString(stringOf(param));

    SETTINGS_RULE(rewardOptionsJson.HasMember(kValuesKey), "Reward options should have defined Values");
    const rapidjson::Value& values = rewardOptionsJson[kValuesKey];
    SETTINGS_RULE(values.IsArray(), "Values should be an array.");
    for (const rapidjson::Value& value : values.GetArray()) {
        // IsInt is tested first and short-circuits, so GetInt is not reached for a value of
        // another type or one too large for an int.
        SETTINGS_RULE(value.IsInt() && value.GetInt() >= 1,
                      "All values in the RewardOptions Values have to be positive");
        options.values.push_back(value.GetInt());
    }
    return options;
}

// Collects the names the player may pick from, in document order and with repeats kept. Each name
// must be in gameModeNames, so one unknown name refuses the whole list. An empty array yields an
// empty list, not a null pointer.
AbstractTrigger::GameModeOptionsPtr LevelParser::getGameModeOptionsForTrigger(
    const rapidjson::Value& json, TransitionType type, const std::vector<std::string>& gameModeNames) const {
    SETTINGS_RULE(type == TransitionType::PickAGameModePopup,
                  "Game mode options are only available for PickAGameMode transition type");
    SETTINGS_RULE(json.IsArray(), "Game mode opitions json should be an array");
    auto options = std::make_shared<std::vector<std::string>>();
    for (const rapidjson::Value& nameJson : json.GetArray()) {
        const std::string name = stringValue(nameJson, "a game mode option");
        SETTINGS_RULE(std::find(gameModeNames.begin(), gameModeNames.end(), name) != gameModeNames.end(),
                      kUnknownTargetMessage);
        options->push_back(name);
    }
    return options;
}

// Builds the properties a game mode gets when one particular rule row starts it, by laying the
// row's ActionProperties over the target mode's defaults. If the defaults hold FreeSpinCount 10
// and Multiplier 2 and the row gives FreeSpinCount 15 alone, the result holds 15 and a clone of
// the 2. The defaults are not changed, so each row starts from the same configuration. With a null
// level, a Transform is checked for form alone.
GameModePropertyContainer LevelParser::getGameModePropertiesForTrigger(const rapidjson::Value& json,
                                                                       const GameModePropertyContainer& defaults,
                                                                       const std::string& targetGameMode,
                                                                       const LevelData* level) const {
    // The member is required even when the row changes nothing; an empty object then means that
    // everything is inherited.
    const rapidjson::Value& actionProperties = requireMember(json, kActionPropertiesKey);
    SETTINGS_RULE(actionProperties.IsObject(), "JSON: ActionProperties should be an object");

    GameModePropertyContainer result;
    // A kind the row gives is read as the game-mode property of that kind; any other kind the
    // target game mode has is carried over, so the new game mode keeps its configured defaults.
    auto readOrInherit = [&](const char* key, Type type, auto&& read) {
        // Presence decides, not the value: a key given as JSON null still goes to the reader and
        // does not fall back to the default.
        if (const rapidjson::Value* value = findMember(actionProperties, key)) {
            read(*value);
        } else {
            // When the defaults lack this kind as well, nothing is added, so hasProperty on the
            // result later tells whether either source supplied it.
            result.addPropertyCloneIfExists(defaults, type);
        }
    };

    readOrInherit(kPopAndDropKey, Type::PopAndDrop,
                  [&](const rapidjson::Value& value) { setPopAndDropProperty(value, result); });
    readOrInherit(kFreeSpinCountKey, Type::FreeSpinCount,
                  [&](const rapidjson::Value& value) { setFreeSpinCountProperty(value, result); });
    readOrInherit(kFixedBetKey, Type::FixedBet,
                  [&](const rapidjson::Value& value) { setFixedBetProperty(value, result); });
    readOrInherit(kBonusGameKey, Type::BonusGameName,
                  [&](const rapidjson::Value& value) { setBonusGameNameProperty(value, result, targetGameMode); });
    readOrInherit(kMultiplierKey, Type::Multiplier,
                  [&](const rapidjson::Value& value) { setMultiplierProperty(value, result); });
    readOrInherit(kXpMultiplierKey, Type::XpMultiplier,
                  [&](const rapidjson::Value& value) { setXpMultiplierProperty(value, result); });
    // This kind can be inherited but not set by a row, so its reader does nothing but fail when
    // the key is present.
    readOrInherit(kEmptySpaceAboveAndBelowKey, Type::EmptySpaceAboveAndBelow, [](const rapidjson::Value&) {
        SETTINGS_RULE(false, "EmptySpaceAboveAndBelow currently not supported to be set Triggers");
    });
    readOrInherit(kTransformKey, Type::Transform, [&](const rapidjson::Value& value) {
        // Without level data there are no tiles to resolve the target against. The row's Transform
        // is checked but no property is added, and the default one is not inherited either,
        // because the key was given.
        if (level == nullptr) {
            validateTransformPropertyForm(value);
            return;
        }
        // The transition may start in any game mode, so the target tile must exist in all of
        // them; the last game mode's resolution is the one kept.
        for (const std::string& name : level->gameModeNames) {
            result.addProperty(parseTransformPropertyForTiles(level->tiles.at(name), value));
        }
    });
    // Meters come from the target mode alone. The explicit refusal keeps a row's Meters key from
    // being silently ignored.
    SETTINGS_RULE(!actionProperties.HasMember(kMetersKey), "Meter can not be defined in action properties.");
    result.addPropertyCloneIfExists(defaults, Type::Meters);
    return result;
}

// Refuses a transition into a game mode that has neither a free spin count nor a bonus game to
// bring it to an end. It looks at the merged properties of one row, so a count inherited from the
// target's defaults satisfies it as well as one the row gives.
void LevelParser::checkTransitionTargetCanEnd(const AbstractTrigger& transition,
                                              const GameModePropertyContainer& properties, const std::string& owner) {
    switch (transition.transitionType) {
        // For these two types the row's properties are not held to the rule.
        case TransitionType::PickAGameModePopup:
        case TransitionType::GenericTransitionPopup:
            return;
        case TransitionType::HiddenSelectionPopup:
            // Here the selected reward itself is the free spin count, so the properties need not
            // hold one. A Multiplier or XpMultiplier reward supplies no count and falls through to
            // the check below.
            if (transition.rewardOptions.type == Type::FreeSpinCount) {
                return;
            }
            break;
        case TransitionType::Direct:
        case TransitionType::DirectFreeSpinPopup:
        case TransitionType::DirectBonusPopup:
            break;
    }
    SETTINGS_RULE(properties.hasProperty(Type::FreeSpinCount) || properties.hasProperty(Type::BonusGameName),
                  "Game mode " + quoted(transition.changeGameModeTo) + ", entered by " + owner + ", has neither " +
                      quoted(kFreeSpinCountKey) + " nor " + quoted(kBonusGameKey));
}

// Answers false when the game mode exists but lacks the tile. An unknown game mode is a rule
// failure, not a false.
bool LevelParser::isTileDefinedForGameMode(int tileId, const std::string& gameModeName) const {
    auto tiles = m_levelData.tiles.find(gameModeName);
    SETTINGS_RULE(tiles != m_levelData.tiles.end(), "Game Mode is not defined.");
    return std::any_of(tiles->second.begin(), tiles->second.end(),
                       [tileId](const SlotTile& tile) { return tile.id == tileId; });
}

// Unlike isTileDefinedForGameMode, this treats a missing tile as a rule failure, so
// parseTriggersData asks that method first. The result refers to an element inside
// m_levelData.tiles and is valid while that mode's tile vector stays unchanged.
const SlotTile& LevelParser::getTileInGameMode(int tileId, const std::string& gameModeName) const {
    auto tiles = m_levelData.tiles.find(gameModeName);
    SETTINGS_RULE(tiles != m_levelData.tiles.end(), "Game Mode is not defined.");
    const std::vector<SlotTile>& tilesOfGameMode = tiles->second;
    auto foundTileIt = std::find_if(tilesOfGameMode.cbegin(), tilesOfGameMode.cend(),
                                    [tileId](const SlotTile& tile) { return tile.id == tileId; });
    SETTINGS_RULE(foundTileIt != tilesOfGameMode.cend(), "foundTileIt != tilesOfGameMode.cend()");
    return *foundTileIt;
}

// Reads the rows of Rule and attaches the rule object that matches the algorithm. Precise rows
// name a reel and row, all others an item count. The trigger's changeGameModeTo, transitionType
// and rewardOptions must be set beforehand, since each row is merged and checked with them. Two
// modes are involved: gameModeName is the one being watched, while defaults belong to the one
// being entered.
void LevelParser::setTriggerRuleForTrigger(Trigger& trigger, const rapidjson::Value& triggerJson,
                                           const GameModePropertyContainer& defaults, const std::string& gameModeName,
                                           const std::string& owner) const {
    const rapidjson::Value& rulesJson = arrayValue(requireMember(triggerJson, kRuleKey), kRuleKey);
    const AlgorithmType algorithm = stringToAlgorithmType(requireString(triggerJson, kAlgorithmKey));

    if (algorithm == AlgorithmType::Precise) {
        TriggerPayTablePreciseContainer rows;
        for (const rapidjson::Value& rowJson : rulesJson.GetArray()) {
            TriggerPayTableRowPrecise row;
            row.reel = requireInt(rowJson, kReelKey);
            row.row = requireInt(rowJson, kRowKey);
            // The place is checked against the reels of the watched mode, because that is the grid
            // the trigger looks at. The target mode may have another shape.
            checkPrecisePlace("Rule of " + owner, row.reel, row.row, *m_levelData.rowCountsPerReel.at(gameModeName));
            row.gameModeProperties = getGameModePropertiesForTrigger(rowJson, defaults, trigger.changeGameModeTo,
                                                                     &m_levelData);
            checkTransitionTargetCanEnd(trigger, row.gameModeProperties, owner);
            rows.push_back(std::move(row));
        }
        // Precise rows stay in document order; the sorting further down applies to count rows
        // alone.
        trigger.triggerRule = std::make_shared<TriggerRulePrecise>(rows, new PreciseAlgorithm());
        return;
    }

    // Rows with counts 3, 5 and 4 end up as 5, 4, 3 after the sort below.
    TriggerPayTableByCountContainer rows;
    for (const rapidjson::Value& rowJson : rulesJson.GetArray()) {
        TriggerPayTableRowByCount row;
        row.count = requireInt(rowJson, kCountKey);
        SETTINGS_RULE(row.count >= 1, "Item count in trigger rule should be positive");
        row.gameModeProperties =
            getGameModePropertiesForTrigger(rowJson, defaults, trigger.changeGameModeTo, &m_levelData);
        checkTransitionTargetCanEnd(trigger, row.gameModeProperties, owner);
        rows.push_back(std::move(row));
    }
    // Largest count first; stable so that equal counts keep the document order.
    std::stable_sort(rows.begin(), rows.end());
    // Scatter counts tiles over the whole grid. Every remaining algorithm is taken to be a winline
    // one and is resolved by getWinlineAlgorithmByType, so a new algorithm that is not
    // winline-based needs its own branch before this point.
    if (algorithm == AlgorithmType::Scatter) {
        trigger.triggerRule = std::make_shared<TriggerRuleByCountPerGrid>(rows, new ScatterAlgorithm());
    } else {
        trigger.triggerRule = std::make_shared<TriggerRuleByCountPerWinline>(rows, getWinlineAlgorithmByType(algorithm));
    }
}

// Expands each trigger of the document into one record per watched game mode, then checks the
// priorities of the whole level. Game mode names, tiles, tile ids, row counts and game mode
// properties, meters included, must be in place first, because they are looked up here and in the
// closing checks.
void LevelParser::parseTriggersData(const rapidjson::Document& jsonDoc) {
    const rapidjson::Value& triggersJson = arrayValue(requireMember(jsonDoc, kTriggersKey), kTriggersKey);
    for (const rapidjson::Value& triggerJson : triggersJson.GetArray()) {
        // A set, so a mode named twice in the document still gives a single record and does not
        // clash with itself in the uniqueness check.
        std::set<std::string> currentModes;
        for (const rapidjson::Value& nameJson :
             arrayValue(requireMember(triggerJson, kCurrentModeKey), kCurrentModeKey).GetArray()) {
            currentModes.insert(stringValue(nameJson, kCurrentModeKey));
        }
        const std::string changeGameModeTo = requireString(triggerJson, kChangeGameModeToKey);
        SETTINGS_RULE(triggerJson.HasMember(kTransitionTypeKey), "Trigger hasn't defined transition type.");
        const TransitionType transitionType =
            stringToTransition(stringValue(triggerJson[kTransitionTypeKey], kTransitionTypeKey));
        const int priority = requireInt(triggerJson, kPriorityKey);
        const std::string tileName = requireString(triggerJson, kTileKey);

        // Each active game mode gets its own record, with its own rule and its own draws.
        for (const std::string& gameModeName : m_gameModeNames) {
            // The loop runs over the level's own mode names, so a name in the document that is not
            // one of them yields no record.
            if (currentModes.count(gameModeName) == 0) {
                continue;
            }
            Trigger trigger;
            trigger.changeGameModeTo = changeGameModeTo;
            trigger.transitionType = transitionType;
            const std::string owner = "the trigger on tile " + quoted(tileName) + " with priority " +
                                      std::to_string(priority) + " in game mode " + quoted(gameModeName);
            processTransitionType(trigger, triggerJson, owner);

            // The target's configured properties become the defaults that each rule row is merged
            // with.
            auto target = m_levelData.gameModeNameToGameModeProperties.find(changeGameModeTo);
            SETTINGS_RULE(target != m_levelData.gameModeNameToGameModeProperties.end(), kUnknownTargetMessage);
            setTriggerRuleForTrigger(trigger, triggerJson, target->second, gameModeName, owner);

            trigger.priority = priority;
            auto tileId = m_tileNameToTileId.find(tileName);
            SETTINGS_RULE(tileId != m_tileNameToTileId.end(), "Tile specified in a trigger is not provided in Tiles");
            trigger.tileId = tileId->second;

            // A trigger only watches the game modes whose tile set holds its tile.
            if (!isTileDefinedForGameMode(trigger.tileId, gameModeName)) {
                continue;
            }
            // Extra flags are looked up per game mode, so the same tile may be acceptable in one
            // mode and refused in another.
            const ExtraflagsContainer& flags = getTileInGameMode(trigger.tileId, gameModeName).extraFlags;
            SETTINGS_RULE(!flags.expandingExtraFlag, "Trigger tile cannot be expanding");
            SETTINGS_RULE(!flags.expandingSingleExtraFlag, "Trigger tile cannot be expanding single");
            // The index operator creates the mode's list on its first trigger. A mode without
            // triggers therefore has no entry, and loops over this map do not visit it.
            m_levelData.triggers[gameModeName].push_back(std::move(trigger));
        }
    }

    // These checks need the complete lists, so they wait until the last trigger is stored.
    SETTINGS_RULE(arePrioritiesUnique(), "Trigger priorities should be unique");
    SETTINGS_RULE(isBonusHigherPriority(), "BounsGame priority should be higher than FreeSpin.");
}

std::vector<int> LevelParser::extractTriggerPriorities(const std::vector<Trigger>& triggers) {
    std::vector<int> priorities;
    priorities.reserve(triggers.size());
    for (const Trigger& trigger : triggers) {
        priorities.push_back(trigger.priority);
    }
    return priorities;
}

// Gives an empty list, not a null pointer, when the mode is unknown or has no meters, which lets
// the priority checks dereference the result directly.
std::shared_ptr<const std::vector<Meter>> LevelParser::extractMetersForGameMode(const std::string& gameModeName) const {
    auto properties = m_levelData.gameModeNameToGameModeProperties.find(gameModeName);
    if (properties == m_levelData.gameModeNameToGameModeProperties.end() ||
        !properties->second.hasProperty(Type::Meters)) {
        return std::make_shared<const std::vector<Meter>>();
    }
    return properties->second.getProperty<MetersProperty>(Type::Meters)->getMeters();
}

// Flattens the exit points of all the meters into one list. The order has no meaning for
// arePrioritiesUnique, which sorts the numbers anyway.
std::vector<int> LevelParser::extractMeterPriorities(const std::vector<Meter>& meters) {
    std::vector<int> priorities;
    for (const Meter& meter : meters) {
        for (const auto& exitPoint : meter.getExitPointsSortedByDistanceFromStart()) {
            priorities.push_back(exitPoint->getPriority());
        }
    }
    return priorities;
}

// Checks the numbering separately for each game mode that has triggers, so two modes may use the
// same numbers. Triggers 1 and 4 with an exit point 2 pass, as gaps are allowed. Triggers 1 and 2
// with an exit point 2 return false. Triggers 2 and 3 alone fail the lowest-priority rule
// directly. Duplicates are reported through the return value, the other faults through a rule of
// their own.
bool LevelParser::arePrioritiesUnique() const {
    for (const auto& [gameModeName, triggers] : m_levelData.triggers) {
        // Triggers and the exit points of the game mode's own meters share one numbering.
        std::vector<int> priorities = extractTriggerPriorities(triggers);
        const std::vector<int> meterPriorities = extractMeterPriorities(*extractMetersForGameMode(gameModeName));
        priorities.insert(priorities.end(), meterPriorities.begin(), meterPriorities.end());
        for (int priority : priorities) {
            SETTINGS_RULE(priority >= 0, "Wrong value of priority.");
        }
        // Sorting serves both checks that follow: the smallest number moves to the front, and
        // equal numbers become neighbours, which is what adjacent_find needs.
        std::sort(priorities.begin(), priorities.end());
        // Calling front on an empty vector is undefined, hence the guard.
        if (!priorities.empty()) {
            SETTINGS_RULE(priorities.front() == 1, "The lowest priority should be 1");
        }
        if (std::adjacent_find(priorities.begin(), priorities.end()) != priorities.end()) {
            return false;
        }
    }
    return true;
}

// Widens the two bounds in info: the largest number among bonus game triggers and the smallest
// among all others. It does not reset info, so triggers and meters can be folded into the same
// bounds. The triggers must already have their rules, because the properties are read through
// triggerRule.
void LevelParser::getTriggersPriorityInfo(const std::vector<Trigger>& triggers, BonusModePriorityInfo& info) {
    for (const Trigger& trigger : triggers) {
        SETTINGS_RULE(trigger.priority >= 0, "Wrong value of priority.");
        if (trigger.triggerRule->getGameModeProperties().hasProperty(Type::BonusGameName)) {
            info.maxBonusGamePriority = std::max(info.maxBonusGamePriority, trigger.priority);
        } else {
            info.minOtherPriority = std::min(info.minOtherPriority, trigger.priority);
        }
    }
}

// Does for meter exit points what getTriggersPriorityInfo does for triggers, updating the same
// bounds.
void LevelParser::getMetersPriorityInfo(const std::vector<Meter>& meters, BonusModePriorityInfo& info) {
    for (const Meter& meter : meters) {
        for (const auto& exitPoint : meter.getExitPointsSortedByDistanceFromStart()) {
            const int priority = exitPoint->getPriority();
            SETTINGS_RULE(priority >= 0, "Wrong value of priority.");
            if (exitPoint->getGameModeProperties().hasProperty(Type::BonusGameName)) {
                info.maxBonusGamePriority = std::max(info.maxBonusGamePriority, priority);
            } else {
                info.minOtherPriority = std::min(info.minOtherPriority, priority);
            }
        }
    }
}

// A smaller number means a higher priority here: in each mode, every bonus game number must lie
// below every other number. Bonus games 1 and 2 with others 3 and 4 pass, since 2 is less than 3.
// Bonus games 1 and 3 with another at 2 fail, since 3 is not less than 2.
bool LevelParser::isBonusHigherPriority() const {
    for (const auto& [gameModeName, triggers] : m_levelData.triggers) {
        // Fresh bounds for each mode. If a mode has transitions of one kind alone, the other bound
        // keeps the starting value BonusModePriorityInfo gives it.
        BonusModePriorityInfo info;
        getTriggersPriorityInfo(triggers, info);
        getMetersPriorityInfo(*extractMetersForGameMode(gameModeName), info);
        // Comparing the two extremes covers every pair at once.
        if (info.maxBonusGamePriority >= info.minOtherPriority) {
            return false;
        }
    }
    return true;
}

// Gathers every bonus game the level can start, from triggers first and then from meter exit
// points. It reads the finished triggers and properties, so it has to run after both are parsed.
// The list is cleared first, so a second call rebuilds it instead of appending. Repeated names are
// kept.
void LevelParser::parseBonusGameNames() {
    std::list<BonusGameInfo>& bonusGames = m_levelData.bonusGamesInfo;
    bonusGames.clear();
    // One transition can add two entries, its bonus game and its generic transition file; the
    // source tag tells them apart.
    auto collect = [&bonusGames](const GameModePropertyContainer& properties, const AbstractTrigger& transition) {
        if (properties.hasProperty(Type::BonusGameName)) {
            bonusGames.push_back({BonusGameSource::BonusGameProperty,
                                  properties.getProperty<BonusGameNameProperty>(Type::BonusGameName)->getValue()});
        }
        if (transition.transitionType == TransitionType::GenericTransitionPopup &&
            !transition.genericTransitionJson.empty()) {
            bonusGames.push_back({BonusGameSource::GenericTransition, transition.genericTransitionJson});
        }
    };

    for (const auto& [gameModeName, triggers] : m_levelData.triggers) {
        for (const Trigger& trigger : triggers) {
            collect(trigger.triggerRule->getGameModeProperties(), trigger);
        }
    }
    // Meters are reached through the game mode properties and not through the triggers map, so a
    // mode that has meters but no triggers still contributes.
    for (const auto& [gameModeName, properties] : m_levelData.gameModeNameToGameModeProperties) {
        if (!properties.hasProperty(Type::Meters)) {
            continue;
        }
        for (const Meter& meter : *properties.getProperty<MetersProperty>(Type::Meters)->getMeters()) {
            for (const auto& exitPoint : meter.getExitPointsSortedByDistanceFromStart()) {
                collect(exitPoint->getGameModeProperties(), *exitPoint);
            }
        }
    }
}
