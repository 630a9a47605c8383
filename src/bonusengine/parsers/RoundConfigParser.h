#pragma once

#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/parsers/GridConfigParser.h"
#include "bonusengine/parsers/IConfigParser.h"
#include "bonusengine/parsers/SymbolConfigParser.h"

// Reads one element of the assets file's "rounds". "symbols" and "boxes" append (a key given
// twice yields both arrays); "grid" replaces the default grid as a whole. A round's box counts
// are capped like the logic file's instances, so an untrusted bundle cannot ask for a huge grid;
// the rules that tie a round to the box kinds and HUDs belong to the whole file.
class RoundConfigParser : public IConfigParser<BonusGameRoundAssetsConfig> {
public:
    RoundConfigParser();

    void validateParsedData(const BonusGameRoundAssetsConfig& data) const override;

private:
    using Value = rapidjson::Value;
    using Config = BonusGameRoundAssetsConfig;

    void parseCsbFile(const Value& value, Config& output) const;
    void parseMatchCounter(const Value& value, Config& output) const;
    void parseSymbols(const Value& value, Config& output) const;
    void parseGrid(const Value& value, Config& output) const;
    void parseBoxes(const Value& value, Config& output) const;
    void parseBackground(const Value& value, Config& output) const;
    void parseHUDIndex(const Value& value, Config& output) const;
    void parseHUDAnimated(const Value& value, Config& output) const;
    void parseRoundOverCsb(const Value& value, Config& output) const;
    void parseCompletesRoundCsb(const Value& value, Config& output) const;
    void parseRoundOverSfx(const Value& value, Config& output) const;
    void parseComment(const Value& value, Config& output) const;
    void parseShowLevelUpReward(const Value& value, Config& output) const;
    void parseShowExtraPickReward(const Value& value, Config& output) const;
    void parseAppearAnimation(const Value& value, Config& output) const;
    void parseDisappearAnimation(const Value& value, Config& output) const;
    void parseAppearSfx(const Value& value, Config& output) const;
    void parseDisappearSfx(const Value& value, Config& output) const;
    void parseContentScale(const Value& value, Config& output) const;
    void parseEndDelay(const Value& value, Config& output) const;
    void parseBackgroundMusic(const Value& value, Config& output) const;
    void parseOverrideBgMusic(const Value& value, Config& output) const;

    GridConfigParser m_gridParser;
    SymbolConfigParser m_symbolParser;
};
