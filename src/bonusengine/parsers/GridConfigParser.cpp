/*
 * Reads the layout of a round's boxes: the grid type, its sizes and scales, the reels or wheels,
 * and how boxes and assets are shuffled. Field methods check one value each and store it; lists
 * and nested sections are passed to parsers of their own. Since a file may give the fields in any
 * order, whatever depends on two fields, such as a matrix needing rows or a manual shuffle needing
 * its text, waits for validateParsedData, which sees the whole record. A type or strategy name
 * outside the tables breaks a rule while it is being read.
 */
#include "bonusengine/parsers/GridConfigParser.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"
#include "bonusengine/parsers/ManualShuffleParameters.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

namespace {

using GridType = BonusGameGridAssetsConfig::GridType;
using ShuffleStrategy = BonusGameGridAssetsConfig::ShuffleStrategy;

// A manual shuffle deals exactly the indices of its text, so the text must be one.
void requireManualParameters(ShuffleStrategy strategy, const std::string& parameters, const char* key) {
    if (strategy != ShuffleStrategy::MANUAL) {
        return;  // the other strategies never read their text
    }
    // Looks just at the form of the text, as in "2,0,1". Whether the list fits the number of slots
    // is a matter for the whole game's rules, since a grid does not know its round.
    CONFIG_RULE(readManualShuffleParameters(parameters).has_value(),
                "'" + std::string(key) + "' should be integers of 32 bits separated by commas for the 'manual' shuffle");
}

}  // namespace

// Registers the keys of all grid types together. A key that belongs to another type, such as
// "reels" in a matrix, is therefore still read and must be well formed, even though the rules for
// the chosen type do not ask for it.
GridConfigParser::GridConfigParser() {
    addFieldParser(kTypeKey, &GridConfigParser::parseType);
    addFieldParser("grid_scale", &GridConfigParser::parseGridScale);
    addFieldParser("content_scale", &GridConfigParser::parseContentScale);
    addFieldParser("rows", &GridConfigParser::parseRows);
    addFieldParser("cols", &GridConfigParser::parseCols);
    addFieldParser("grid_dims", &GridConfigParser::parseGridDims);
    addFieldParser("reels", &GridConfigParser::parseReels);
    addFieldParser("wheels", &GridConfigParser::parseWheels);
    addFieldParser("auto_pick", &GridConfigParser::parseAutoPick);
    addFieldParser("random_item", &GridConfigParser::parseRandomItem);
    addFieldParser("invert_rows", &GridConfigParser::parseInvertRows);
    addFieldParser("invert_cols", &GridConfigParser::parseInvertCols);
    addFieldParser("centralize", &GridConfigParser::parseCentralize);
    addFieldParser("shuffle_strategy", &GridConfigParser::parseBoxesShuffleStrategy);
    addFieldParser(kShuffleParametersKey, &GridConfigParser::parseBoxesShuffleParameters);
    addFieldParser("assets_shuffle_strategy", &GridConfigParser::parseAssetsShuffleStrategy);
    addFieldParser(kAssetsShuffleParametersKey, &GridConfigParser::parseAssetsShuffleParameters);
    addFieldParser(kBackgroundKey, &GridConfigParser::parseBackground);
    addFieldParser(kCommentKey, &GridConfigParser::parseComment);
}

// The rules tied to a type are written as "another type, or the need is met", so they hold
// trivially for other grids: "rows" of 0 breaks the rule for a matrix but not for a vertical
// wheel.
void GridConfigParser::validateParsedData(const BonusGameGridAssetsConfig& data) const {
    // About 0.00000012. Comparing with it and not with 0 refuses zero, negative scales and
    // positive ones too small to be of use, while 0.01 passes.
    constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
    CONFIG_RULE(data.m_type != GridType::NONE, "grid 'type' is not specified");
    CONFIG_RULE(data.m_contentScale > kEpsilon, "'content_scale' is too small");
    // Both sizes are needed: 3 rows with 0 columns fail, 1 by 1 is the smallest matrix.
    CONFIG_RULE(data.m_type != GridType::MATRIX || (data.m_nRows >= 1 && data.m_nCols >= 1),
                "'matrix' placing should have positive 'rows' and 'cols' defined");
    // parseGridDims already refuses an empty array, so this rule is there for a file that leaves
    // the key out. The reel and wheel rules below do the same for their lists.
    CONFIG_RULE(data.m_type != GridType::ROW_BASED_GRID || !data.m_gridDims.empty(),
                "'row_based_grid' placing should have 'grid_dims' specified");
    CONFIG_RULE(data.m_gridScale > kEpsilon, "'grid_scale' is too small (close to 0)");
    CONFIG_RULE(data.m_type != GridType::VERTICAL_WHEEL || !data.m_reelConfigs.empty(),
                "'vertical_wheel' grid hasn't any reel configured");
    // The circular wheel grid is built from the first wheel record.
    CONFIG_RULE(data.m_type != GridType::CIRCULAR_WHEEL || !data.m_wheelConfigs.empty(),
                "'circular_wheel' grid hasn't any wheel configured");
    // Checked here and not while reading, because the text may stand before its strategy in the
    // file. The key is passed along so that the message tells the boxes' text from the assets'
    // text.
    requireManualParameters(data.m_boxesShuffleStrategy, data.m_boxesShuffleParameters, kShuffleParametersKey);
    requireManualParameters(data.m_assetsShuffleStrategy, data.m_assetsShuffleParameters,
                            kAssetsShuffleParametersKey);
}

// Serves both the boxes' and the assets' strategy. The names must match exactly, including case:
// "norepeat" is known, "NoRepeat" and "no_repeat" are not.
GridConfigParser::ShuffleStrategy GridConfigParser::getShuffleStrategyByName(const std::string& name) {
    static const std::pair<const char*, ShuffleStrategy> kStrategies[] = {
        {"none", ShuffleStrategy::NONE},         {"reverse", ShuffleStrategy::REVERSE},
        {"random", ShuffleStrategy::RANDOM},     {"norepeat", ShuffleStrategy::NO_REPEAT},
        {"manual", ShuffleStrategy::MANUAL},
    };
    for (const auto& [text, strategy] : kStrategies) {
        // A std::string compared with a C string compares the characters, not the addresses.
        if (name == text) {
            return strategy;
        }
    }
    // Reached when no entry matched, so an unknown name stops the parsing and is not taken as
    // NONE.
    CONFIG_RULE(false, "'shuffle_strategy' is not detected");
    return ShuffleStrategy::NONE;  // not reached: a broken rule never returns
}

// Shared by reels and wheels, with the parser and record type as parameters. The records keep the
// order of the array, which matters because the circular wheel grid uses the first wheel. Being
// defined in this source file, the template can be instantiated just from code that sees this
// definition, such as the two callers below.
template <typename Parser, typename Record>
void GridConfigParser::appendRecords(const Value& value, std::string_view key, const Parser& parser,
                                     std::vector<Record>& list) {
    const std::string name(key);
    CONFIG_RULE(value.IsArray(), "'" + name + "' should ba an array");
    CONFIG_RULE(!value.Empty(), "'" + name + "' should ba non-empty array");
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        // The element's index goes into the key, so if the second reel is not an object the
        // message names "reels[1]". The record's own rules run inside parse, before it is added to
        // the list.
        list.push_back(parser.parse(readObject(value[i], elementKey(key, i))));
    }
}

// The table leaves out GridType::NONE: writing "none" as the type breaks the rule at the end,
// unlike for a shuffle strategy, where "none" is a valid choice. A new grid type needs an entry
// here and, if it depends on other fields, a rule in validateParsedData.
void GridConfigParser::parseType(const Value& value, Config& output) const {
    static const std::pair<const char*, GridType> kTypes[] = {
        {"matrix", GridType::MATRIX},
        {"row_based_grid", GridType::ROW_BASED_GRID},
        {"fixed_position", GridType::FIXED_POSITION},
        {"vertical_wheel", GridType::VERTICAL_WHEEL},
        {"circular_wheel", GridType::CIRCULAR_WHEEL},
        {"random_item", GridType::RANDOM_ITEM},
    };
    const std::string name = readString(value, kTypeKey);
    for (const auto& [text, type] : kTypes) {
        if (name == text) {
            output.m_type = type;
            // Leaves at the first match, so the failing rule after the loop is met just by unknown
            // names.
            return;
        }
    }
    CONFIG_RULE(false, "'type' is not detected");
}

void GridConfigParser::parseGridScale(const Value& value, Config& output) const {
    output.m_gridScale = readNumber(value, "grid_scale");
}

void GridConfigParser::parseContentScale(const Value& value, Config& output) const {
    output.m_contentScale = readNumber(value, "content_scale");
}

// Any 32-bit integer is stored; the demand for at least 1 applies to matrix grids and is made in
// validateParsedData, where the type is known.
void GridConfigParser::parseRows(const Value& value, Config& output) const { output.m_nRows = readInt(value, "rows"); }

void GridConfigParser::parseCols(const Value& value, Config& output) const { output.m_nCols = readInt(value, "cols"); }

// Takes one size per row and keeps them in file order. Empty rows are allowed as long as the grid
// has a box somewhere: [3, 0, 2] gives three rows and a sum of 5, while [0, 0] sums to 0 and
// breaks the last rule.
void GridConfigParser::parseGridDims(const Value& value, Config& output) const {
    CONFIG_RULE(value.IsArray() && !value.Empty(), "'rows_sizes' should be non-empty array");
    int64_t boxes = 0;  // 64 bits: row sizes near the 32-bit limit must not wrap into a valid sum
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        // Elements are checked one at a time, so a string in third place is reported as
        // "grid_dims[2]".
        const int32_t rowSize = readInt(value[i], elementKey("grid_dims", i));
        output.m_gridDims.push_back(rowSize);
        boxes += rowSize;
    }
    CONFIG_RULE(boxes >= 1, "'row_sizes' has no non-zero-sized row");
}

// An empty "reels" array breaks a rule even for grids that use no reels; such a grid should leave
// the key out.
void GridConfigParser::parseReels(const Value& value, Config& output) const {
    appendRecords(value, "reels", m_reelParser, output.m_reelConfigs);
}

void GridConfigParser::parseWheels(const Value& value, Config& output) const {
    appendRecords(value, "wheels", m_wheelParser, output.m_wheelConfigs);
}

// The nested parser returns a complete record, which replaces the one in the output; the type
// check before it keeps the message on this key.
void GridConfigParser::parseAutoPick(const Value& value, Config& output) const {
    output.m_autoPickConfig = m_autoPickParser.parse(readObject(value, "auto_pick"));
}

// "random_item" is also a value of "type". This key holds a settings object and does not select
// that grid type, nor does a rule here require one with the other.
void GridConfigParser::parseRandomItem(const Value& value, Config& output) const {
    output.m_randomItemConfig = m_randomItemParser.parse(readObject(value, "random_item"));
}

void GridConfigParser::parseInvertRows(const Value& value, Config& output) const {
    output.m_invertRows = readBool(value, "invert_rows");
}

void GridConfigParser::parseInvertCols(const Value& value, Config& output) const {
    output.m_invertCols = readBool(value, "invert_cols");
}

void GridConfigParser::parseCentralize(const Value& value, Config& output) const {
    output.m_centralize = readBool(value, "centralize");
}

// The type is checked before the name is looked up, so a number gives the "a string" message and
// an unknown word gives the lookup's message.
void GridConfigParser::parseBoxesShuffleStrategy(const Value& value, Config& output) const {
    output.m_boxesShuffleStrategy = getShuffleStrategyByName(readString(value, "shuffle_strategy"));
}

// Kept as raw text. It is not parsed here, since it has to be a list of integers for the manual
// strategy alone, and that strategy may not have been read yet.
void GridConfigParser::parseBoxesShuffleParameters(const Value& value, Config& output) const {
    output.m_boxesShuffleParameters = readString(value, kShuffleParametersKey);
}

void GridConfigParser::parseAssetsShuffleStrategy(const Value& value, Config& output) const {
    output.m_assetsShuffleStrategy = getShuffleStrategyByName(readString(value, "assets_shuffle_strategy"));
}

// Independent of the boxes' text: one shuffle can be manual while the other is random, and each
// text is checked against its own strategy.
void GridConfigParser::parseAssetsShuffleParameters(const Value& value, Config& output) const {
    output.m_assetsShuffleParameters = readString(value, kAssetsShuffleParametersKey);
}

// Optional for every grid type; a name that is given must still pass the asset name rule.
void GridConfigParser::parseBackground(const Value& value, Config& output) const {
    output.m_background = readAssetName(value, kBackgroundKey);
}

void GridConfigParser::parseComment(const Value& value, Config& output) const {
    output.m_comment = readString(value, kCommentKey);
}
