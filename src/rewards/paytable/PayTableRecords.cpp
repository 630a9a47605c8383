/*
 * Turns the parsed level file and pay-table file into the plain records that the pay table shows.
 * Three builders run in turn, for symbols, pay lines and how-to-play rows, each adding to the same
 * PayTableRecords. Required members are read through helpers that carry a MemberPath; a bad one
 * throws BadMember, which build catches and turns into an error text and no result. Grid entries
 * that do not fit are milder: they are noted in `misfits` and the build goes on.
 */
#include "rewards/paytable/PayTableRecords.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <utility>

#include "rewards/paytable/PayTableJsonKeys.h"

namespace keys = pay_table_json_keys;

namespace {

constexpr const char* kLevelFileName = "LevelConfig.json";
constexpr const char* kPayTableFileName = "PayTable.json";

// A member the pay table needs is missing or of another shape: the whole build stops, with the
// file and the member's path for the log.
struct BadMember {
    std::string text;
};

// The path of a member inside one file, as the error names it: "Tiles"[2]."Probability".
class MemberPath {
public:
    MemberPath(const char* file, std::string path) : m_file(file), m_path(std::move(path)) {}
    // Returns a longer path and leaves this one unchanged, so a parent path can be reused for
    // several members. The dot is left out at the root: "Tiles" first, then "Tiles"."Description".
    MemberPath operator/(const std::string& member) const {
        return MemberPath(m_file, m_path + (m_path.empty() ? "" : ".") + "\"" + member + "\"");
    }
    MemberPath operator[](size_t index) const { return MemberPath(m_file, m_path + "[" + std::to_string(index) + "]"); }
    // Never returns, so the require helpers can use the value straight after their check without
    // another test.
    [[noreturn]] void fail(const char* shape) const {
        throw BadMember{std::string(m_file) + " member " + m_path + " is missing or not " + shape};
    }

private:
    // Not copied, so the name must outlive the path; the paths here use the two file name
    // constants.
    const char* m_file;
    std::string m_path;
};

// Takes a pointer so that a missing member, found as null, and one of the wrong shape end in the
// same error. The result refers into the parsed file and copies nothing.
const engine::ValueMap& requireMap(const engine::Value* value, const MemberPath& path) {
    if (value == nullptr || !value->isMap()) {
        path.fail("a map");
    }
    return value->asValueMap();
}

const engine::ValueVector& requireList(const engine::Value* value, const MemberPath& path) {
    if (value == nullptr || !value->isVector()) {
        path.fail("a list");
    }
    return value->asValueVector();
}

// Null means the name is absent. The pointer stays good only while the map is alive and unchanged.
const engine::Value* member(const engine::ValueMap& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

// Scalars read as 0, "" or false when they are missing.
int intMember(const engine::ValueMap& map, const std::string& name) {
    const engine::Value* value = member(map, name);
    return value != nullptr ? value->asInt() : 0;
}

std::string stringMember(const engine::ValueMap& map, const std::string& name) {
    const engine::Value* value = member(map, name);
    return value != nullptr ? value->asString() : std::string();
}

const engine::ValueMap& requireMapMember(const engine::ValueMap& map, const std::string& name, const MemberPath& at) {
    return requireMap(member(map, name), at / name);
}

const engine::ValueVector& requireListMember(const engine::ValueMap& map, const std::string& name,
                                             const MemberPath& at) {
    return requireList(member(map, name), at / name);
}

// One entry that is not a number fails the whole list, and the error names the list.
// requireStringList, in contrast, names the entry by its index.
std::vector<int> requireIntList(const engine::Value& value, const MemberPath& path) {
    std::vector<int> numbers;
    for (const engine::Value& entry : requireList(&value, path)) {
        if (!entry.isNumber()) {
            path.fail("a list of integers");
        }
        numbers.push_back(entry.asInt());
    }
    return numbers;
}

std::string requireString(const engine::Value* value, const MemberPath& path) {
    if (value == nullptr || !value->isString()) {
        path.fail("a text");
    }
    return value->asString();
}

std::vector<std::string> requireStringList(const engine::Value* value, const MemberPath& path) {
    std::vector<std::string> texts;
    const engine::ValueVector& list = requireList(value, path);
    for (size_t i = 0; i < list.size(); ++i) {
        texts.push_back(requireString(&list[i], path[i]));
    }
    return texts;
}

// Stable, so entries with equal counts keep their order from the file.
void sortByCountHighestFirst(std::vector<SymbolData::CountedValue>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SymbolData::CountedValue& a, const SymbolData::CountedValue& b) { return a.first > b.first; });
}

// The level's own files name a trigger's modes "CurrentMode"; the pay table's older name is
// read when a file has it.
const engine::ValueVector& triggerModes(const engine::ValueMap& trigger, const MemberPath& at) {
    if (member(trigger, keys::kCurrentGameModeKey) != nullptr) {
        return requireListMember(trigger, keys::kCurrentGameModeKey, at);
    }
    return requireListMember(trigger, keys::kCurrentModeKey, at);
}

// Symbol name -> (trigger, its index in the file). The first trigger that lists any mode is
// taken; after it only triggers that list "Default" are, each replacing the one before.
std::map<std::string, std::pair<const engine::ValueMap*, size_t>> selectTriggers(const engine::ValueMap& levelConfig) {
    // The returned pointers lead into `levelConfig`, which must stay unchanged while they are
    // used. The index is kept so that readTrigger can name the trigger in an error.
    const MemberPath root(kLevelFileName, "");
    const MemberPath triggersPath = root / keys::kTriggersKey;
    const engine::ValueVector& triggers = requireListMember(levelConfig, keys::kTriggersKey, root);
    std::map<std::string, std::pair<const engine::ValueMap*, size_t>> selected;
    for (size_t i = 0; i < triggers.size(); ++i) {
        const engine::ValueMap& trigger = requireMap(&triggers[i], triggersPath[i]);
        const std::string tile = requireString(member(trigger, keys::kTileKey), triggersPath[i] / keys::kTileKey);
        const engine::ValueVector& modes = triggerModes(trigger, triggersPath[i]);
        for (const engine::Value& mode : modes) {
            // Example: A lists "Bonus", B lists "Bonus" and C lists "Default". A is taken because
            // nothing is selected yet, B is passed over and C is taken. A later "Default" trigger
            // for C's tile would replace C.
            if (selected.empty() || mode.asString() == keys::kDefaultKey) {
                selected[tile] = {&trigger, i};
            }
        }
    }
    return selected;
}

// Adds up the weights of all modes, each given as one number or as a list. A "Default" of [10, 0,
// 5] and another mode of 3 give 18. An empty list adds nothing.
double probabilitySum(const engine::ValueMap& tile, const MemberPath& at) {
    const MemberPath path = at / keys::kProbabilityKey;
    double sum = 0;
    for (const auto& [mode, weights] : requireMapMember(tile, keys::kProbabilityKey, at)) {
        if (weights.isNumber()) {
            sum += weights.asDouble();
            continue;
        }
        for (const engine::Value& weight : requireList(&weights, path / mode)) {
            if (!weight.isNumber()) {
                (path / mode).fail("a number or a list of numbers");
            }
            sum += weight.asDouble();
        }
    }
    return sum;
}

// Forms the frame name from the item key, then checks that the frame exists. Key 7 gives
// "7_item.png"; stacked with heights [1, 2, 3] it gives "7_item_3.png", from the last height. A
// stacked flag without heights keeps the plain name.
std::string pictureName(const engine::ValueMap& tile, const engine::Value& stacked, bool ruby, bool tapTile,
                        const MemberPath& at, const PayTableRecords::FrameCheck& hasFrame) {
    const int itemKey = intMember(tile, keys::kItemKeyKey);
    std::string name = std::to_string(itemKey) + "_item.png";
    if (!stacked.isNull()) {
        const engine::ValueMap& stackedMap = requireMap(&stacked, at / keys::kExtraFlagsKey / keys::kStackedFlag);
        if (const engine::Value* heights = member(stackedMap, keys::kHeightKey)) {
            const std::vector<int> list =
                requireIntList(*heights, at / keys::kExtraFlagsKey / keys::kStackedFlag / keys::kHeightKey);
            name = list.empty() ? std::string()
                                : std::to_string(itemKey) + "_item_" + std::to_string(list.back()) + ".png";
        }
    }
    // An unset `hasFrame` counts as no frame, so a caller that passes none gets the general
    // pictures.
    if (!name.empty() && hasFrame && hasFrame(name)) {
        return name;
    }
    // The tap-tile picture is used only when the symbol is not a ruby as well, although the
    // tap-tile type overrides the ruby type in buildSymbols.
    return tapTile && !ruby ? "Tap_Tile.png" : "Gem_big.png";
}

// Adds the trigger's free spins to the symbol and sets its type. Every rule must be a map with an
// action map, even when its free spins are not counted.
void readTrigger(const engine::ValueMap& trigger, size_t index, SymbolData& symbol) {
    const MemberPath at = MemberPath(kLevelFileName, "") / keys::kTriggersKey;
    const std::string transition = stringMember(trigger, keys::kTransitionTypeKey);
    const std::string algorithm = stringMember(trigger, keys::kAlgorithmKey);
    // A missing algorithm reads as "" and so passes as not precise, while a missing transition
    // does not match and turns the counting off.
    const bool countsFreeSpins =
        transition == keys::kDirectFreeSpinPopupTransition && algorithm != keys::kPreciseAlgorithm;
    const engine::ValueVector& rules = requireListMember(trigger, keys::kRuleKey, at[index]);
    for (size_t r = 0; r < rules.size(); ++r) {
        const MemberPath rulePath = at[index] / keys::kRuleKey;
        const engine::ValueMap& rule = requireMap(&rules[r], rulePath[r]);
        const engine::ValueMap& actions = requireMapMember(rule, keys::kActionPropertiesKey, rulePath[r]);
        const int freeSpins = intMember(actions, keys::kFreeSpinCountKey);
        // A rule with count 3 and 10 free spins adds the pair (3, 10); a rule without free spins
        // adds no line.
        if (countsFreeSpins && freeSpins != 0) {
            symbol.freeSpins.emplace_back(intMember(rule, keys::kCountKey), freeSpins);
        }
        // Set anew by each rule, so the last rule in the list decides. With no rules the type is
        // left as it was.
        symbol.type = member(actions, keys::kBonusGameKey) != nullptr ? PayTableSymbolType::BonusTrigger
                                                                      : PayTableSymbolType::PlainTrigger;
    }
}

// A symbol that the pay-table file does not mention has an empty description, which is no error.
// An entry that is there but is not a map stops the build.
std::string description(const engine::ValueMap& payTable, const std::string& name) {
    const MemberPath root(kPayTableFileName, "");
    const engine::ValueMap& tiles = requireMapMember(payTable, keys::kTilesKey, root);
    const engine::Value* entry = member(tiles, name);
    if (entry == nullptr) {
        return std::string();
    }
    return stringMember(requireMap(entry, root / keys::kTilesKey / name), keys::kDescriptionKey);
}

// Reads each tile into one SymbolData and files it under paying symbols, special symbols, both or
// neither. Sorting waits until all the tiles are in.
void buildSymbols(const engine::ValueMap& levelConfig, const engine::ValueMap& payTable, float rewardMultiplier,
                  const PayTableRecords::FrameCheck& hasFrame, PayTableRecords& records) {
    const auto triggers = selectTriggers(levelConfig);
    const MemberPath root(kLevelFileName, "");
    const engine::ValueVector& tiles = requireListMember(levelConfig, keys::kTilesKey, root);
    // The result is not needed here: the call makes a missing "Tiles" map an error even when no
    // tile gets as far as its description.
    requireMapMember(payTable, keys::kTilesKey, MemberPath(kPayTableFileName, ""));
    for (size_t i = 0; i < tiles.size(); ++i) {
        const MemberPath at = (root / keys::kTilesKey)[i];
        const engine::ValueMap& tile = requireMap(&tiles[i], at);
        // A symbol without weight in any mode never lands, so it is not explained.
        if (std::fabs(probabilitySum(tile, at)) <= FLT_EPSILON) {
            continue;
        }
        SymbolData symbol;
        symbol.name = stringMember(tile, keys::kNameKey);
        if (const engine::Value* flags = member(tile, keys::kExtraFlagsKey)) {
            symbol.hasExtraFlags = true;
            // Checked for each mode because getExtraFlag, called just below, reads the sections as
            // maps without testing them.
            for (const auto& [mode, section] : requireMap(flags, at / keys::kExtraFlagsKey)) {
                requireMap(&section, at / keys::kExtraFlagsKey / mode);
            }
        }
        const bool ruby = PayTableRecords::getExtraFlag(tile, keys::kRubyFlag).asBool();
        const bool tapTile = PayTableRecords::getExtraFlag(tile, keys::kTapTileFlag).asBool();
        const engine::Value meters = PayTableRecords::getExtraFlag(tile, keys::kAffectedMetersFlag);
        // Only a list with at least one entry marks the symbol; an empty list counts as no flag.
        const bool meter = meters.isVector() && !meters.asValueVector().empty();
        symbol.imageName =
            pictureName(tile, PayTableRecords::getExtraFlag(tile, keys::kStackedFlag), ruby, tapTile, at, hasFrame);
        // The trigger is read before the flags are applied, so a flag may replace the type it
        // sets. The order of the tests below gives the rank: meter, then tap tile, then ruby, then
        // trigger. Free spins read from the trigger stay in either case.
        auto trigger = triggers.find(symbol.name);
        if (trigger != triggers.end()) {
            readTrigger(*trigger->second.first, trigger->second.second, symbol);
        }
        if (ruby) {
            symbol.type = PayTableSymbolType::Ruby;
        }
        if (tapTile) {
            symbol.type = PayTableSymbolType::TapTile;
        }
        if (meter) {
            symbol.type = PayTableSymbolType::MeterAffected;
        }
        symbol.description = description(payTable, symbol.name);
        if (const engine::Value* payouts = member(tile, keys::kPayTableKey)) {
            const engine::ValueVector& list = requireList(payouts, at / keys::kPayTableKey);
            for (size_t p = 0; p < list.size(); ++p) {
                const engine::ValueMap& payout = requireMap(&list[p], (at / keys::kPayTableKey)[p]);
                // The shown payout is for the smallest bet step: the reward times the level's
                // multiplier, whole coins, times ten.
                const float reward = static_cast<float>(intMember(payout, keys::kRewardKey)) * rewardMultiplier;
                // The fraction is cut before the factor of ten: a reward of 25 at a multiplier of
                // 0.5 is 12.5, then 12, shown as 120 and not 125.
                symbol.payouts.emplace_back(intMember(payout, keys::kCountKey), static_cast<int>(reward) * 10);
            }
        }
        sortByCountHighestFirst(symbol.freeSpins);
        sortByCountHighestFirst(symbol.payouts);
        // A symbol can go into both lists. It is copied here first because the second list takes
        // it by move, after which its contents can no longer be relied on.
        if (!symbol.payouts.empty()) {
            records.payingSymbols.push_back(symbol);
        }
        if (!symbol.description.empty() || !symbol.freeSpins.empty()) {
            records.specialSymbols.push_back(std::move(symbol));
        }
    }
    // Both sorts are stable, so symbols that compare equal stay in the order of the level file.
    std::stable_sort(records.specialSymbols.begin(), records.specialSymbols.end());
    std::stable_sort(records.payingSymbols.begin(), records.payingSymbols.end(),
                     &SymbolData::comesFirstAmongPayingSymbols);
}

// A grid of `columns` × `rows` cells with the given row marked in each column; a negative
// entry marks nothing. False when an entry points outside the grid or the entries do not
// match the columns (those cells are left out).
bool markGrid(const std::vector<int>& entries, size_t columns, int rows, PayTableGrid& grid) {
    // A negative row count becomes 0 before the conversion to an unsigned size, which would
    // otherwise be huge. The grid is rebuilt completely, so nothing from an earlier use remains.
    grid.assign(columns, std::vector<bool>(static_cast<size_t>(std::max(rows, 0)), false));
    bool fits = entries.size() == columns;
    // With 3 columns and 3 rows, the entries [1, -1, 3] mark row 1 of the first column and nothing
    // in the second. The 3 lies below the last row, so it is left out and the result is false.
    for (size_t column = 0; column < std::min(columns, entries.size()); ++column) {
        const int row = entries[column];
        if (row >= rows) {
            fits = false;
        } else if (row >= 0) {
            grid[column][static_cast<size_t>(row)] = true;
        }
    }
    return fits;
}

// Takes the grid's size from the "Default" row counts, then reads the level's lines and the
// pay-table file's examples into grids of that size.
void buildPayLines(const engine::ValueMap& levelConfig, const engine::ValueMap& payTable, PayTableRecords& records) {
    const MemberPath levelRoot(kLevelFileName, "");
    const MemberPath rowsPath = levelRoot / keys::kRowCountsPerReelKey / keys::kDefaultKey;
    const engine::ValueMap& rowCounts = requireMapMember(levelConfig, keys::kRowCountsPerReelKey, levelRoot);
    const engine::Value* defaultRows = member(rowCounts, keys::kDefaultKey);
    if (defaultRows == nullptr) {
        rowsPath.fail("a non-empty list of integers");
    }
    const std::vector<int> rowsPerReel = requireIntList(*defaultRows, rowsPath);
    // Must come before front() below, which needs at least one entry.
    if (rowsPerReel.empty()) {
        rowsPath.fail("a non-empty list of integers");
    }
    // Every reel is drawn with the first reel's rows.
    const int rows = rowsPerReel.front();
    // One entry per reel, so [3, 3, 3, 3, 3] means five reels with three rows.
    const size_t reels = rowsPerReel.size();

    const MemberPath linesPath = levelRoot / keys::kWinlinesKey / keys::kDefaultKey;
    const engine::ValueMap& winlines = requireMapMember(levelConfig, keys::kWinlinesKey, levelRoot);
    const engine::ValueVector& lines = requireListMember(winlines, keys::kDefaultKey, levelRoot / keys::kWinlinesKey);
    for (size_t i = 0; i < lines.size(); ++i) {
        PayTableGrid grid;
        if (!markGrid(requireIntList(lines[i], linesPath[i]), reels, rows, grid)) {
            records.misfits.push_back("pay line " + std::to_string(i + 1) + " does not fit the grid of " +
                                      std::to_string(reels) + " reels and " + std::to_string(rows) + " rows");
        }
        // Stored even when it does not fit, so a line's place in the list, and with it the number
        // drawn on the page, still matches the level file.
        records.payLineData.winLines.push_back(std::move(grid));
    }

    const MemberPath payRoot(kPayTableFileName, "");
    const engine::ValueMap& rules = requireMapMember(payTable, keys::kRulesKey, payRoot);
    const MemberPath rulesPath = payRoot / keys::kRulesKey;
    // The winning key comes first, which gives `examples` its promised order without a sort.
    for (const auto& [key, winning] : {std::pair{keys::kWinningCombinationKey, true},
                                       std::pair{keys::kLosingCombinationKey, false}}) {
        const engine::ValueMap& combinations = requireMapMember(rules, key, rulesPath);
        const engine::ValueVector& examples = requireListMember(combinations, keys::kDefaultKey, rulesPath / key);
        for (size_t i = 0; i < examples.size(); ++i) {
            const std::vector<int> entries = requireIntList(examples[i], (rulesPath / key / keys::kDefaultKey)[i]);
            // An example has a column per entry, but never more columns than the machine has reels.
            PayTableGrid grid;
            // Three entries on five reels make a grid of three columns that fits. Seven entries
            // are cut to five columns; the count then differs from the columns, so the example is
            // noted as a misfit.
            if (!markGrid(entries, std::min(entries.size(), reels), rows, grid)) {
                records.misfits.push_back(std::string(winning ? "winning" : "losing") + " example " +
                                          std::to_string(i + 1) + " does not fit the grid of " +
                                          std::to_string(reels) + " reels and " + std::to_string(rows) + " rows");
            }
            records.payLineData.examples.push_back({winning, std::move(grid)});
        }
    }
    records.payLineData.description = stringMember(rules, keys::kDescriptionKey);
}

// Reads one of two forms. The newer list wins whenever it is present, even if empty, and the older
// member is then neither read nor required.
void buildHowToPlay(const engine::ValueMap& payTable, PayTableRecords& records) {
    const MemberPath root(kPayTableFileName, "");
    if (const engine::Value* rows = member(payTable, keys::kHowToPlayNewKey)) {
        const engine::ValueVector& list = requireList(rows, root / keys::kHowToPlayNewKey);
        for (size_t i = 0; i < list.size(); ++i) {
            const MemberPath at = (root / keys::kHowToPlayNewKey)[i];
            const engine::ValueMap& row = requireMap(&list[i], at);
            records.howToPlayRows.push_back({requireString(member(row, keys::kHeadingKey), at / keys::kHeadingKey),
                                             requireStringList(member(row, keys::kContentKey), at / keys::kContentKey)});
        }
        return;
    }
    const engine::ValueMap& howToPlay = requireMapMember(payTable, keys::kHowToPlayKey, root);
    for (const std::string& bullet : requireStringList(member(howToPlay, keys::kBulletsTextKey),
                                                       root / keys::kHowToPlayKey / keys::kBulletsTextKey)) {
        // The older form has no headings, so each bullet becomes a row of its own with an empty
        // heading and a single line.
        records.howToPlayRows.push_back({std::string(), {bullet}});
    }
}

}  // namespace

// Gives either complete records or none: on a bad member the partly filled records are dropped and
// `error` names the first one met. `error` is left untouched on success, so test the returned
// optional and not the text. Misfits do not make the build fail.
std::optional<PayTableRecords> PayTableRecords::build(const engine::ValueMap& levelConfig,
                                                      const engine::ValueMap& payTable, float rewardMultiplier,
                                                      const FrameCheck& hasFrame, std::string& error) {
    PayTableRecords records;
    try {
        buildSymbols(levelConfig, payTable, rewardMultiplier, hasFrame, records);
        buildPayLines(levelConfig, payTable, records);
        buildHowToPlay(payTable, records);
    } catch (const BadMember& bad) {
        error = bad.text;
        return std::nullopt;
    }
    return records;
}

// Looks for a flag across the modes of a tile and returns the first value that is not null, as a
// copy. A null value means that no mode has it. Each mode's section must already be known to be a
// map, as buildSymbols checks beforehand.
engine::Value PayTableRecords::getExtraFlag(const engine::ValueMap& tile, const std::string& flagName) {
    const engine::Value* flags = member(tile, keys::kExtraFlagsKey);
    if (flags == nullptr || !flags->isMap()) {
        return engine::Value();
    }
    std::vector<const std::string*> modes;
    for (const auto& entry : flags->asValueMap()) {
        modes.push_back(&entry.first);
    }
    // "Default" goes first and the other modes follow by name, so the answer does not depend on
    // the order in which the map yields its keys.
    std::sort(modes.begin(), modes.end(), [](const std::string* a, const std::string* b) {
        if ((*a == keys::kDefaultKey) != (*b == keys::kDefaultKey)) {
            return *a == keys::kDefaultKey;
        }
        return *a < *b;
    });
    for (const std::string* mode : modes) {
        const engine::Value* value = member(flags->asValueMap().at(*mode).asValueMap(), flagName);
        // A value of false also ends the search: when "Default" says false, a true in another mode
        // is not looked at.
        if (value != nullptr && !value->isNull()) {
            return *value;
        }
    }
    return engine::Value();
}
