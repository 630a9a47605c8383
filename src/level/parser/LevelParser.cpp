/*
 * Turns a level configuration document into the LevelData held in m_levelData. The steps run in a
 * fixed sequence: game mode names come first because rows and winlines are looked up and checked
 * against them, and winlines also need the row counts. The property setters each convert one JSON
 * value into a typed object in a mode's container. Small check helpers state the rules for pay
 * rows, grid places and file names. State is cleared before a parse and again if one is abandoned,
 * so the parser holds either a whole level or an empty one.
 */
#include "level/parser/LevelParser.h"

#include <algorithm>
#include <memory>

#include "core/CoinLimits.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "level/properties/BonusGameNameProperty.h"
#include "level/parser/ContentLimits.h"
#include "level/properties/EmptySpaceAboveAndBelowProperty.h"
#include "level/properties/FixedBetProperty.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/parser/LevelJsonKeys.h"
#include "level/properties/MultiplierProperty.h"
#include "level/properties/PopAndDropProperty.h"
#include "level/parser/SettingsJson.h"
#include "level/properties/XpMultiplierProperty.h"
#include "spin/algorithms/AllDirectionsAlgorithm.h"
#include "spin/algorithms/LeftToRightAlgorithm.h"
#include "spin/algorithms/NonConsecutiveAlgorithm.h"
#include "spin/algorithms/RightToLeftAlgorithm.h"

using settings_json::arrayValue;
using settings_json::readIntArray;
using settings_json::requireAtMost;
using settings_json::requireInt;
using settings_json::requireMember;
using settings_json::stringOf;
using namespace level_json_keys;

namespace {

// One game mode's rows per reel, each count bounded before the grid is sized by it.
Row readRowCounts(const rapidjson::Value& rowsJson, const std::string& gameModeName) {
    arrayValue(rowsJson, "RowCountsPerReel");
    // Bounds the reel count before readIntArray builds a list from it: 100 reels pass, 101 are
    // refused.
    requireAtMost(rowsJson.Size(), content_limits::kMaxReelsPerGameMode,
                  "RowCountsPerReel \"" + gameModeName + "\" reel count");
    SETTINGS_RULE(!rowsJson.Empty(), "RowCountsPerReel \"" + gameModeName + "\" has no reels");
    Row rows = readIntArray(rowsJson, "RowCountsPerReel values");
    // With both checks a row count lies in 1 to 100, so no reel is ever empty and the winline
    // check always has at least position 0 to accept.
    for (int count : rows) {
        requireAtMost(count, content_limits::kMaxRowsPerReel, "RowCountsPerReel value");
        SETTINGS_RULE(count >= 1, "RowCountsPerReel value " + std::to_string(count) + " is below 1");
    }
    return rows;
}

}  // namespace

// Both name tables are keyed by the enum value, so turning a name from the document into a value
// searches them by their second field.
LevelParser::LevelParser(const GenericBonusGameParser& genericBonusGameParser)
    : m_genericBonusGameParser(genericBonusGameParser),
      m_stringToTransition{
          {TransitionType::Direct, "Direct"},
          {TransitionType::DirectFreeSpinPopup, "DirectFreeSpinPopup"},
          {TransitionType::DirectBonusPopup, "DirectBonusPopup"},
          {TransitionType::HiddenSelectionPopup, "HiddenSelectionPopup"},
          {TransitionType::PickAGameModePopup, "PickAGameModePopup"},
          {TransitionType::GenericTransitionPopup, "GenericTransitionPopup"},
      },
      m_stringToAlgorithmType{
          {AlgorithmType::AllDirections, "AllDirections"},
          {AlgorithmType::LeftToRight, "LeftToRight"},
          {AlgorithmType::NonConsecutiveWinLine, "NonConsecutiveWinLine"},
          {AlgorithmType::Precise, "Precise"},
          {AlgorithmType::RightToLeft, "RightToLeft"},
          {AlgorithmType::Scatter, "Scatter"},
      } {
    (void)m_genericBonusGameParser;
    buildExtraFlagParsers();
}

// Only the results of a parse are dropped; the name tables and the extra flag parsers set up by
// the constructor serve every level.
void LevelParser::resetParseState() {
    m_gameModeNames.clear();
    m_tileNameToTileId.clear();
    m_levelData = LevelData();
}

void LevelParser::parseLevelData(const rapidjson::Document& jsonDoc) {
    resetParseState();

    // In production a broken rule ends the program; under a throwing contract handler it unwinds
    // through here, and what was built so far must not be mistaken for a level.
    struct ResetUnlessFinished {
        LevelParser& parser;
        bool finished = false;
        // Runs on the normal way out and on an exception alike. The flag tells them apart, so a
        // finished level survives and a partial one is wiped.
        ~ResetUnlessFinished() {
            if (!finished) {
                parser.resetParseState();
            }
        }
    } guard{*this};

    parseGameModes(jsonDoc);
    parseMainData(jsonDoc);
    // Must follow parseMainData: each line is checked against the mode's row counts, which are
    // fetched with at() and have to exist by now.
    parseWinlinesData(jsonDoc);
    parseWinGroupData(jsonDoc);
    parseTilesData(jsonDoc);
    parseTransformGameMode(jsonDoc);
    populateTransformToTileIds(jsonDoc);
    validateTransfomerExtraFlags();
    parseGameModeMeterPropertiesTwice(jsonDoc);
    validateAffectedMeters();
    parseTriggersData(jsonDoc);
    parseBonusGameNames();

    // Has to stay the last statement: set any earlier, a step that throws after it would leave a
    // partial level behind.
    guard.finished = true;
}

void LevelParser::parseLevelDataFromText(const std::string& documentText) {
    rapidjson::Document document;
    const std::string jsonError = engine::parseJson(document, documentText);
    if (!jsonError.empty()) {
        engine::log(engine::LogLevel::Error, "LevelParser", "level document is not valid JSON: %s", jsonError.c_str());
        // The guard in parseLevelData is not reached for broken JSON, so the previous level is
        // cleared here, before the rule below stops the load.
        resetParseState();
    }
    SETTINGS_RULE(!document.HasParseError(), "Levels JSON file contains error.");
    parseLevelData(document);
}

// A case-sensitive linear search; the names stay in a vector so that document order is kept.
bool LevelParser::isGameModeName(const std::string& name) const {
    return std::find(m_gameModeNames.begin(), m_gameModeNames.end(), name) != m_gameModeNames.end();
}

void LevelParser::parseGameModes(const rapidjson::Document& jsonDoc) {
    const rapidjson::Value& gameModesJson = requireMember(jsonDoc, kGameModesKey);
    SETTINGS_RULE(gameModesJson.Size() > 0, "There must be at least one GameMode Defined in LevelConfig");

    for (const rapidjson::Value& gameModeJson : gameModesJson.GetArray()) {
        const rapidjson::Value& propertiesJson = requireMember(gameModeJson, kPropertiesKey);
        const std::string name = stringOf(requireMember(gameModeJson, kNameKey));
        // Checked before the name is added, otherwise a mode would collide with itself. A
        // duplicate would also merge two property sets into one map entry.
        SETTINGS_RULE(!isGameModeName(name), "Game mode in entire level should be unique");
        m_gameModeNames.push_back(name);
        // Indexing creates the container even when the mode has no properties, so each mode can be
        // looked up later.
        parseGameModeProperties(name, propertiesJson, m_levelData.gameModeNameToGameModeProperties[name]);
    }

    // Gives each mode an empty entry, so a mode without triggers or tiles is still found by name.
    // LevelDataValidator relies on this when it looks up a mode's tiles.
    for (const std::string& name : m_gameModeNames) {
        m_levelData.triggers[name] = {};
        m_levelData.tiles[name] = {};
    }

    // Empty spacing is a property of the whole level's grid: the default mode decides it for all.
    const std::string& defaultName = GameMode::getDefaultGameModeName();
    // Uses find rather than indexing, because the rule that Default exists comes only at the end
    // of this method and indexing would silently create an entry for it.
    auto defaultIt = m_levelData.gameModeNameToGameModeProperties.find(defaultName);
    if (defaultIt != m_levelData.gameModeNameToGameModeProperties.end() &&
        defaultIt->second.hasProperty(GameModeProperty::Type::EmptySpaceAboveAndBelow)) {
        const GameModePropertyContainer& defaultProperties = defaultIt->second;
        // Only Default reads this property from its own JSON, so no other mode holds one yet. Each
        // gets a clone of its own rather than a shared object, which keeps it the sole owner, as
        // resetPropertiesFrom demands. A Default value of false is passed on just like true.
        for (auto& [name, properties] : m_levelData.gameModeNameToGameModeProperties) {
            if (name != defaultName) {
                properties.addPropertyCloneIfExists(defaultProperties, GameModeProperty::Type::EmptySpaceAboveAndBelow);
            }
        }
    }

    m_levelData.gameModeNames = m_gameModeNames;
    SETTINGS_RULE(isGameModeName(defaultName), "There must be a GameMode with the name 'Default'");
}

// A key that is absent adds nothing, so hasProperty tells whether the document named the property.
// The order of the blocks has no effect on the container, which sorts by type.
void LevelParser::parseGameModeProperties(const std::string& gameModeName, const rapidjson::Value& propertiesJson,
                                          GameModePropertyContainer& properties) const {
    if (propertiesJson.HasMember(kPopAndDropKey)) {
        setPopAndDropProperty(propertiesJson[kPopAndDropKey], properties);
    }
    if (propertiesJson.HasMember(kFreeSpinCountKey)) {
        setFreeSpinCountProperty(propertiesJson[kFreeSpinCountKey], properties);
    }
    if (propertiesJson.HasMember(kFixedBetKey)) {
        setFixedBetProperty(propertiesJson[kFixedBetKey], properties);
    }
    if (propertiesJson.HasMember(kBonusGameKey)) {
        setBonusGameNameProperty(propertiesJson[kBonusGameKey], properties, gameModeName);
    }
    if (propertiesJson.HasMember(kMultiplierKey)) {
        setMultiplierProperty(propertiesJson[kMultiplierKey], properties);
    }
    if (propertiesJson.HasMember(kXpMultiplierKey)) {
        setXpMultiplierProperty(propertiesJson[kXpMultiplierKey], properties);
    }
    // In other modes this key is ignored without an error, since they take Default's value
    // afterwards.
    if (gameModeName == GameMode::getDefaultGameModeName() && propertiesJson.HasMember(kEmptySpaceAboveAndBelowKey)) {
        setEmptySpaceAboveAndBelowProperty(propertiesJson[kEmptySpaceAboveAndBelowKey], properties);
    }
}

void LevelParser::parseMainData(const rapidjson::Document& jsonDoc) {
    const char* minEngineVersionKey = "MinEngineVersion";
    LEVEL_CHECK(jsonDoc.HasMember(minEngineVersionKey));
    const rapidjson::Value& minEngineVersionJson = jsonDoc[minEngineVersionKey];
    LEVEL_CHECK(minEngineVersionJson.IsString());
    m_levelData.minEngineVersion = stringOf(minEngineVersionJson);

    // A document without the key pays unscaled. The rule below looks at the value after its
    // conversion to float: 0.5 is refused, while 0.99999999999 rounds to 1 and passes.
    m_levelData.rewardMultiplier = 1.0f;
    if (jsonDoc.HasMember(kRewardMultiplierKey)) {
        m_levelData.rewardMultiplier = static_cast<float>(jsonDoc[kRewardMultiplierKey].GetDouble());
        SETTINGS_RULE(m_levelData.rewardMultiplier >= 1.0f, "Reward multiplier should be >= 1.0f");
    }

    parseRowCountsPerReel(jsonDoc);
}

void LevelParser::parseRowCountsPerReel(const rapidjson::Document& jsonDoc) {
    const char* rowCountsPerReelKey = "RowCountsPerReel";
    LEVEL_CHECK(jsonDoc.HasMember(rowCountsPerReelKey));
    const rapidjson::Value& rowsPerReelJson = jsonDoc[rowCountsPerReelKey];
    LEVEL_CHECK(rowsPerReelJson.IsObject());

    const std::string& defaultName = GameMode::getDefaultGameModeName();
    auto& rowCountsPerReel = m_levelData.rowCountsPerReel;
    for (const std::string& name : m_gameModeNames) {
        // A mode without its own member borrows Default's. With members Default [3,3,3] and Bonus
        // [4,4,4], a third mode named Free gets 3, 3, 3.
        const std::string& sourceKey = rowsPerReelJson.HasMember(name) ? name : defaultName;
        // Once Default has been read, borrowing modes share its Row object, so a change through
        // one pointer would show in all of them. A mode listed before Default finds no entry yet
        // and builds an equal Row of its own from the same JSON. Default itself takes that path
        // the first time, too.
        if (sourceKey == defaultName) {
            auto defaultRows = rowCountsPerReel.find(defaultName);
            if (defaultRows != rowCountsPerReel.end()) {
                rowCountsPerReel[name] = defaultRows->second;
                continue;
            }
        }
        // Fails only when the fallback was chosen and Default has no member either; a mode's own
        // member is known to exist.
        SETTINGS_RULE(rowsPerReelJson.HasMember(sourceKey),
                      "RowCountsPerReel has neither a member for game mode " + name + " nor a Default member");
        rowCountsPerReel[name] = std::make_shared<Row>(readRowCounts(rowsPerReelJson[sourceKey], sourceKey));
    }

    // The reverse check: a misspelled member would otherwise go unnoticed, because the loop above
    // would just fall back to Default for the intended mode.
    for (const auto& member : rowsPerReelJson.GetObject()) {
        SETTINGS_RULE(isGameModeName(stringOf(member.name)),
                      "GameMode configured in RowCountsPerReel doesn't exist in m_gameModeNames map");
    }
}

void LevelParser::parseWinlinesData(const rapidjson::Document& jsonDoc) {
    SETTINGS_RULE(!m_gameModeNames.empty(), "m_gameModeNames should contain at least one game mode");
    const rapidjson::Value& winlinesJson = requireMember(jsonDoc, kWinlinesKey);

    const std::string& defaultName = GameMode::getDefaultGameModeName();
    auto& winlines = m_levelData.winlines;
    for (const std::string& name : m_gameModeNames) {
        // Same fallback as for row counts: a mode without its own lines uses the Default member,
        // and requireMember below stops the load if that is absent too.
        const std::string& sourceKey = winlinesJson.HasMember(name) ? name : defaultName;
        // Lines already read for the default mode are shared as they are; rows never change.
        auto existing = winlines.find(sourceKey);
        // Names are unique, so a mode with its own member never finds an entry here; a hit means
        // that Default's lines are being borrowed.
        if (existing != winlines.end()) {
            winlines[name] = existing->second;
            continue;
        }

        const Row& rows = *m_levelData.rowCountsPerReel.at(name);
        const rapidjson::Value& linesJson = arrayValue(requireMember(winlinesJson, sourceKey), kWinlinesKey);
        // Refuses an oversized list before any line is copied: 10000 lines pass, 10001 do not.
        requireAtMost(linesJson.Size(), content_limits::kMaxWinlinesPerGameMode,
                      "Winlines \"" + sourceKey + "\" line count");
        auto lines = std::make_shared<Winlines>();
        for (const rapidjson::Value& lineJson : linesJson.GetArray()) {
            Winline line = readIntArray(lineJson, "Winlines values");
            // The length goes first because the loop below indexes rows with the line's own
            // length. On a grid of five reels a line of three positions is refused.
            SETTINGS_RULE(line.size() == rows.size(), "Win line length should be equal to number of reels");
            for (size_t reel = 0; reel < line.size(); ++reel) {
                // Positions count from 0. With rows [3,3,4] the line [2,2,3] fits, while [3,0,0]
                // is refused because reel 0 ends at position 2.
                SETTINGS_RULE(line[reel] >= 0 && line[reel] < rows[reel],
                              "reel position soud be in range of 0 to row counts per reel - 1");
            }
            lines->push_back(std::move(line));
        }
        winlines[name] = std::move(lines);
    }

    // Each pass of the loop stores one entry under the mode's own name, so the counts match unless
    // a mode was skipped.
    SETTINGS_RULE(winlines.size() == m_gameModeNames.size(),
                  "levelData winline map should contain as much gameModes as configured in m_gameModeNames map");
    for (const auto& member : winlinesJson.GetObject()) {
        SETTINGS_RULE(isGameModeName(stringOf(member.name)),
                      "GameMode configured in Winlines doesn't exist in m_gameModeNames map");
    }
}

void LevelParser::parseWinGroupData(const rapidjson::Document& jsonDoc) {
    // Win groups are optional; without the key the paytable map stays empty.
    if (!jsonDoc.HasMember(kWinGroupPayoutsKey)) {
        return;
    }
    for (const rapidjson::Value& groupJson : jsonDoc[kWinGroupPayoutsKey].GetArray()) {
        const std::string name = stringOf(requireMember(groupJson, kNameKey));
        // When a group carries both spellings, PayTable is read and Paytable is ignored.
        const char* payTableKey = groupJson.HasMember(kPayTableKey) ? kPayTableKey : kPaytableKey;
        SETTINGS_RULE(groupJson.HasMember(payTableKey),
                      "Either PayTable or Paytable have to be defined for a win group");

        // Document order is kept: the group rule that uses these rows decides how to order them.
        std::vector<PayTableRowByCount> rows;
        for (const rapidjson::Value& rowJson : groupJson[payTableKey].GetArray()) {
            PayTableRowByCount row;
            row.count = requireInt(rowJson, kCountKey);
            row.reward = requireInt(rowJson, kRewardKey);
            // Group rows read no jackpot. With 0 here the last rule of checkPayingRow demands a
            // positive reward, so a row of Count 3 and Reward 0 is refused.
            row.jackpot = 0;
            // Runs for every group, so a repeated name is still checked in full before its rows
            // are dropped.
            checkPayingRow("win group \"" + name + "\"", &row.count, row.reward, row.jackpot);
            rows.push_back(row);
        }
        // A repeated group name keeps the first definition.
        m_levelData.winGroupsPaytables.emplace(name, std::move(rows));
    }
}

// The count comes as a pointer so that a row without one can pass null and skip that rule. The
// owner text opens each message, naming the table at fault.
void LevelParser::checkPayingRow(const std::string& owner, const int* count, int reward, int jackpot) {
    const std::string where = "PayTable of " + owner + ": ";
    if (count != nullptr) {
        SETTINGS_RULE(*count >= 1, where + "Count " + std::to_string(*count) + " should be at least 1");
    }
    SETTINGS_RULE(reward >= 0, where + "Reward " + std::to_string(reward) + " should not be negative");
    // Bounded here so that the win of a row, multiplied as a spin may multiply it, stays a coin amount.
    SETTINGS_RULE(reward <= coin_limits::kMaxPayTableReward, where + "Reward " + std::to_string(reward) +
                                                                 " should be at most " +
                                                                 std::to_string(coin_limits::kMaxPayTableReward));
    SETTINGS_RULE(jackpot >= 0, where + "Jackpot " + std::to_string(jackpot) + " should not be negative");
    // Both values are known to be non-negative here. Reward 0 with Jackpot 500 passes, as does
    // Reward 10 with Jackpot 0; only 0 and 0 fails.
    SETTINGS_RULE(reward > 0 || jackpot > 0, where + "a row with Reward 0 and no Jackpot pays nothing");
}

void LevelParser::checkPrecisePlace(const std::string& owner, int reel, int row, const Row& rowsPerReel) {
    // The order of the tests matters: the reel is proven in range before it indexes the row
    // counts. With rows [3,4,3], reel 1 and row 3 is inside, reel 0 and row 3 is below the grid,
    // and reel 3 does not exist.
    const bool inside = reel >= 0 && static_cast<size_t>(reel) < rowsPerReel.size() && row >= 0 &&
                        row < rowsPerReel[static_cast<size_t>(reel)];
    SETTINGS_RULE(inside, owner + ": Reel " + std::to_string(reel) + " and Row " + std::to_string(row) +
                              " is not a place of the grid");
}

// Each mode is compared only with itself: Default [3,3,3] beside Bonus [4,4,4] gives true, while a
// single mode with [3,4,3] gives false. Before any rows are read the answer is true.
bool LevelParser::isGridRectangularInAllGameModes() const {
    for (const auto& entry : m_levelData.rowCountsPerReel) {
        const Row& rows = *entry.second;
        if (!rows.empty() &&
            !std::all_of(rows.begin(), rows.end(), [&rows](int count) { return count == rows.front(); })) {
            return false;
        }
    }
    return true;
}

TransitionType LevelParser::stringToTransition(const std::string& name) const {
    auto it = std::find_if(m_stringToTransition.begin(), m_stringToTransition.end(),
                           [&name](const auto& entry) { return entry.second == name; });
    // Names match exactly, including case, so "direct" is refused. The rule also guards the
    // dereference below, which would be invalid for a name that was not found.
    SETTINGS_RULE(it != m_stringToTransition.end(), "Transition name doesn't exist in stringToTransition container");
    return it->first;
}

AlgorithmType LevelParser::stringToAlgorithmType(const std::string& name) const {
    auto it = std::find_if(m_stringToAlgorithmType.begin(), m_stringToAlgorithmType.end(),
                           [&name](const auto& entry) { return entry.second == name; });
    SETTINGS_RULE(it != m_stringToAlgorithmType.end(),
                  "Algorithm type name doesn't exist in stringToAlgorithmType container");
    return it->first;
}

// Creates a new object on each call and keeps no pointer to it, so ownership passes to the caller.
IWinlineAlgorithm* LevelParser::getWinlineAlgorithmByType(AlgorithmType type) const {
    switch (type) {
        case AlgorithmType::LeftToRight:
            return new LeftToRightAlgorithm();
        case AlgorithmType::RightToLeft:
            return new RightToLeftAlgorithm();
        case AlgorithmType::AllDirections:
            return new AllDirectionsAlgorithm();
        case AlgorithmType::NonConsecutiveWinLine:
            return new NonConsecutiveAlgorithm();
        // Neither type has a winline algorithm here, so asking for one ends at the rule below.
        // They are listed instead of a default case so that a compiler can warn about an
        // enumerator added later.
        case AlgorithmType::Scatter:
        case AlgorithmType::Precise:
            break;
    }
    SETTINGS_RULE(false, "Algorithm doesn't exist");
    return nullptr;
}

void LevelParser::setFreeSpinCountProperty(const rapidjson::Value& jsonNode,
                                           GameModePropertyContainer& properties) const {
    int min = 0;
    int max = 0;
    // A bare number is a fixed count: 10 becomes the range 10 to 10.
    if (jsonNode.IsInt()) {
        min = max = jsonNode.GetInt();
    } else if (jsonNode.IsArray()) {
        const rapidjson::SizeType size = jsonNode.Size();
        // Must come before the elements are read: on an empty array there is no element 0, and
        // size - 1 would wrap around because the type is unsigned.
        SETTINGS_RULE(size == 1 || size == 2,
                      "FreeSpinCount can be set the following ways:"
                      "[value] or [minValue, maxValue] only! Shouldn't have extra values specified");
        SETTINGS_RULE(jsonNode[0].IsInt() && jsonNode[size - 1].IsInt(),
                      "JSON: FreeSpinCount values should be integers");
        // Reading the first and the last element covers both lengths: [7] gives 7 and 7, [5, 15]
        // gives 5 and 15.
        min = jsonNode[0].GetInt();
        max = jsonNode[size - 1].GetInt();
    } else {
        SETTINGS_RULE(false, "Invalid value defined for FreeSpinCount");
    }
    // The larger of the two is tested because nothing above orders the pair; [2000000, 1] is
    // refused as surely as [1, 2000000].
    requireAtMost(std::max(min, max), content_limits::kMaxFreeSpinCount, "FreeSpinCount value");
    properties.addProperty(std::make_shared<FreeSpinCountProperty>(min, max));
}

void LevelParser::setBonusGameNameProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties,
                                           const std::string& gameModeName) const {
    LEVEL_CHECK(jsonNode.IsString());
    // The name is checked through the finished property, so the value tested is the one that is
    // stored. It joins the container only after passing.
    auto property = std::make_shared<BonusGameNameProperty>(stringOf(jsonNode));
    // The bonus game loader opens name + ".json" and name + "-Assets.json" in the level's folders.
    SETTINGS_RULE(isPlainFileName(property->getValue()),
                  "Bonus game name \"" + property->getValue() + "\" of game mode \"" + gameModeName +
                      "\" should be a plain file name");
    properties.addProperty(std::move(property));
}

void LevelParser::setPopAndDropProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const {
    LEVEL_CHECK(jsonNode.IsBool());
    // The property is added for false as well, so hasProperty only says that the key was present;
    // the setting itself must be read from the property.
    properties.addProperty(std::make_shared<PopAndDropProperty>(jsonNode.GetBool()));
}

void LevelParser::setFixedBetProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const {
    // The first check refuses values that are not numbers, the rule after it numbers that are not
    // integers. 2.5 fails, and so does 100.0, which the JSON library holds as a double.
    LEVEL_CHECK(jsonNode.IsNumber());
    // A bet that does not fit 64 bits is no whole number here either.
    SETTINGS_RULE(jsonNode.IsInt64(), "JSON: FixedBet should be a whole number");
    properties.addProperty(std::make_shared<FixedBetProperty>(jsonNode.GetInt64()));
}

void LevelParser::setMultiplierProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const {
    SETTINGS_RULE(jsonNode.IsArray(), "Multiplier property has to be defined as an array of values");
    const rapidjson::SizeType size = jsonNode.Size();
    // Unlike FreeSpinCount, an empty array is allowed and a bare number is not: [] gives 1 and 1,
    // [3] gives 3 and 3, [2, 5] gives 2 and 5.
    SETTINGS_RULE(size <= 2,
                  "Multiplier can be set the following ways: [] or [value] or [minValue, maxValue] only!"
                  "Shouldn't have extra values specified");
    int min = 1;
    int max = 1;
    // Keeps the neutral 1 to 1 for an empty array, where the element reads below would be out of
    // range.
    if (size > 0) {
        SETTINGS_RULE(jsonNode[0].IsInt() && jsonNode[size - 1].IsInt(), "JSON: Multiplier values should be integers");
        min = jsonNode[0].GetInt();
        max = jsonNode[size - 1].GetInt();
    }
    properties.addProperty(std::make_shared<MultiplierProperty>(min, max));
}

void LevelParser::setXpMultiplierProperty(const rapidjson::Value& jsonNode,
                                          GameModePropertyContainer& properties) const {
    // Takes one integer and no range, so an array such as [2] is refused. The type is tested
    // before GetInt, which requires an integer.
    SETTINGS_RULE(jsonNode.IsInt(), "xpMultiplierValue should be an integer value.");
    const int value = jsonNode.GetInt();
    SETTINGS_RULE(value >= 1, "xpMultiplierValue should be greater or equal to 1.");
    properties.addProperty(std::make_shared<XpMultiplierProperty>(value));
}

void LevelParser::setEmptySpaceAboveAndBelowProperty(const rapidjson::Value& jsonNode,
                                                     GameModePropertyContainer& properties) const {
    LEVEL_CHECK(jsonNode.IsBool());
    // Reached for the Default mode alone; parseGameModes then hands clones to the others,
    // whichever value is stored.
    properties.addProperty(std::make_shared<EmptySpaceAboveAndBelowProperty>(jsonNode.GetBool()));
}

bool LevelParser::isPlainFileName(const std::string& name) {
    // The explicit length 3 keeps the zero character in the search set; built from the literal
    // alone, the string would end before it. "Wheel" and "Wheel.2" pass; an empty name, ".Wheel",
    // "a/Wheel" and "a..b" are refused. An empty name is tested first because front() needs a
    // character.
    return !name.empty() && name.front() != '.' && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}
