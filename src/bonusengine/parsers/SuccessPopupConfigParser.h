/*
 * Declares the parser for the popup shown on success: one const method per JSON key, each writing
 * to the config passed in, and a final check over the whole config.
 */
#pragma once

#include "bonusengine/config/BonusGameSuccessPopupAssetsConfig.h"
#include "bonusengine/parsers/IConfigParser.h"

// Reads the assets file's "success_popup"; a popup given in the file must name its scene.
class SuccessPopupConfigParser : public IConfigParser<BonusGameSuccessPopupAssetsConfig> {
public:
    SuccessPopupConfigParser();

    // Holds the rule on the scene name, which no parse method can enforce when the key is absent.
    void validateParsedData(const BonusGameSuccessPopupAssetsConfig& data) const override;

private:
    using Value = rapidjson::Value;
    using Config = BonusGameSuccessPopupAssetsConfig;

    // The parse methods share one signature so that the constructor can register them all the same
    // way.
    void parseCsbFile(const Value& value, Config& output) const;
    void parseAppearSfx(const Value& value, Config& output) const;
    void parseShowAfterTransition(const Value& value, Config& output) const;
    void parseHideAfterDelay(const Value& value, Config& output) const;
    void parseComment(const Value& value, Config& output) const;
};
