/*
 * Turns the JSON object of one box kind into its record. The constructor maps each key to a
 * method; plain fields go through the checked reads of ConfigValueReads, while reward displays go
 * through parseReward, which hands the nested object to a parser of its own. The reward readers
 * differ just in the key they name and the member of m_rewardsConfig they fill. Rules on the box
 * itself are applied to the record, apart from those a nested display must pass when it is read.
 */
#include "bonusengine/parsers/BoxConfigParser.h"

#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

// The key given here selects the reader. The same key inside a reader serves only to name the
// field in messages, so a key changed here must be changed there too, or a broken rule will point
// the content author to a field that is not in the file. A new reward kind needs an entry here, a
// reader and a member in the rewards record.
BoxConfigParser::BoxConfigParser() {
    addFieldParser(kCsbFileKey, &BoxConfigParser::parseCsbFile);
    addFieldParser(kBackgroundKey, &BoxConfigParser::parseBackground);
    addFieldParser("open_sfx", &BoxConfigParser::parseOpenSfx);
    addFieldParser("reveal_sfx", &BoxConfigParser::parseRevealSfx);
    addFieldParser("flash_sfx", &BoxConfigParser::parseFlashSfx);
    addFieldParser("highlight_sfx", &BoxConfigParser::parseHighlightSfx);
    addFieldParser("designed_rewards_count", &BoxConfigParser::parseDesignedRewardsCount);
    addFieldParser("coins_reward", &BoxConfigParser::parseCoinsRewardItemConfig);
    addFieldParser("gems_reward", &BoxConfigParser::parseGemsRewardItemConfig);
    addFieldParser("rubies_reward", &BoxConfigParser::parseRubiesRewardItemConfig);
    // Spelled as the published assets files spell them.
    addFieldParser("outcome_miltiplier_reward", &BoxConfigParser::parseOutcomeMultiplierRewardItemConfig);
    addFieldParser("next_round_outcome_miltiplier_reward",
                   &BoxConfigParser::parseNextRoundOutcomeMultiplierRewardItemConfig);
    addFieldParser("extra_picks_reward", &BoxConfigParser::parseExtraPicksRewardItemConfig);
    addFieldParser("next_round_picks_reward", &BoxConfigParser::parseNextRoundPicksRewardItemConfig);
    addFieldParser("jackpot_reward", &BoxConfigParser::parseJackpotRewardItemConfig);
    addFieldParser("completes_round", &BoxConfigParser::parseCompletesRoundItemConfig);
    addFieldParser("level_up", &BoxConfigParser::parseLevelUpItemConfig);
    addFieldParser("win_all", &BoxConfigParser::parseWinAllItemConfig);
    addFieldParser("free_spins_reward", &BoxConfigParser::parseFreeSpinsRewardItemConfig);
    addFieldParser("multiplier_reward", &BoxConfigParser::parseMultiplierRewardItemConfig);
    addFieldParser("xp_multiplier_reward", &BoxConfigParser::parseXPMultiplierRewardItemConfig);
    addFieldParser("game_mode_reward", &BoxConfigParser::parseGameModeRewardItemConfig);
    addFieldParser(kCommentKey, &BoxConfigParser::parseComment);
}

void BoxConfigParser::validateParsedData(const BonusGameBoxAssetsConfig& data) const {
    CONFIG_RULE(!data.m_csbFile.empty(), "'csb' name is not set in config");
    // Negative counts break this rule as well as 0, since readInt lets them through: 1 is the
    // smallest count that passes.
    CONFIG_RULE(data.m_designedRewardsCount > 0,
                "'designed_rewards_count' is 0. Box must be designed to support at least 1 reward");
}

// Shared by the reward readers. The type check comes first, so a null, a number or a string breaks
// a rule that names the key before the nested parser looks for members. The display's own rules
// are those of BoxRewardElementConfigParser, and the result is a new record that owes nothing to
// the display already held in the output.
BoxRewardElementConfig BoxConfigParser::parseReward(const Value& value, std::string_view key) const {
    return m_rewardElementParser.parse(readObject(value, key));
}

void BoxConfigParser::parseCsbFile(const Value& value, Config& output) const {
    output.m_csbFile = readAssetName(value, kCsbFileKey);
}

// No rule of the box asks for a background, so the key may be left out; when it is given, the name
// must pass the asset name check.
void BoxConfigParser::parseBackground(const Value& value, Config& output) const {
    output.m_background = readAssetName(value, kBackgroundKey);
}

// This sound and the three after it are optional in the same way: validateParsedData does not look
// at them.
void BoxConfigParser::parseOpenSfx(const Value& value, Config& output) const {
    output.m_openSfx = readAssetName(value, "open_sfx");
}

void BoxConfigParser::parseRevealSfx(const Value& value, Config& output) const {
    output.m_revealSfx = readAssetName(value, "reveal_sfx");
}

void BoxConfigParser::parseFlashSfx(const Value& value, Config& output) const {
    output.m_flashSfx = readAssetName(value, "flash_sfx");
}

void BoxConfigParser::parseHighlightSfx(const Value& value, Config& output) const {
    output.m_highlightSfx = readAssetName(value, "highlight_sfx");
}

// The type is checked here and the range later: 2.0 fails at once because it has a fraction part,
// while 0 is stored and then refused by validateParsedData.
void BoxConfigParser::parseDesignedRewardsCount(const Value& value, Config& output) const {
    output.m_designedRewardsCount = readInt(value, "designed_rewards_count");
}

// The assignment overwrites the default display completely. A "coins_reward" object with just a
// "background" does not borrow the default scene; it breaks the nested parser's rule that a scene
// must be named.
void BoxConfigParser::parseCoinsRewardItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_coinsReward = parseReward(value, "coins_reward");
}

void BoxConfigParser::parseGemsRewardItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_gemsReward = parseReward(value, "gems_reward");
}

void BoxConfigParser::parseRubiesRewardItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_rubiesReward = parseReward(value, "rubies_reward");
}

void BoxConfigParser::parseOutcomeMultiplierRewardItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_outcomeMultiplierReward = parseReward(value, "outcome_miltiplier_reward");
}

// Kept in a member apart from the outcome multiplier of the preceding reader, so a box kind can
// show the two with different scenes.
void BoxConfigParser::parseNextRoundOutcomeMultiplierRewardItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_nextRoundOutcomeMultiplierReward =
        parseReward(value, "next_round_outcome_miltiplier_reward");
}

void BoxConfigParser::parseExtraPicksRewardItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_extraPicksReward = parseReward(value, "extra_picks_reward");
}

void BoxConfigParser::parseNextRoundPicksRewardItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_nextRoundPicksReward = parseReward(value, "next_round_picks_reward");
}

void BoxConfigParser::parseJackpotRewardItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_jackpotReward = parseReward(value, "jackpot_reward");
}

// The key reads like a flag but holds a display object, as do "level_up" and "win_all": writing
// true here breaks the "an object" rule.
void BoxConfigParser::parseCompletesRoundItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_completesRound = parseReward(value, "completes_round");
}

void BoxConfigParser::parseLevelUpItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_levelUp = parseReward(value, "level_up");
}

void BoxConfigParser::parseWinAllItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_winAll = parseReward(value, "win_all");
}

void BoxConfigParser::parseFreeSpinsRewardItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_freeSpinsReward = parseReward(value, "free_spins_reward");
}

// One of several multiplier displays: "multiplier_reward", "xp_multiplier_reward" and the two
// outcome multipliers fill separate members, and giving one leaves the others as they were.
void BoxConfigParser::parseMultiplierRewardItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_multiplierReward = parseReward(value, "multiplier_reward");
}

void BoxConfigParser::parseXPMultiplierRewardItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_xpMultiplierReward = parseReward(value, "xp_multiplier_reward");
}

void BoxConfigParser::parseGameModeRewardItemConfig(const Value& value, Config& output) const {
    output.m_rewardsConfig.m_gameModeReward = parseReward(value, "game_mode_reward");
}

// Read as a plain string, not as an asset name, so free text is accepted here.
void BoxConfigParser::parseComment(const Value& value, Config& output) const {
    output.m_comment = readString(value, kCommentKey);
}
