#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusengine/parsers/AutoPickConfigParser.h"
#include "bonusengine/parsers/IConfigParser.h"
#include "bonusengine/parsers/RandomItemConfigParser.h"
#include "bonusengine/parsers/ReelConfigParser.h"
#include "bonusengine/parsers/WheelConfigParser.h"

// Reads a round's "grid" object. Reels and wheels are appended in file order (a key given twice
// yields both arrays); the auto-pick and random-item objects replace their defaults as a whole.
// Beyond the kind's own sizes, a circular wheel must configure a wheel and a "manual" shuffle's
// parameter text must be a list of indices, so that neither fault waits until the grid is built.
class GridConfigParser : public IConfigParser<BonusGameGridAssetsConfig> {
public:
    using ShuffleStrategy = BonusGameGridAssetsConfig::ShuffleStrategy;

    GridConfigParser();

    void validateParsedData(const BonusGameGridAssetsConfig& data) const override;

    // "none", "reverse", "random", "norepeat" or "manual", exactly; any other text breaks a rule.
    static ShuffleStrategy getShuffleStrategyByName(const std::string& name);

private:
    using Value = rapidjson::Value;
    using Config = BonusGameGridAssetsConfig;

    void parseType(const Value& value, Config& output) const;
    void parseGridScale(const Value& value, Config& output) const;
    void parseContentScale(const Value& value, Config& output) const;
    void parseRows(const Value& value, Config& output) const;
    void parseCols(const Value& value, Config& output) const;
    void parseGridDims(const Value& value, Config& output) const;
    void parseReels(const Value& value, Config& output) const;
    void parseWheels(const Value& value, Config& output) const;
    void parseAutoPick(const Value& value, Config& output) const;
    void parseRandomItem(const Value& value, Config& output) const;
    void parseInvertRows(const Value& value, Config& output) const;
    void parseInvertCols(const Value& value, Config& output) const;
    void parseCentralize(const Value& value, Config& output) const;
    void parseBoxesShuffleStrategy(const Value& value, Config& output) const;
    void parseBoxesShuffleParameters(const Value& value, Config& output) const;
    void parseAssetsShuffleStrategy(const Value& value, Config& output) const;
    void parseAssetsShuffleParameters(const Value& value, Config& output) const;
    void parseBackground(const Value& value, Config& output) const;
    void parseComment(const Value& value, Config& output) const;

    // The elements of a "reels" or "wheels" array, each read by `parser`, appended to `list`.
    template <typename Parser, typename Record>
    static void appendRecords(const Value& value, std::string_view key, const Parser& parser, std::vector<Record>& list);

    ReelConfigParser m_reelParser;
    WheelConfigParser m_wheelParser;
    RandomItemConfigParser m_randomItemParser;
    AutoPickConfigParser m_autoPickParser;
};
