#include "bonusengine/parsers/HUDConfigParser.h"

#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

HUDConfigParser::HUDConfigParser() {
    addFieldParser(kCsbFileKey, &HUDConfigParser::parseCsbFile);
    addFieldParser("player_picks_description", &HUDConfigParser::parsePlayerPicksDescription);
    addFieldParser("player_matches_description", &HUDConfigParser::parsePlayerMatchesDescription);
    addFieldParser("player_picks_until_round_over_description",
                   &HUDConfigParser::parsePlayerPicksUntilRoundOverDescription);
    addFieldParser("vertical_wheel_spin_description", &HUDConfigParser::parseVerticalWheelSpinDescription);
    addFieldParser("auto_pick_description", &HUDConfigParser::parseAutoPickDescription);
    addFieldParser("circular_wheel_spin_description", &HUDConfigParser::parseCircularWheelSpinDescription);
    addFieldParser("random_number_description", &HUDConfigParser::parseRandomNumberDescription);
    addFieldParser("picks_animation", &HUDConfigParser::parsePicksAnimation);
    addFieldParser("multiplier_animation", &HUDConfigParser::parseMultiplierAnimations);
    addFieldParser("coins_animation", &HUDConfigParser::parseCoinsAnimation);
    addFieldParser("transition_multiplier_animation", &HUDConfigParser::parseTransitionMultiplierAnimation);
    addFieldParser("free_spins_animation", &HUDConfigParser::parseFreeSpinsAnimation);
    addFieldParser("picks_left_sfx", &HUDConfigParser::parsePicksLeftSfx);
    addFieldParser("hint_popup", &HUDConfigParser::parseHintPopup);
    addFieldParser("hint_popup_interSpin", &HUDConfigParser::parseInterSpinHintPopup);
    addFieldParser("hint_popup_startSpin", &HUDConfigParser::parseStartSpinHintPopup);
    addFieldParser(kCommentKey, &HUDConfigParser::parseComment);
}

void HUDConfigParser::validateParsedData(const BonusGameHUDAssetsConfig& data) const {
    CONFIG_RULE(!data.m_csbFile.empty(), "'csb_file' is not specified properly");
}

BonusGameDescriptionAssetsConfig HUDConfigParser::parseDescription(const Value& value, std::string_view key) const {
    return m_descriptionParser.parse(readObject(value, key));
}

BoxToHudAnimationAssetsConfig HUDConfigParser::parseAnimation(const Value& value, std::string_view key) const {
    return m_boxToHudAnimationParser.parse(readObject(value, key));
}

BonusGameHUDHintPopupConfig HUDConfigParser::parsePopup(const Value& value, std::string_view key) const {
    return m_hintPopupParser.parse(readObject(value, key));
}

void HUDConfigParser::parseCsbFile(const Value& value, Config& output) const {
    output.m_csbFile = readAssetName(value, kCsbFileKey);
}

void HUDConfigParser::parsePlayerPicksDescription(const Value& value, Config& output) const {
    output.m_playerPicksDescription = parseDescription(value, "player_picks_description");
}

void HUDConfigParser::parsePlayerMatchesDescription(const Value& value, Config& output) const {
    output.m_playerMatchesDescription = parseDescription(value, "player_matches_description");
}

void HUDConfigParser::parsePlayerPicksUntilRoundOverDescription(const Value& value, Config& output) const {
    output.m_playerPicksUntilRoundOverDescription =
        parseDescription(value, "player_picks_until_round_over_description");
}

void HUDConfigParser::parseVerticalWheelSpinDescription(const Value& value, Config& output) const {
    output.m_verticalWheelSpinDescription = parseDescription(value, "vertical_wheel_spin_description");
}

void HUDConfigParser::parseAutoPickDescription(const Value& value, Config& output) const {
    output.m_autoPickDescription = parseDescription(value, "auto_pick_description");
}

void HUDConfigParser::parseCircularWheelSpinDescription(const Value& value, Config& output) const {
    output.m_circularWheelSpinDescription = parseDescription(value, "circular_wheel_spin_description");
}

void HUDConfigParser::parseRandomNumberDescription(const Value& value, Config& output) const {
    output.m_randomNumberDescription = parseDescription(value, "random_number_description");
}

void HUDConfigParser::parsePicksAnimation(const Value& value, Config& output) const {
    output.m_picksAnimation = parseAnimation(value, "picks_animation");
}

void HUDConfigParser::parseMultiplierAnimations(const Value& value, Config& output) const {
    output.m_multiplierAnimation = parseAnimation(value, "multiplier_animation");
}

void HUDConfigParser::parseCoinsAnimation(const Value& value, Config& output) const {
    output.m_coinsAnimation = parseAnimation(value, "coins_animation");
}

void HUDConfigParser::parseTransitionMultiplierAnimation(const Value& value, Config& output) const {
    output.m_transitionMultiplierAnimation = parseAnimation(value, "transition_multiplier_animation");
}

void HUDConfigParser::parseFreeSpinsAnimation(const Value& value, Config& output) const {
    output.m_freeSpinsAnimation = parseAnimation(value, "free_spins_animation");
}

void HUDConfigParser::parsePicksLeftSfx(const Value& value, Config& output) const {
    CONFIG_RULE(value.IsArray(), "picks should be an array");
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        output.m_picksLeftSfx.push_back(
            m_picksLeftSfxParser.parse(readObject(value[i], elementKey("picks_left_sfx", i))));
    }
}

void HUDConfigParser::parseHintPopup(const Value& value, Config& output) const {
    output.m_hintPopup = parsePopup(value, "hint_popup");
}

void HUDConfigParser::parseInterSpinHintPopup(const Value& value, Config& output) const {
    output.m_interSpinHintPopup = parsePopup(value, "hint_popup_interSpin");
}

void HUDConfigParser::parseStartSpinHintPopup(const Value& value, Config& output) const {
    output.m_startSpinHintPopup = parsePopup(value, "hint_popup_startSpin");
}

void HUDConfigParser::parseComment(const Value& value, Config& output) const {
    output.m_comment = readString(value, kCommentKey);
}
