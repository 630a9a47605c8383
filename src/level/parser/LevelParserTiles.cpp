// Tiles, their pay tables and the checks over the finished tile sets.

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numeric>

#include "level/extraflags/ClassicNudgExtraFlag.h"
#include "level/parser/ContentLimits.h"
#include "level/properties/EmptySpaceAboveAndBelowProperty.h"
#include "level/extraflags/ExpandingExtraFlag.h"
#include "level/extraflags/ExpandingSingleExtraFlag.h"
#include "level/modes/GameMode.h"
#include "level/parser/LevelJsonKeys.h"
#include "level/parser/LevelParser.h"
#include "level/extraflags/MegaExtraFlag.h"
#include "level/parser/SettingsJson.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "level/extraflags/StackedSingleExtraFlag.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "spin/algorithms/IWinlineAlgorithm.h"
#include "spin/algorithms/PreciseAlgorithm.h"
#include "spin/algorithms/ScatterAlgorithm.h"
#include "spin/rules/WinRuleByCountPerGrid.h"
#include "spin/rules/WinRuleByCountPerWinline.h"
#include "spin/rules/WinRulePrecise.h"

using settings_json::arrayValue;
using settings_json::findMember;
using settings_json::intValue;
using settings_json::requireAtMost;
using settings_json::requireInt;
using settings_json::requireMember;
using settings_json::requireString;
using settings_json::stringOf;
using settings_json::stringValue;
using namespace level_json_keys;

namespace {

// Builds one tile set per game mode from the document's tile list, giving the tiles their reel
// weights, pay rules, flags and marks for the best paying tiles. parseTilesData drives it: for a
// mode where a tile has weight, it appends a SlotTile and fills it step by step, with later steps
// reading what earlier ones stored. Group rules and best-tile indexes are carried from tile to
// tile in two maps local to that call. Mode names, row counts, win lines, group pay tables and
// mode properties must be in place first. Some rules are checked as tiles are added, the rest over
// the finished sets.
constexpr const char* kNegativeProbabilityMessage = "Tile probability should be greater than zero.";

// A weight as a float. Negative weights break the rule; weights beyond the float range would not
// survive the conversion, and no reel needs them.
float readWeight(const rapidjson::Value& value) {
    SETTINGS_RULE(value.IsNumber(), "JSON: a tile probability should be a number");
    const double weight = value.GetDouble();
    SETTINGS_RULE(weight >= 0.0, kNegativeProbabilityMessage);
    SETTINGS_RULE(weight <= std::numeric_limits<float>::max(), "Tile probability is too large for a weight");
    // A tiny positive weight such as 1e-60 becomes 0.0f in this conversion and from then on counts
    // as no weight.
    return static_cast<float>(weight);
}

// An absent "Jackpot" means the row pays none; writing 0 for that is a mistake in the file.
int readJackpot(const rapidjson::Value& rowJson) {
    const rapidjson::Value* jackpot = findMember(rowJson, kJackpotKey);
    if (jackpot == nullptr) {
        return 0;
    }
    const int value = intValue(*jackpot, kJackpotKey);
    // Only 0 is refused here. A negative value is returned as it is and reaches checkPayingRow
    // with the rest of the row.
    SETTINGS_RULE(value != 0, "Jackpot can not be 0");
    return value;
}

// Names the algorithms a win group may use. Other types, Scatter and Precise among them, give
// false and are refused by setGroupPayTableForTile.
bool isGroupAlgorithm(AlgorithmType type) {
    return type == AlgorithmType::LeftToRight || type == AlgorithmType::RightToLeft ||
           type == AlgorithmType::NonConsecutiveWinLine;
}

bool hasHeight(const std::vector<int>& heights, int height) {
    return std::find(heights.begin(), heights.end(), height) != heights.end();
}

// Tells whether a tile can take up a single row. A tile with neither stacked flag counts as one
// row high, heights {1, 3} pass and {2, 3} don't. If both flags are set, the stacked one decides,
// because its branch returns first.
bool canBeOneRowHigh(const SlotTile& tile) {
    const ExtraflagsContainer& flags = tile.extraFlags;
    if (flags.stackedExtraFlag) {
        return hasHeight(flags.stackedExtraFlag->heights, 1);
    }
    if (flags.stackedSingleExtraFlag) {
        return hasHeight(flags.stackedSingleExtraFlag->heights, 1);
    }
    return true;
}

// Gives 0 for an empty table, since max_element would return the end iterator there and it can't
// be dereferenced. It is a template because precise and by-count rows are different types that
// share a reward field.
template <typename Rows>
int highestRewardOf(const Rows& rows) {
    if (rows.empty()) {
        return 0;
    }
    return std::max_element(rows.begin(), rows.end(), [](const auto& lhs, const auto& rhs) {
               return lhs.reward < rhs.reward;
           })->reward;
}

}  // namespace

// Loops over the document's tiles on the outside and over the game modes on the inside, so one
// document entry can become several SlotTile objects, each with its own weights, flags and index
// in its mode's set.
void LevelParser::parseTilesData(const rapidjson::Document& jsonDoc) {
    const rapidjson::Value& tilesJson = arrayValue(requireMember(jsonDoc, kTilesKey), kTilesKey);
    requireAtMost(tilesJson.Size(), content_limits::kMaxTiles, "Tiles count");
    const std::string& defaultName = GameMode::getDefaultGameModeName();

    // Rules built for a win group are shared by its tiles in every game mode; marks are set once
    // all tiles are known. Both live for this parse only.
    GroupRules groupRules;
    // Holds indexes into the tile sets, not pointers, because a set may move its elements when the
    // next tile is added.
    BestTiles bestTiles;

    // Every game mode gets an entry, so a mode without tiles reads as "no nudge tile" instead
    // of being missing.
    for (const std::string& gameModeName : m_gameModeNames) {
        m_levelData.isAnyNudgeTileDefinedInLevel[gameModeName] = false;
    }

    for (const rapidjson::Value& tileJson : tilesJson.GetArray()) {
        const std::string name = requireString(tileJson, kNameKey);
        const int id = requireInt(tileJson, kItemKeyKey);
        // Below 0 is how an unresolved tile reference reads.
        SETTINGS_RULE(id >= 0, "ItemKey " + std::to_string(id) + " of tile \"" + name + "\" should not be negative");
        const rapidjson::Value* winGroupJson = findMember(tileJson, kWinGroupKey);
        const std::string winGroup = winGroupJson != nullptr ? stringValue(*winGroupJson, kWinGroupKey) : "";
        // Stored before the weights are read, so a tile that appears in no mode still has its id
        // here. A later entry with the same name replaces the earlier id.
        m_tileNameToTileId[name] = id;

        const rapidjson::Value& probabilityJson = requireMember(tileJson, kProbabilityKey);
        SETTINGS_RULE(probabilityJson.IsObject(), "JSON: Probability should be an object");
        for (const auto& member : probabilityJson.GetObject()) {
            // Without this check a misspelled mode name would go unnoticed, and the mode that was
            // meant would quietly take the default weights.
            SETTINGS_RULE(isGameModeName(stringOf(member.name)),
                          "GameMode name doesn't exist in gameModeToString container");
        }

        for (const std::string& gameModeName : m_gameModeNames) {
            // A mode without its own entry uses the default mode's, which is therefore required as
            // soon as one mode is left out. The borrowed value must still fit: an array of five
            // weights breaks the size rule for a mode with three reels, while a single number fits
            // any reel count.
            const std::string& key = probabilityJson.HasMember(gameModeName) ? gameModeName : defaultName;
            const size_t reelCount = m_levelData.rowCountsPerReel.at(gameModeName)->size();
            std::vector<float> probabilities(reelCount, 0.0f);
            parseProbability(requireMember(probabilityJson, key), probabilities, reelCount);
            // Weights can't be negative, so the sum is 0 only if the tile is missing from all
            // reels. Weights {0, 0, 2} give 2 and the tile is kept.
            const double sum = std::accumulate(probabilities.begin(), probabilities.end(), 0.0);
            if (!(sum > 0.0)) {
                continue;  // the tile never appears in this game mode
            }

            // operator[] creates the set when the first tile with weight arrives, so a mode that
            // no tile appears in gets no entry. Later at() lookups and loops over the tiles map
            // depend on this.
            std::vector<SlotTile>& tileSet = m_levelData.tiles[gameModeName];
            // Runs before emplace_back, as the new tile would otherwise match itself. Uniqueness
            // holds within a mode: two entries may share an id or name if they never have weight
            // in the same mode.
            SETTINGS_RULE(std::none_of(tileSet.begin(), tileSet.end(),
                                     [&](const SlotTile& other) { return other.id == id || other.name == name; }),
                          "Tiles in tileset should be unique");

            // The reference points into the vector, so nothing may be added to tileSet while the
            // steps below still use it.
            SlotTile& tile = tileSet.emplace_back();
            tile.id = id;
            tile.name = name;
            tile.winGroup = winGroup;
            tile.probabilities = std::move(probabilities);
            tile.isMostHighValueSymbol.assign(reelCount, false);

            // Pay tables first: the flag rules look at whether the tile pays.
            setPayTableForTile(tile, tileJson, gameModeName);
            // Has to follow setPayTableForTile, which assigns highestReward outright; the group
            // step only raises it, and in the reverse order the group's value would be lost.
            if (!tile.winGroup.empty()) {
                setGroupPayTableForTile(tile, tileJson, groupRules);
            }
            setExtraFlagsForTile(tile, gameModeName, tileJson);
            // Expects highestReward to be final and the tile to be the last of its set, whose
            // index it takes from the set's size.
            setMostHighValueSymbolsIndexes(tile, gameModeName, tileSet, bestTiles);

            if (tile.extraFlags.classicNudgExtraFlag) {
                m_levelData.isAnyNudgeTileDefinedInLevel[gameModeName] = true;
            }
            validateGameModeExtraFlags(tile, gameModeName);
            // Looks at the whole set again after each added tile, so a second sticky tile is
            // refused as soon as its flags are read.
            assertStickyDataIntegrity(tileSet, gameModeName);
        }
    }

    for (const auto& [gameModeName, reels] : bestTiles) {
        std::vector<SlotTile>& tileSet = m_levelData.tiles.at(gameModeName);
        for (const auto& [reel, tileIndexes] : reels) {
            for (size_t index : tileIndexes) {
                // The stored indexes are still right because tiles were only ever appended to the
                // sets.
                tileSet.at(index).isMostHighValueSymbol.at(reel) = true;
            }
        }
    }

    // Left to the end because it judges complete sets: a reel that has no weight after the first
    // tile may get some from the last.
    validateTilesData(tilesJson);
}

// Fills one weight per reel. A single number goes to all reels, so 2 on three reels gives {2, 2,
// 2}, while an array such as [0, 1, 3] is taken reel by reel. The caller must pass a vector
// already holding reelCount zeros, because the entries are written by index and a plain 0 leaves
// them untouched.
void LevelParser::parseProbability(const rapidjson::Value& value, std::vector<float>& probabilities,
                                   size_t reelCount) const {
    if (value.IsNumber()) {
        const float weight = readWeight(value);
        if (weight > 0.0f) {
            std::fill(probabilities.begin(), probabilities.end(), weight);
        }
        return;
    }
    SETTINGS_RULE(value.IsArray(), "JSON: a tile probability should be a number or an array of numbers");
    SETTINGS_RULE(value.Size() == reelCount, "Probability per reel should be defined same as reel number");
    for (rapidjson::SizeType reel = 0; reel < value.Size(); ++reel) {
        probabilities[reel] = readWeight(value[reel]);
    }
}

// Builds the tile's own pay rule. Without a PayTable the rule and the highest reward stay as they
// were, and the algorithm isn't read here. The algorithm decides both the shape of the rows and
// the rule: Precise rows name a reel and a row, the others a count.
void LevelParser::setPayTableForTile(SlotTile& tile, const rapidjson::Value& tileJson,
                                     const std::string& gameModeName) const {
    const rapidjson::Value* payTableJson = findMember(tileJson, kPayTableKey);
    if (payTableJson == nullptr) {
        return;
    }
    // The returned value is dropped: the call is made for its check, ahead of the loops that read
    // the value as an array.
    arrayValue(*payTableJson, kPayTableKey);
    const std::string owner = "tile \"" + tile.name + "\"";
    const AlgorithmType type = stringToAlgorithmType(requireString(tileJson, kAlgorithmKey));

    if (type == AlgorithmType::Precise) {
        // Positions pay independently of each other, so the rows keep the document's order.
        PayTablePrecise rows;
        for (const rapidjson::Value& rowJson : payTableJson->GetArray()) {
            // Valid for this round of the loop only, since the next emplace_back may move the
            // rows.
            PayTableRowPrecise& row = rows.emplace_back();
            row.reel = requireInt(rowJson, kReelKey);
            row.row = requireInt(rowJson, kRowKey);
            row.reward = requireInt(rowJson, kRewardKey);
            row.jackpot = readJackpot(rowJson);
            // The grid is that of the current mode, so a table used by modes of different sizes is
            // tested against each of them.
            checkPrecisePlace("PayTable of " + owner + " in game mode \"" + gameModeName + "\"", row.reel, row.row,
                              *m_levelData.rowCountsPerReel.at(gameModeName));
            // Precise rows have no count, hence the null pointer where by-count rows pass theirs.
            checkPayingRow(owner, nullptr, row.reward, row.jackpot);
        }
        auto algorithm = std::make_unique<PreciseAlgorithm>();
        // After release() this method no longer frees the algorithm; the rule is given the bare
        // pointer.
        tile.winrule = std::make_shared<WinRulePrecise>(rows, algorithm.release());
        tile.highestReward = highestRewardOf(rows);
        return;
    }

    // Rows with counts 3, 5 and 4 end up as 5, 4, 3, so a match of 4 passes over the first row and
    // takes the second. Left as 3, 5, 4 it would stop at the row for 3. The sort is stable, so of
    // two rows with the same count the one written first is met first.
    PayTableByCount rows;
    for (const rapidjson::Value& rowJson : payTableJson->GetArray()) {
        PayTableRowByCount& row = rows.emplace_back();
        row.count = requireInt(rowJson, kCountKey);
        row.reward = requireInt(rowJson, kRewardKey);
        row.jackpot = readJackpot(rowJson);
        checkPayingRow(owner, &row.count, row.reward, row.jackpot);
    }
    // The rule pays the first row whose count the match reaches: largest counts first.
    std::stable_sort(rows.begin(), rows.end());
    if (type == AlgorithmType::Scatter) {
        auto algorithm = std::make_unique<ScatterAlgorithm>();
        tile.winrule = std::make_shared<WinRuleByCountPerGrid>(rows, algorithm.release(), false);
    } else {
        std::unique_ptr<IWinlineAlgorithm> algorithm(getWinlineAlgorithmByType(type));
        // The last argument is false for a tile's own rule and true for the rule of a win group.
        tile.winrule = std::make_shared<WinRuleByCountPerWinline>(rows, algorithm.release(), false);
    }
    tile.highestReward = highestRewardOf(rows);
}

// Attaches the rule of the tile's win group. The first tile of a group to get here builds the rule
// and stores it under the group's name; later ones take a shared pointer to the same object,
// whichever game mode they are in.
void LevelParser::setGroupPayTableForTile(SlotTile& tile, const rapidjson::Value& tileJson,
                                          GroupRules& groupRules) const {
    if (tile.winGroup.empty()) {
        return;
    }
    // A grouped tile needs an algorithm even when it has no pay table of its own.
    const AlgorithmType type = stringToAlgorithmType(requireString(tileJson, kAlgorithmKey));
    SETTINGS_RULE(isGroupAlgorithm(type), "Group wins are not implemented for Precise algorithm");

    std::shared_ptr<IWinRule> rule;
    auto known = groupRules.find(tile.winGroup);
    if (known != groupRules.end()) {
        rule = known->second;
    } else {
        // The group's rows are looked up only when the rule is built, as tiles that follow find
        // the finished rule in groupRules.
        auto groupRows = m_levelData.winGroupsPaytables.find(tile.winGroup);
        SETTINGS_RULE(groupRows != m_levelData.winGroupsPaytables.end(),
                      "Win group paytable is not defined for a slot tile with a win group");
        // The level keeps the group's rows as written; the rule, like a tile's own one, pays the
        // first row whose count the match reaches and so needs the largest counts first.
        PayTableByCount rows = groupRows->second;
        std::stable_sort(rows.begin(), rows.end());
        std::unique_ptr<IWinlineAlgorithm> algorithm(getWinlineAlgorithmByType(type));
        rule = std::make_shared<WinRuleByCountPerWinline>(rows, algorithm.release(), true);
        groupRules.emplace(tile.winGroup, rule);
    }

    // A tile whose own table tops out at 50 in a group that pays up to 200 is ranked with 200. If
    // its own table is the better one, that value stays.
    tile.highestReward = std::max(tile.highestReward, rule->getHighestRewardInPayTable());
    // Moves only the local pointer; groupRules keeps its own share for the next tile of the group.
    tile.groupWinrule = std::move(rule);
}

// Keeps, for each reel, the indexes of the tiles with the highest reward so far. Rewards 50, 80
// and 80 at indexes 0, 1 and 2 on one reel take the set from {0} to {1} and then to {1, 2}. The
// tile passed in must be the last one of tileSet.
void LevelParser::setMostHighValueSymbolsIndexes(const SlotTile& tile, const std::string& gameModeName,
                                                 const std::vector<SlotTile>& tileSet, BestTiles& bestTiles) const {
    SETTINGS_RULE(!tileSet.empty(), "Number of tiles should not be 0");
    const size_t index = tileSet.size() - 1;
    if (tile.highestReward <= 0) {
        return;  // a tile that pays nothing is never the most valuable one
    }
    for (size_t reel = 0; reel < tile.probabilities.size(); ++reel) {
        // A tile without weight on this reel can't land there, so it neither takes the place of
        // the best tile nor joins it.
        if (!(tile.probabilities[reel] > 0.0f)) {
            continue;
        }
        // operator[] makes an empty set for a reel seen for the first time, and the empty case
        // below fills it without reading a reward.
        std::set<size_t>& best = bestTiles[gameModeName][reel];
        if (best.empty()) {
            best = {index};
            continue;
        }
        // Every listed tile has the same reward, so comparing with one of them is enough.
        const int bestReward = tileSet.at(*best.begin()).highestReward;
        if (tile.highestReward > bestReward) {
            best = {index};
        } else if (tile.highestReward == bestReward) {
            best.insert(index);
        }
    }
}

// Checks one tile's flags against the properties of its game mode and, for a nudge tile, against
// the mode's win lines and row counts as well. It has to run after the flags are set.
void LevelParser::validateGameModeExtraFlags(const SlotTile& tile, const std::string& gameModeName) const {
    const ExtraflagsContainer& flags = tile.extraFlags;
    const GameModePropertyContainer& properties = m_levelData.gameModeNameToGameModeProperties.at(gameModeName);

    // Only the presence of the property counts, not its value: level files rely on a false
    // value still keeping these tiles out and still admitting nudge tiles.
    if (properties.hasProperty(GameModeProperty::Type::EmptySpaceAboveAndBelow)) {
        SETTINGS_RULE(!flags.expandingExtraFlag, "No Expanding if EmptySpaceAboveAndBelow is set");
        SETTINGS_RULE(!flags.expandingSingleExtraFlag, "No ExpandingSingle if EmptySpaceAboveAndBelow is set");
        SETTINGS_RULE(!flags.stackedExtraFlag, "No Stacked if EmptySpaceAboveAndBelow is set");
        SETTINGS_RULE(!flags.stackedSingleExtraFlag, "No StackedSingle if EmptySpaceAboveAndBelow is set");
        SETTINGS_RULE(!flags.megaExtraFlag, "No Mega if EmptySpaceAboveAndBelow is set");
    } else {
        SETTINGS_RULE(!flags.classicNudgExtraFlag,
                      "ClassicNudgExtraFlag can be set only when EmptySpaceAboveAndBelow is set");
    }

    // A nudge tile that gets past this point is in a mode that has the property, since the branch
    // above refused it otherwise. That is why the property's value can be read below without a
    // null test.
    if (!flags.classicNudgExtraFlag) {
        return;
    }
    // The spin adds the rows a nudge moves into only when the empty space is switched on.
    SETTINGS_RULE(properties.getProperty<EmptySpaceAboveAndBelowProperty>(GameModeProperty::Type::EmptySpaceAboveAndBelow)
                      ->getValue(),
                  "ClassicNudge tile \"" + tile.name + "\" in game mode \"" + gameModeName +
                      "\" needs \"EmptySpaceAboveAndBelow\": true");
    // A nudge moves its reel onto the one straight middle line; without a line there is nothing
    // to nudge onto.
    const Winlines& lines = *m_levelData.winlines.at(gameModeName);
    SETTINGS_RULE(!lines.empty(),
                  "ClassicNudgExtraFlag needs one win line through the middle of the grid; game mode \"" +
                                    gameModeName + "\" has none");
    // Together with the check for an empty list this leaves exactly one line, which front() relies
    // on.
    SETTINGS_RULE(lines.size() == 1, "Only one winline can be defined if ClassicNudgExtraFlag configured");
    const Winline& line = lines.front();
    const Row& rows = *m_levelData.rowCountsPerReel.at(gameModeName);
    for (size_t reel = 0; reel < line.size() && reel < rows.size(); ++reel) {
        // With 3 rows the line must be on row 1, as 2 * 1 + 1 = 3, and with 5 rows on row 2. An
        // even row count has no middle row, so 4 rows are refused whatever the line is. The
        // widening keeps a large row number from overflowing when doubled.
        SETTINGS_RULE(2 * static_cast<long long>(line[reel]) + 1 == rows[reel],
                      "Win line should be defined straight line and in the middle of grid if ClassicNudgExtraFlag "
                      "configured.");
    }
}

// Checks the sticky settings of a set against the mode's grid: the number of sticky tiles, the
// step of their direction, the listed start positions and the count of random ones.
void LevelParser::assertStickyDataIntegrity(const std::vector<SlotTile>& tileSet, const std::string& gameModeName) const {
    const auto stickyCount = std::count_if(tileSet.begin(), tileSet.end(),
                                           [](const SlotTile& tile) { return tile.extraFlags.stickyExtraFlag != nullptr; });
    SETTINGS_RULE(stickyCount <= 1, "Only one tile can be configured as a sticky.");

    const Row& rows = *m_levelData.rowCountsPerReel.at(gameModeName);
    for (const SlotTile& tile : tileSet) {
        // Called for ordinary tiles too; the helper answers false for a tile without a sticky
        // flag.
        SETTINGS_RULE(!isStickyTileDirectionOutOfLimits(tile, rows),
                      "Sticky tile Direction Reel or Row by absolute value cannot be "
                      "larger than reel or row count minus the tile size for the certain game mode.");
        const std::shared_ptr<StickyExtraFlag>& sticky = tile.extraFlags.stickyExtraFlag;
        if (!sticky || !sticky->startData.isConfigured) {
            continue;
        }
        for (const TilePosition& position : sticky->startData.tilePositions) {
            // Positions are never negative, so their absolute values are the values themselves.
            const bool inside = !rows.empty() && position.row < rows.front() &&
                                static_cast<size_t>(position.reel) < rows.size();
            // With 3 rows on the first reel and 5 reels, row 2 and reel 4 are the last ones
            // accepted, because positions count from 0.
            SETTINGS_RULE(inside, "Sticky tile Start Reel or Row by absolute value cannot be "
                                "larger than reel or row count for the certain game mode.");
        }
        // Random places are drawn among the places of the grid that no listed position takes.
        const std::set<TilePosition> listed(sticky->startData.tilePositions.begin(),
                                            sticky->startData.tilePositions.end());
        // Five reels of 3 rows have 15 places; with 2 listed positions 13 are free, so a random
        // count of 13 passes and 14 doesn't. A position listed twice takes up one place, as the
        // set holds it once.
        const long long freePlaces = std::accumulate(rows.begin(), rows.end(), 0LL) - static_cast<long long>(listed.size());
        SETTINGS_RULE(sticky->startData.randomCount <= freePlaces,
                      "Sticky Start RandomCount " + std::to_string(sticky->startData.randomCount) + " of tile \"" +
                          tile.name + "\" is above the " + std::to_string(freePlaces) +
                          " places of game mode \"" + gameModeName + "\" that no listed position takes");
    }
}

// Tells whether a fixed direction would carry the tile too far for the grid. A random direction
// has no fixed step to measure and passes. Steps are compared by size, so -2 and 2 are treated
// alike.
bool LevelParser::isStickyTileDirectionOutOfLimits(const SlotTile& tile, const Row& rowsPerReel) {
    const std::shared_ptr<StickyExtraFlag>& sticky = tile.extraFlags.stickyExtraFlag;
    if (!sticky || !sticky->directionData.isConfigured || sticky->directionData.isRandom) {
        return false;
    }
    // Settles the empty grid before front() is called, which needs at least one element.
    if (rowsPerReel.empty()) {
        return true;
    }
    const std::vector<int> heights = tile.extraFlags.getHeights();
    // A tile without listed heights counts as one row high; otherwise the tallest height is used,
    // so the step must fit even then.
    const long long maxHeight = heights.empty() ? 1 : *std::max_element(heights.begin(), heights.end());
    // In 64 bits: steps come straight from the document and may be as large as an int gets.
    const long long rowStep = std::llabs(static_cast<long long>(sticky->directionData.row));
    // Widened before the absolute value is taken, because the smallest int has no positive
    // counterpart in 32 bits.
    const long long reelStep = std::llabs(static_cast<long long>(sticky->directionData.reel));
    // On 5 reels of 3 rows a one-row tile may step 2 rows, since 3 < 1 + 2 is false, but not 3,
    // since 3 < 1 + 3 is true. A tile two rows high may step only 1. A reel step of 4 passes and 5
    // doesn't.
    return rowsPerReel.front() < maxHeight + rowStep || reelStep >= static_cast<long long>(rowsPerReel.size());
}

// Holds the rules that need whole tile sets, then compares the algorithms within the win groups.
// Modes without tiles have no set and are passed over.
void LevelParser::validateTilesData(const rapidjson::Value& tilesJson) const {
    for (const auto& [gameModeName, tileSet] : m_levelData.tiles) {
        const Row& rows = *m_levelData.rowCountsPerReel.at(gameModeName);
        for (size_t reel = 0; reel < rows.size(); ++reel) {
            // Tiles with weights {1, 0} and {2, 0} give reel 0 a sum of 3 and reel 1 a sum of 0,
            // so the level is refused: no tile could be drawn for reel 1.
            double sum = 0.0;
            for (const SlotTile& tile : tileSet) {
                sum += tile.probabilities.at(reel);
            }
            SETTINGS_RULE(sum > 0.0, "At least one tile should have probability > 0 in a reel.");
        }

        // The parameter is auto so that it takes both the lambdas below and the plain function
        // canBeOneRowHigh.
        const auto has = [&tileSet](auto predicate) { return std::any_of(tileSet.begin(), tileSet.end(), predicate); };
        const bool anyExpanding = has([](const SlotTile& tile) {
            return tile.extraFlags.expandingExtraFlag || tile.extraFlags.expandingSingleExtraFlag;
        });
        const bool anyNudge = has([](const SlotTile& tile) { return tile.extraFlags.classicNudgExtraFlag != nullptr; });
        SETTINGS_RULE(!(anyExpanding && anyNudge), "Cannot define Nudge and Expanding tiles in the same GameMode");

        const bool anyMystery = has([](const SlotTile& tile) { return tile.extraFlags.isMystery; });
        const bool anyReplacer = has([](const SlotTile& tile) { return tile.isValidMysteryReplacer(); });
        // Reads as "a mystery tile requires a replacer": a set without mystery tiles passes
        // whether or not it has one.
        SETTINGS_RULE(!anyMystery || anyReplacer,
                      "At least one tile should be valid mystery replacer in a greed if there is a mystery tile");

        SETTINGS_RULE(has(canBeOneRowHigh), "At least one tile should be one row height");
    }

    // One shared rule per group is built with the first tile's algorithm, so the others must agree.
    std::map<std::string, std::string> groupAlgorithms;
    // Walks the document and not the tile sets, so a tile that has no weight in any mode is held
    // to the rule too.
    for (const rapidjson::Value& tileJson : tilesJson.GetArray()) {
        const rapidjson::Value* winGroupJson = findMember(tileJson, kWinGroupKey);
        // A group name of zero length means no group, just as a missing one does; parseTilesData
        // turns both into an empty winGroup.
        if (winGroupJson == nullptr || winGroupJson->GetStringLength() == 0) {
            continue;
        }
        const std::string algorithm = requireString(tileJson, kAlgorithmKey);
        // emplace leaves an existing entry alone and returns it with first set to false. The first
        // tile of a group records its algorithm, and later ones are compared with that record, not
        // with their neighbour.
        auto [entry, first] = groupAlgorithms.emplace(stringOf(*winGroupJson), algorithm);
        SETTINGS_RULE(first || entry->second == algorithm, "Tiles in a group should all have the same algorithm");
    }
}
