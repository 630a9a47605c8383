#pragma once

#include "bonusengine/config/BonusGameHUDHintPopupConfig.h"
#include "bonusengine/parsers/IConfigParser.h"

// Reads one hint popup of a HUD; a popup given in the file must name its scene.
class HUDHintPopupConfigParser : public IConfigParser<BonusGameHUDHintPopupConfig> {
public:
    HUDHintPopupConfigParser();

    void validateParsedData(const BonusGameHUDHintPopupConfig& data) const override;

private:
    using Value = rapidjson::Value;
    using Config = BonusGameHUDHintPopupConfig;

    void parseCsbFile(const Value& value, Config& output) const;
    void parseAppearSfx(const Value& value, Config& output) const;
    void parseAppearSfx2(const Value& value, Config& output) const;
    void parseComment(const Value& value, Config& output) const;
};
