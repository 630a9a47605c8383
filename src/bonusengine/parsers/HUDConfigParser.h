#pragma once

#include <string_view>

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/parsers/BonusGameDescriptionParser.h"
#include "bonusengine/parsers/BoxToHudAnimationParser.h"
#include "bonusengine/parsers/HUDHintPopupConfigParser.h"
#include "bonusengine/parsers/IConfigParser.h"
#include "bonusengine/parsers/PicksLeftSfxConfigParser.h"

// Reads one element of the assets file's "huds". Every nested object (a description, a reward
// flight, a hint popup) starts from its record's defaults and replaces the HUD's field as a
// whole; "picks_left_sfx" appends.
class HUDConfigParser : public IConfigParser<BonusGameHUDAssetsConfig> {
public:
    HUDConfigParser();

    void validateParsedData(const BonusGameHUDAssetsConfig& data) const override;

private:
    using Value = rapidjson::Value;
    using Config = BonusGameHUDAssetsConfig;

    void parseCsbFile(const Value& value, Config& output) const;
    void parsePlayerPicksDescription(const Value& value, Config& output) const;
    void parsePlayerMatchesDescription(const Value& value, Config& output) const;
    void parsePlayerPicksUntilRoundOverDescription(const Value& value, Config& output) const;
    void parseVerticalWheelSpinDescription(const Value& value, Config& output) const;
    void parseAutoPickDescription(const Value& value, Config& output) const;
    void parseCircularWheelSpinDescription(const Value& value, Config& output) const;
    void parseRandomNumberDescription(const Value& value, Config& output) const;
    void parsePicksAnimation(const Value& value, Config& output) const;
    void parseMultiplierAnimations(const Value& value, Config& output) const;
    void parseCoinsAnimation(const Value& value, Config& output) const;
    void parseTransitionMultiplierAnimation(const Value& value, Config& output) const;
    void parseFreeSpinsAnimation(const Value& value, Config& output) const;
    void parsePicksLeftSfx(const Value& value, Config& output) const;
    void parseHintPopup(const Value& value, Config& output) const;
    void parseInterSpinHintPopup(const Value& value, Config& output) const;
    void parseStartSpinHintPopup(const Value& value, Config& output) const;
    void parseComment(const Value& value, Config& output) const;

    BonusGameDescriptionAssetsConfig parseDescription(const Value& value, std::string_view key) const;
    BoxToHudAnimationAssetsConfig parseAnimation(const Value& value, std::string_view key) const;
    BonusGameHUDHintPopupConfig parsePopup(const Value& value, std::string_view key) const;

    BonusGameDescriptionParser m_descriptionParser;
    BoxToHudAnimationParser m_boxToHudAnimationParser;
    HUDHintPopupConfigParser m_hintPopupParser;
    PicksLeftSfxConfigParser m_picksLeftSfxParser;
};
