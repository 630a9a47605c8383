/*
 * Checks how a box kind's JSON becomes a BonusGameBoxAssetsConfig: which defaults fill the gaps,
 * which key reaches which field, and which inputs are refused. The reward displays are driven by
 * one table of member pointers, keys and default scenes, which the default test and the key test
 * both walk. A display added to the record therefore needs a row here, in its place in the
 * declaration order, or neither test looks at it.
 */
#include <string>

#include "AssetsTestSupport.h"
#include "bonusengine/parsers/BoxConfigParser.h"

namespace {

using Rewards = decltype(BonusGameBoxAssetsConfig::m_rewardsConfig);

// The fifteen reward displays in record order, with their keys and default scenes.
const struct RewardDisplay {
    // A pointer to member belongs to no particular box; it is applied with .* to the rewards of
    // whichever config a test has just parsed, so one table serves them all.
    BoxRewardElementConfig Rewards::*display;
    const char* key;
    const char* defaultScene;
} kRewardDisplays[] = {
    {&Rewards::m_rubiesReward, "rubies_reward", "nodeXp.csb"},
    {&Rewards::m_coinsReward, "coins_reward", "nodeCoins.csb"},
    {&Rewards::m_gemsReward, "gems_reward", "nodeGems.csb"},
    {&Rewards::m_extraPicksReward, "extra_picks_reward", "nodeExtraPicks.csb"},
    {&Rewards::m_nextRoundPicksReward, "next_round_picks_reward", "nodeNextRoundPicks.csb"},
    {&Rewards::m_outcomeMultiplierReward, "outcome_miltiplier_reward", "nodeOutcomeMultiplier.csb"},
    {&Rewards::m_nextRoundOutcomeMultiplierReward, "next_round_outcome_miltiplier_reward",
     "nodeNextRoundOutcomeMultiplier.csb"},
    {&Rewards::m_jackpotReward, "jackpot_reward", "nodeJackpot.csb"},
    {&Rewards::m_completesRound, "completes_round", "nodeCompletesRound.csb"},
    {&Rewards::m_levelUp, "level_up", "nodeLevelUp.csb"},
    {&Rewards::m_winAll, "win_all", "nodeWinAll.csb"},
    {&Rewards::m_freeSpinsReward, "free_spins_reward", "nodeFreeSpinCount.csb"},
    {&Rewards::m_multiplierReward, "multiplier_reward", "nodeMultiplier.csb"},
    {&Rewards::m_xpMultiplierReward, "xp_multiplier_reward", "nodeXPMultiplier.csb"},
    {&Rewards::m_gameModeReward, "game_mode_reward", "nodeGameMode.csb"},
};

// The scene is the one key given, because a box kind without it is refused; the other values
// checked below come from defaults.
TEST_F(BonusAssetsTest, ABoxKindWithOnlyItsSceneTakesEveryDefault) {
    const BonusGameBoxAssetsConfig box = BoxConfigParser().parseString(R"({"csb_file": "box.csb"})");
    const struct {
        // A reference into `box`, which outlives the table. Comparing a std::string with the
        // expected literal compares their characters, not their addresses.
        const std::string& field;
        const char* expected;
    } names[] = {
        {box.m_csbFile, "box.csb"},
        {box.m_background, ""},
        {box.m_touchPanelName, "touchPanel"},
        {box.m_idleAnimationName, "Idle"},
        {box.m_openAnimationName, "Open"},
        {box.m_highlightAnimationName, "Highlight"},
        {box.m_flashMatchedAnimationName, "FlashMatched"},
        {box.m_revealAnimationName, "Reveal"},
        {box.m_openSfx, ""},
        {box.m_highlightSfx, ""},
        {box.m_flashSfx, ""},
        {box.m_revealSfx, ""},
        {box.m_openRewardEventName, "OpenRewardEvent"},
        {box.m_rewardShownEventName, "RewardShownEvent"},
        {box.m_flashMatchedEventName, "FlashMatchedEvent"},
        {box.m_revealRewardEventName, "RevealRewardEvent"},
        {box.m_comment, ""},
    };
    for (const auto& n : names) {
        EXPECT_EQ(n.field, n.expected);
    }
    // The default leaves room for three rewards, in line with the limit of three rewards and
    // properties that the game rules put on one box.
    EXPECT_EQ(box.m_designedRewardsCount, 3);

    // The displays are declared in the record in the order of the table above.
    const BoxRewardElementConfig* previous = nullptr;
    for (const RewardDisplay& reward : kRewardDisplays) {
        SCOPED_TRACE(reward.key);
        const BoxRewardElementConfig& display = box.m_rewardsConfig.*reward.display;
        // The first display has no predecessor to compare with. After that, a member declared
        // later in the same record has the higher address, so rising addresses prove that table
        // and record agree on the order; swapping two members in the record breaks the comparison.
        if (previous != nullptr) {
            EXPECT_LT(previous, &display);
        }
        previous = &display;
        EXPECT_EQ(display.m_csbFile, reward.defaultScene);
        EXPECT_EQ(display.m_background, "");
        EXPECT_EQ(display.m_comment, "");
    }
}

// Parses one document per reward key and then looks at all the displays, so a key wired to the
// wrong field shows up twice: its own display keeps the default and another one loses it. One
// parser serves the whole loop, so values left over from an earlier document would be noticed as
// well.
TEST_F(BonusAssetsTest, EachRewardKeySetsOnlyItsOwnDisplay) {
    const BoxConfigParser parser;
    for (const RewardDisplay& given : kRewardDisplays) {
        SCOPED_TRACE(given.key);
        const BonusGameBoxAssetsConfig box = parser.parseString(
            std::string(R"({"csb_file": "box.csb", ")") + given.key +
            R"(": {"csb_file": "rewards/own.csb", "background": "own_bg.png", "comment": "mine"}})");
        for (const RewardDisplay& other : kRewardDisplays) {
            const BoxRewardElementConfig& display = box.m_rewardsConfig.*other.display;
            // Both loops walk the same array by reference, so equal addresses mean the same row.
            // Copying the rows in either loop would make this comparison false for every pair.
            if (&other == &given) {
                EXPECT_EQ(display.m_csbFile, "rewards/own.csb");
                EXPECT_EQ(display.m_background, "own_bg.png");
                EXPECT_EQ(display.m_comment, "mine");
            } else {
                EXPECT_EQ(display.m_csbFile, other.defaultScene) << other.key;
                EXPECT_EQ(display.m_background, "") << other.key;
            }
        }
    }
    // Only the spelling the files use is a key.
    expectRule(parser, R"({"csb_file": "box.csb", "next_round_outcome_multiplier_reward": {"csb_file": "m.csb"}})",
               "Cannot find appropriate parser for config's field");
}

// Each value checked differs from its default, such as a count of 1 against 3, so an ignored key
// can't pass. The four sound names differ from one another, which exposes two swapped fields.
TEST_F(BonusAssetsTest, EveryKeyOfABoxKindIsStored) {
    const BonusGameBoxAssetsConfig box = BoxConfigParser().parseString(R"({
        "csb_file": "box.csb", "background": "sector.png", "open_sfx": "open.ogg", "reveal_sfx": "reveal.ogg",
        "flash_sfx": "flash.ogg", "highlight_sfx": "highlight.ogg", "designed_rewards_count": 1,
        "comment": "a box"})");
    EXPECT_EQ(box.m_background, "sector.png");
    EXPECT_EQ(box.m_openSfx, "open.ogg");
    EXPECT_EQ(box.m_revealSfx, "reveal.ogg");
    EXPECT_EQ(box.m_flashSfx, "flash.ogg");
    EXPECT_EQ(box.m_highlightSfx, "highlight.ogg");
    EXPECT_EQ(box.m_designedRewardsCount, 1);
    EXPECT_EQ(box.m_comment, "a box");
}

// The rows also fix the order of the checks: with no scene and a count of 0, the scene rule is the
// one reported. An empty scene counts as a missing one, and for a reward display it is refused
// rather than replaced by the default. The count message is fixed text that says 0 for -2 and for
// the smallest 32-bit int too.
TEST_F(BonusAssetsTest, ABoxKindNeedsASceneAndAtLeastOneRewardSlot) {
    const BoxConfigParser parser;
    const std::string countRule = "'designed_rewards_count' is 0. Box must be designed to support at least 1 reward";
    const struct {
        const char* text;
        std::string message;  // empty: accepted
    } cases[] = {
        {R"({})", "'csb' name is not set in config"},
        {R"({"csb_file": "", "designed_rewards_count": 2})", "'csb' name is not set in config"},
        {R"({"designed_rewards_count": 0})", "'csb' name is not set in config"},
        {R"({"csb_file": "box.csb", "designed_rewards_count": 1})", ""},
        {R"({"csb_file": "box.csb", "designed_rewards_count": 0})", countRule},
        {R"({"csb_file": "box.csb", "designed_rewards_count": -2})", countRule},
        {R"({"csb_file": "box.csb", "designed_rewards_count": -2147483648})", countRule},
        {R"({"csb_file": "box.csb", "win_all": {"csb_file": ""}})", "CSB file should be specified"},
    };
    for (const auto& c : cases) {
        expectOutcome(parser, c.text, c.message);
    }
}

}  // namespace
