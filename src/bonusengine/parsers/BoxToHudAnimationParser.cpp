/*
 * Reads the animation names, sound, duration and reward visibility used when a reward moves from a
 * box to the HUD. Each key has its own method, registered in the constructor, and the value is
 * checked as it is read. Nothing is checked across fields afterwards.
 */
#include "bonusengine/parsers/BoxToHudAnimationParser.h"

#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

BoxToHudAnimationParser::BoxToHudAnimationParser() {
    addFieldParser("fly_to_hud_animation", &BoxToHudAnimationParser::parseFlyAnimation);
    addFieldParser("hit_hud_animation", &BoxToHudAnimationParser::parseHitHudAnimation);
    addFieldParser("hit_reward_animation", &BoxToHudAnimationParser::parseHitRewardAnimation);
    addFieldParser("show_reward_on_fly", &BoxToHudAnimationParser::parseShowRewardOnFly);
    addFieldParser("movement_duration", &BoxToHudAnimationParser::parseMovementDuration);
    addFieldParser("fly_to_hud_sfx", &BoxToHudAnimationParser::parseFlyToHudSfx);
    addFieldParser(kCommentKey, &BoxToHudAnimationParser::parseComment);
}

// Empty because no field is required and none depends on another: an object without any of the
// keys is accepted. A rule that needs two fields, or that must notice a missing one, belongs here
// and not in a field method.
void BoxToHudAnimationParser::validateParsedData(const BoxToHudAnimationAssetsConfig&) const {}

void BoxToHudAnimationParser::parseFlyAnimation(const Value& value, Config& output) const {
    output.m_flyAnimation = readAssetName(value, "fly_to_hud_animation");
}

void BoxToHudAnimationParser::parseHitHudAnimation(const Value& value, Config& output) const {
    output.m_hitHudAnimation = readAssetName(value, "hit_hud_animation");
}

void BoxToHudAnimationParser::parseHitRewardAnimation(const Value& value, Config& output) const {
    output.m_hitRewardAnimation = readAssetName(value, "hit_reward_animation");
}

// Needs a JSON true or false; 1 or "true" breaks the rule and is not converted.
void BoxToHudAnimationParser::parseShowRewardOnFly(const Value& value, Config& output) const {
    output.m_showRewardOnFly = readBool(value, "show_reward_on_fly");
}

// Whole and fractional numbers are both accepted, so 1 and 0.5 can be written as they are.
void BoxToHudAnimationParser::parseMovementDuration(const Value& value, Config& output) const {
    output.m_movementDuration = readNumber(value, "movement_duration");
}

void BoxToHudAnimationParser::parseFlyToHudSfx(const Value& value, Config& output) const {
    output.m_flySfx = readAssetName(value, "fly_to_hud_sfx");
}

void BoxToHudAnimationParser::parseComment(const Value& value, Config& output) const {
    output.m_comment = readString(value, kCommentKey);
}
