/*
 * Pins what RoundConfigParser makes of a round object: the defaults of absent keys, the values
 * stored from given ones, the order in which repeated lists append, and the message of a broken
 * rule. Accepting tests parse a text and compare the fields of the returned config, while refusing
 * tests hand the text and its expected message to the fixture's expectRule or expectOutcome. Many
 * texts come from round(), which supplies the scene so that a case can isolate some other rule.
 */
#include <string>

#include "AssetsTestSupport.h"
#include "bonusengine/parsers/RoundConfigParser.h"

namespace {

using GridType = BonusGameGridAssetsConfig::GridType;

// The text names no key, so each case that expects it adds a single unknown key to an otherwise
// accepted round. Otherwise it would not be clear which key was refused.
constexpr const char* kUnknownKey = "Cannot find appropriate parser for config's field";

// A round object with a scene and the members `rest`.
std::string round(const std::string& rest) { return R"({"csb_file": "round.csb", )" + rest + "}"; }

// One box count is the least that passes beside the scene, since both an absent and an empty list
// are refused further down. Whatever else this config holds must therefore come from the defaults.
TEST_F(BonusAssetsTest, ARoundWithOnlyItsSceneAndBoxesTakesEveryDefault) {
    const BonusGameRoundAssetsConfig config = RoundConfigParser().parseString(round(R"("boxes": [1])"));
    EXPECT_EQ(config.m_csbFile, "round.csb");
    EXPECT_EQ(config.m_boxesPerIndex, (std::vector<int32_t>{1}));
    EXPECT_EQ(config.m_background, "");
    EXPECT_EQ(config.m_appearAnimationName, "Appear");
    EXPECT_EQ(config.m_disappearAnimationName, "Disappear");
    EXPECT_EQ(config.m_idleAnimationName, "Idle");
    EXPECT_EQ(config.m_endRoundEventName, "EndRound");
    EXPECT_EQ(config.m_appearSfx, "");
    EXPECT_EQ(config.m_disappearSfx, "");
    EXPECT_EQ(config.m_backgroundMusic, "");
    EXPECT_TRUE(config.m_symbols.empty());
    EXPECT_EQ(config.m_endDelay, 0.0f);
    // The default falls among the negative values that mean no HUD, so a round has to ask for one
    // by its index.
    EXPECT_EQ(config.m_hudIndex, -1);
    EXPECT_FALSE(config.m_hudAnimated);
    EXPECT_EQ(config.m_roundOverCsb, "");
    EXPECT_EQ(config.m_completesRoundCsb, "");
    EXPECT_EQ(config.m_roundOverSfx, "");
    EXPECT_FALSE(config.m_showLevelUpReward);
    // Of the round's five flags only this one starts true. The next test therefore sets it to
    // false and the other four to true, so that an ignored key shows.
    EXPECT_TRUE(config.m_showExtraPickReward);
    EXPECT_FALSE(config.m_scaleContent);
    EXPECT_FALSE(config.m_overrideBgMusic);
    // This default is not empty, so an absent key and an explicit "" differ: the first gives
    // IndicatorPanel.csb, the second an empty name.
    EXPECT_EQ(config.m_matchCounterCsb, "IndicatorPanel.csb");
    EXPECT_EQ(config.m_comment, "");

    // The grid record's own defaults.
    const BonusGameGridAssetsConfig& grid = config.m_gridConfig;
    // NONE stands for a round without a "grid" key. An empty "grid" object is something else and
    // is refused for lacking its type.
    EXPECT_EQ(grid.m_type, GridType::NONE);
    EXPECT_EQ(grid.m_gridNodeName, "gridNode");
    EXPECT_EQ(grid.m_contentScale, 1.0f);
    EXPECT_EQ(grid.m_gridScale, 1.0f);
    EXPECT_TRUE(grid.m_reelConfigs.empty());
    EXPECT_TRUE(grid.m_wheelConfigs.empty());
}

// The given values differ from the defaults, so a key that is ignored fails here. The names also
// differ from one another, so storing "appear_sfx" in the field of "disappear_sfx" would fail too.
TEST_F(BonusAssetsTest, ARoundStoresEachOfItsKeys) {
    const BonusGameRoundAssetsConfig config = RoundConfigParser().parseString(round(R"(
        "boxes": [2, 0, 3], "background": "bg.png", "appear_animation": "In", "disappear_animation": "Out",
        "appear_sfx": "in_sfx", "disappear_sfx": "out_sfx", "background_music": "music", "comment": "c",
        "delay_before_end": 2, "hud_index": -5, "hud_animated": true, "round_over_csb": "over.csb",
        "completes_round_csb": "done.csb", "round_over_sfx": "over_sfx", "show_level_up_reward": true,
        "show_extra_pick_reward": false, "scale_content": true, "override_bg_music": true, "match_counter": "",
        "grid": {"type": "matrix", "rows": 1, "cols": 5},
        "symbols": [{"symbol": "coin.csb", "color": "Gold"}])"));
    // A zero means that box kind does not appear in the round.
    EXPECT_EQ(config.m_boxesPerIndex, (std::vector<int32_t>{2, 0, 3}));
    EXPECT_EQ(config.m_background, "bg.png");
    EXPECT_EQ(config.m_appearAnimationName, "In");
    EXPECT_EQ(config.m_disappearAnimationName, "Out");
    EXPECT_EQ(config.m_appearSfx, "in_sfx");
    EXPECT_EQ(config.m_disappearSfx, "out_sfx");
    EXPECT_EQ(config.m_backgroundMusic, "music");
    EXPECT_EQ(config.m_comment, "c");
    EXPECT_EQ(config.m_endDelay, 2.0f);  // an integer is a number
    EXPECT_EQ(config.m_hudIndex, -5);    // any negative index: no HUD
    EXPECT_TRUE(config.m_hudAnimated);
    EXPECT_EQ(config.m_roundOverCsb, "over.csb");
    EXPECT_EQ(config.m_completesRoundCsb, "done.csb");
    EXPECT_EQ(config.m_roundOverSfx, "over_sfx");
    EXPECT_TRUE(config.m_showLevelUpReward);
    EXPECT_FALSE(config.m_showExtraPickReward);
    EXPECT_TRUE(config.m_scaleContent);
    EXPECT_TRUE(config.m_overrideBgMusic);
    EXPECT_EQ(config.m_matchCounterCsb, "");  // the default applies only when the key is absent
    EXPECT_EQ(config.m_gridConfig.m_type, GridType::MATRIX);
    // Two fields are enough to show that the nested object's values reach the round's grid record.
    EXPECT_EQ(config.m_gridConfig.m_nCols, 5);
    // The size is asserted rather than expected because indexing an empty vector on the next line
    // would be undefined behaviour.
    ASSERT_EQ(config.m_symbols.size(), 1u);
    EXPECT_EQ(config.m_symbols[0].m_symbolName, "coin.csb");
    // Fixed names no key sets stay.
    EXPECT_EQ(config.m_idleAnimationName, "Idle");
    EXPECT_EQ(config.m_endRoundEventName, "EndRound");
}

// The same key may stand twice in one object's text, and the second list must extend the first,
// not replace it. Here [1, 2] followed by [3] gives 1, 2, 3; if the last one won, only 3 and the
// symbols b and c would remain.
TEST_F(BonusAssetsTest, SymbolsAndBoxesGivenTwiceAppendInFileOrder) {
    const BonusGameRoundAssetsConfig config = RoundConfigParser().parseString(round(R"(
        "boxes": [1, 2], "symbols": [{"symbol": "a.csb", "color": "Red"}],
        "boxes": [3], "symbols": [{"symbol": "b.csb", "color": "Blue"}, {"symbol": "c.csb", "color": "Green"}])"));
    EXPECT_EQ(config.m_boxesPerIndex, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(config.m_symbols.size(), 3u);
    EXPECT_EQ(config.m_symbols[0].m_symbolName, "a.csb");
    EXPECT_EQ(config.m_symbols[1].m_symbolName, "b.csb");
    EXPECT_EQ(config.m_symbols[2].m_symbolName, "c.csb");
}

// Pins which message a text gets, which matters where a text breaks more than one rule. An absent
// "boxes" and an empty one have different messages, and faults inside a symbol or a grid surface
// with the nested record's own message. Values are not converted: 1.5 is no integer, "0" is no
// index and 1 is no flag.
TEST_F(BonusAssetsTest, ARoundBreaksItsRulesWithTheirMessages) {
    const RoundConfigParser parser;
    // The text is held as std::string because round() returns a temporary; a const char* taken
    // from it would dangle once the table is built.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {round(R"("boxes": [])"), "'boxes' is not array or is empty"},
        {round(R"("boxes": 3)"), "'boxes' is not array or is empty"},
        {round(R"("hud_index": 0)"), "'boxes' indices array is empty"},
        {R"({"boxes": [1]})", "CSB file should be specified"},
        {R"({"csb_file": "", "boxes": [1]})", "CSB file should be specified"},
        {"{}", "CSB file should be specified"},  // the scene rule runs before the boxes rule
        {round(R"("boxes": [2, -1])"), "boxes amount cannot be negative"},
        {round(R"("boxes": [1.5])"), "'boxes[0]' should be an integer of 32 bits"},
        {round(R"("boxes": [1], "symbols": {})"), "'symbols' should be an array"},
        {round(R"("boxes": [1], "symbols": [3])"), "'symbols[0]' should be an object"},
        {round(R"("boxes": [1], "symbols": [{"symbol": "a.csb"}])"), "the symbol 'color' is not specified"},
        {round(R"("boxes": [1], "grid": {})"), "grid 'type' is not specified"},
        {round(R"("boxes": [1], "grid": [])"), "'grid' should be an object"},
        {round(R"("boxes": [1], "hud_index": "0")"), "'hud_index' should be an integer of 32 bits"},
        {round(R"("boxes": [1], "scale_content": 1)"), "'scale_content' should be true or false"},
        {round(R"("boxes": [1], "delay_before_end": "2")"),
         "'delay_before_end' should be a number within the range of a 32-bit float"},
        {round(R"("boxes": [1], "Boxes": [1])"), kUnknownKey},
        {round(R"("boxes": [1], "idle_animation": "Loop")"), kUnknownKey},  // a fixed name, not a key
    };
    // One parser serves the whole table, so a refused text must leave nothing behind that changes
    // the outcome of the next.
    for (const auto& c : cases) {
        expectRule(parser, c.text, c.message);
    }
}

// The box counts of an untrusted bundle are capped like the logic file's instances, summed in 64
// bits so that counts near the 32-bit limit cannot wrap into a small total.
TEST_F(BonusAssetsTest, ARoundsBoxCountsAreCappedEachAndInTotal) {
    const RoundConfigParser parser;
    // The cap on a single count is reported before the cap on the sum. Two counts of 2147483647
    // break both and are expected to name the first, so the message for the total needs counts
    // that fit one by one, such as 500 + 501 = 1001.
    const char* kEach = "'boxes' counts should be at most 1000";
    const char* kTotal = "the 'boxes' of a round should sum to at most 1000";
    // An empty message means the text is accepted. The limit itself is allowed: 1000 alone passes,
    // and so does 400 + 600 + 0 = 1000.
    const struct {
        const char* boxes;
        const char* message;
    } cases[] = {
        {R"("boxes": [1000])", ""},
        {R"("boxes": [400, 600, 0])", ""},
        {R"("boxes": [1001])", kEach},
        {R"("boxes": [2147483647, 2147483647])", kEach},
        {R"("boxes": [500, 501])", kTotal},
        {R"("boxes": [600], "boxes": [401])", kTotal},  // appended lists count as one
    };
    for (const auto& c : cases) {
        expectOutcome(parser, round(c.boxes), c.message);
    }
}

TEST_F(BonusAssetsTest, EveryFileNameOfARoundMustStayInsideTheBundle) {
    const RoundConfigParser parser;
    // A new round key that names a file belongs in this list, or its path goes unchecked here.
    // Animation names are left out because they are not paths.
    for (const char* key : {"csb_file", "background", "appear_sfx", "disappear_sfx", "background_music",
                            "round_over_csb", "completes_round_csb", "round_over_sfx", "match_counter"}) {
        // For "csb_file" the text holds the key twice, first with a good name and then with the
        // bad one, so the path has to be checked at each occurrence and not just at the first.
        const std::string text = R"({"csb_file": "round.csb", "boxes": [1], ")" + std::string(key) + R"(": "../x"})";
        // The expected message quotes both the key and the refused value, so a path reported under
        // the wrong key fails.
        expectRule(parser, text,
                   "'" + std::string(key) +
                       "' \"../x\" should name a file inside the bundle (no '..' part, leading '/', backslash or NUL)");
    }
}

}  // namespace
