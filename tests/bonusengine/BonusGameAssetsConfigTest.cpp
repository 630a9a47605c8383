/*
 * Checks how the assets side of a bonus game is read from JSON: the defaults behind absent keys,
 * the keys that are stored, the rule a bad text breaks and the fit between sample assets and logic
 * files. Most tests build a small text with game() or gameWithRound() and give it to
 * BonusGameConfigParser::parseString. The rule tests run tables of texts and messages through
 * expectOutcome or expectRule; in the mixed tables a row without a message is a text the parser
 * must accept. The last test parses both halves of a sample and compares them round by round.
 */
#include <string>

#include "AssetsTestSupport.h"
#include "BonusTestSupport.h"
#include "bonusengine/parsers/BonusGameConfigParser.h"
#include "core/ConfigRule.h"

namespace {

// Also compared with EXPECT_STREQ in the validation scope test, so this must be the parser's
// complete message and not just a part of it.
constexpr const char* kBoxesPerKind = "each round should specify 'boxes' for each index";
constexpr const char* kHudIndex = "'hud_index' is out of bounds";

// An assets file with a scene and the members `rest`.
std::string game(const std::string& rest) { return R"({"csb_file": "game.csb", )" + rest + "}"; }

// An assets file with `kinds` box kinds, one HUD and the one round `round` (its members).
std::string gameWithRound(int kinds, const std::string& round) {
    std::string boxes;
    for (int i = 0; i < kinds; ++i) {
        // The separator goes before an element, and the first one gets none, so two kinds give
        // "{...}, {...}" with no trailing comma to make the JSON malformed.
        boxes += std::string(i > 0 ? ", " : "") + R"({"csb_file": "box.csb"})";
    }
    // A comma stands right before `round`, so the caller must pass at least one member. The single
    // HUD leaves 0 as the only real HUD index, which is what the "hud_index" rows below rely on.
    return game(R"("boxes": [)" + boxes + R"(], "huds": [{"csb_file": "hud.csb"}],
                    "rounds": [{"csb_file": "round.csb", )" + round + "}]");
}

TEST_F(BonusAssetsTest, AnAssetsFileWithOnlyItsSceneTakesEveryDefault) {
    const BonusGameAssetsConfig config = BonusGameConfigParser().parseString(R"({"csb_file": "game.csb"})");
    EXPECT_EQ(config.m_csbFile, "game.csb");
    EXPECT_EQ(config.m_appearAnimationName, "Appear");
    EXPECT_EQ(config.m_disappearAnimationName, "Disappear");
    EXPECT_EQ(config.m_roundSwitchAnimationName, "flashTransition");
    EXPECT_EQ(config.m_roundSwitchEventName, "SwitchRound");
    EXPECT_EQ(config.m_roundNodeName, "nodeRound");
    EXPECT_EQ(config.m_backgroundMusic, "");
    EXPECT_EQ(config.m_roundSwitchSfx, "");
    EXPECT_EQ(config.m_appearSfx, "");
    EXPECT_EQ(config.m_disappearSfx, "");
    EXPECT_EQ(config.m_comment, "");
    EXPECT_TRUE(config.m_boxConfigs.empty());
    EXPECT_TRUE(config.m_hudConfigs.empty());
    EXPECT_TRUE(config.m_roundConfigs.empty());
    EXPECT_TRUE(config.m_preloadResources.empty());
    EXPECT_FALSE(config.m_showHudTopBar);
    // The success popup's own defaults: no scene, so no popup.
    EXPECT_EQ(config.m_successPopupConfig.m_csbFile, "");
    EXPECT_TRUE(config.m_successPopupConfig.m_showAfterEndTransition);
    EXPECT_EQ(config.m_successPopupConfig.m_idleAnimationName, "Idle");
}

TEST_F(BonusAssetsTest, AnAssetsFileStoresEachOfItsKeys) {
    // "preload_resources" and "rounds" appear twice on purpose: a repeated key adds to the list
    // instead of replacing it, so three resources and two rounds are expected, in file order. Both
    // rounds give one box count because the file has one box kind.
    const BonusGameAssetsConfig config = BonusGameConfigParser().parseString(game(R"(
        "appear_animation": "In", "disappear_animation": "Out", "round_switch_animation": "",
        "background_music": "music", "appear_sfx": "in_sfx", "disappear_sfx": "out_sfx",
        "round_switch_sfx": "switch_sfx", "comment": "c", "show_hud_topbar": true,
        "preload_resources": ["SheetA"], "preload_resources": ["SheetB", "sub/SheetC"],
        "success_popup": {"csb_file": "popup.csb", "auto_hide_after_delay": true},
        "boxes": [{"csb_file": "box.csb"}], "huds": [{"csb_file": "hud.csb"}],
        "rounds": [{"csb_file": "r0.csb", "boxes": [2]}], "rounds": [{"csb_file": "r1.csb", "boxes": [1]}])"));
    EXPECT_EQ(config.m_appearAnimationName, "In");
    EXPECT_EQ(config.m_disappearAnimationName, "Out");
    EXPECT_EQ(config.m_roundSwitchAnimationName, "");  // the default applies only when the key is absent
    EXPECT_EQ(config.m_backgroundMusic, "music");
    EXPECT_EQ(config.m_appearSfx, "in_sfx");
    EXPECT_EQ(config.m_disappearSfx, "out_sfx");
    EXPECT_EQ(config.m_roundSwitchSfx, "switch_sfx");
    EXPECT_EQ(config.m_comment, "c");
    EXPECT_TRUE(config.m_showHudTopBar);
    EXPECT_EQ(config.m_preloadResources, (std::vector<std::string>{"SheetA", "SheetB", "sub/SheetC"}));
    EXPECT_EQ(config.m_successPopupConfig.m_csbFile, "popup.csb");
    EXPECT_TRUE(config.m_successPopupConfig.m_autoHideAfterDelay);
    // ASSERT rather than EXPECT before a list is indexed: with a wrong size the test stops here
    // instead of reading past the end of the vector.
    ASSERT_EQ(config.m_boxConfigs.size(), 1u);
    EXPECT_EQ(config.m_boxConfigs[0].m_csbFile, "box.csb");
    ASSERT_EQ(config.m_hudConfigs.size(), 1u);
    EXPECT_EQ(config.m_hudConfigs[0].m_csbFile, "hud.csb");
    ASSERT_EQ(config.m_roundConfigs.size(), 2u);
    EXPECT_EQ(config.m_roundConfigs[0].m_csbFile, "r0.csb");
    EXPECT_EQ(config.m_roundConfigs[1].m_csbFile, "r1.csb");
    // No key in the text sets these two, so they keep their defaults; "round_switch_event" is even
    // refused as an unknown key in the table of messages below.
    EXPECT_EQ(config.m_roundSwitchEventName, "SwitchRound");
    EXPECT_EQ(config.m_roundNodeName, "nodeRound");
}

// The length of a round's "boxes" must equal the number of box kinds: with two kinds [3, 2] fits,
// [5] is one short and [1, 1, 1] one too many. With one HUD the index 0 is in range and 1 is not,
// while -1 is accepted too. The later rows break two rules at once to fix which is reported; in
// the last one the missing scene wins over a count given for no box kind.
TEST_F(BonusAssetsTest, EveryRoundHasOneBoxCountPerBoxKindAndAHUDIndexInRange) {
    const BonusGameConfigParser parser;
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {gameWithRound(2, R"("boxes": [3, 2])"), ""},
        {gameWithRound(2, R"("boxes": [5])"), kBoxesPerKind},
        {gameWithRound(2, R"("boxes": [1, 1, 1])"), kBoxesPerKind},
        {gameWithRound(1, R"("boxes": [1], "hud_index": 0)"), ""},
        {gameWithRound(1, R"("boxes": [1], "hud_index": -1)"), ""},
        {gameWithRound(1, R"("boxes": [1], "hud_index": 1)"), kHudIndex},
        {game(R"("boxes": [{"csb_file": "box.csb"}], "rounds": [{"csb_file": "r.csb", "boxes": [1], "hud_index": 0}])"),
         kHudIndex},  // no "huds" at all
        // The HUD index is checked before the box counts.
        {gameWithRound(1, R"("boxes": [1, 1], "hud_index": 4)"), kHudIndex},
        // A round's own rule stops the file before the file's rules run.
        {gameWithRound(2, R"("boxes": [-1], "hud_index": 9)"), "boxes amount cannot be negative"},
        {gameWithRound(2, R"("hud_index": 9)"), "'boxes' indices array is empty"},
        {R"({"rounds": [{"csb_file": "r.csb", "boxes": [1]}]})", "CSB file should be specified"},
    };
    for (const auto& c : cases) {
        expectOutcome(parser, c.text, c.message);
    }
}

// An empty scene name gives the same message as an absent one. A wrong list element is named by
// its place, so the 3 in ["Sheet", 3] is 'preload_resources[1]'. Boxes, HUDs and the popup answer
// a missing or empty scene with messages of their own, which must not be merged with the file's.
// Keys are matched by case, so "CSB_FILE" is unknown, and the path rule covers sound names as well
// as resources.
TEST_F(BonusAssetsTest, AnAssetsFileBreaksItsRulesWithTheirMessages) {
    const BonusGameConfigParser parser;
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"{}", "CSB file should be specified"},
        {R"({"csb_file": ""})", "CSB file should be specified"},
        {game(R"("boxes": {})"), "'boxes' should be an array"},
        {game(R"("rounds": {"csb_file": "r.csb"})"), "'rounds' should be an array"},
        {game(R"("huds": {"csb_file": "hud.csb"})"), "'huds' should be an array"},
        {game(R"("preload_resources": "Sheet")"), "value should be an array"},
        {game(R"("preload_resources": ["Sheet", 3])"), "'preload_resources[1]' should be a string"},
        {game(R"("preload_resources": ["../Sheet"])"),
         "'preload_resources[0]' \"../Sheet\" should name a file inside the bundle (no '..' part, leading '/', "
         "backslash or NUL)"},
        {game(R"("show_hud_topbar": 1)"), "'show_hud_topbar' should be true or false"},
        {game(R"("rounds": [3])"), "'rounds[0]' should be an object"},
        {game(R"("huds": [{}])"), "'csb_file' is not specified properly"},
        {game(R"("boxes": [{"csb_file": ""}])"), "'csb' name is not set in config"},
        {game(R"("success_popup": {})"), "'csb_file' is not specified"},
        {game(R"("success_popup": "popup.csb")"), "'success_popup' should be an object"},
        {game(R"("round_switch_event": "Go")"), "Cannot find appropriate parser for config's field"},
        {game(R"("CSB_FILE": "x.csb")"), "Cannot find appropriate parser for config's field"},
        {R"({"csb_file": "game.csb", "appear_sfx": "/abs"})",
         "'appear_sfx' \"/abs\" should name a file inside the bundle (no '..' part, leading '/', backslash or NUL)"},
    };
    for (const auto& c : cases) {
        expectRule(parser, c.text, c.message);
    }
    // An empty preload list is a valid list, unlike a round without "boxes", which the previous
    // test shows being refused.
    expectAccepted(parser, game(R"("preload_resources": [])"));
}

// A manual shuffle replaces the dealt order outright, so its list must fit the round: one index
// per slot, slot indices below the slot count and look indices below the number of box kinds.
TEST_F(BonusAssetsTest, AManualShuffleMustDealExactlyTheRoundsSlots) {
    const BonusGameConfigParser parser;
    // Builds a round of 2 + 1 = 3 slots over two box kinds on a 1 x 3 grid. Slot indices may
    // therefore run from 0 to 2 but look indices only from 0 to 1, which is why the index 2 passes
    // under one key and fails under the other.
    auto manual = [](const char* key, const char* parameters) {
        // A parameter list is read only under its own manual strategy, so the strategy key has to
        // follow `key`. The std::string makes this a comparison of text; two const char* would
        // compare addresses.
        const std::string strategy = std::string(key) == "shuffle_parameters" ? "shuffle_strategy"
                                                                                : "assets_shuffle_strategy";
        return gameWithRound(2, R"("boxes": [2, 1], "grid": {"type": "matrix", "rows": 1, "cols": 3, ")" + strategy +
                                    R"(": "manual", ")" + key + R"(": ")" + parameters + "\"}");
    };
    const std::string slots = "round 0: the manual 'shuffle_parameters'";
    const std::string looks = "round 0: the manual 'assets_shuffle_parameters'";
    // A trailing comma adds no index: "2, 0, 1," still counts as three. The look list "1, 0, 1"
    // uses kind 1 twice although the round holds it once, and is accepted, so the look list need
    // not repeat the round's box counts.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {manual("shuffle_parameters", "2, 0, 1"), ""},
        {manual("shuffle_parameters", "2, 0, 1,"), ""},
        {manual("shuffle_parameters", "2, 0"), slots + " should list 3 indices, one per slot, not 2"},
        {manual("shuffle_parameters", ""), slots + " should list 3 indices, one per slot, not 0"},
        {manual("shuffle_parameters", "0, 1, 2, 0"), slots + " should list 3 indices, one per slot, not 4"},
        {manual("shuffle_parameters", "0, 3, 1"), slots + " has the index 3, outside [0, 3) of the round's slots"},
        {manual("shuffle_parameters", "0, -1, 1"), slots + " has the index -1, outside [0, 3) of the round's slots"},
        {manual("assets_shuffle_parameters", "1, 0, 1"), ""},
        {manual("assets_shuffle_parameters", "1, 0"), looks + " should list 3 indices, one per slot, not 2"},
        {manual("assets_shuffle_parameters", "0, 2, 1"), looks + " has the index 2, outside [0, 2) of the box kinds"},
        // The other strategies never read their text.
        {gameWithRound(2, R"("boxes": [2, 1], "grid": {"type": "matrix", "rows": 1, "cols": 3,
                            "shuffle_strategy": "random", "shuffle_parameters": "9"})"),
         ""},
    };
    for (const auto& c : cases) {
        expectOutcome(parser, c.text, c.message);
    }
    // The round is named by its place in the file.
    expectRule(parser,
               game(R"("boxes": [{"csb_file": "box.csb"}], "rounds": [{"csb_file": "r.csb", "boxes": [1]},
                    {"csb_file": "r.csb", "boxes": [2], "grid": {"type": "matrix", "rows": 1, "cols": 2,
                     "shuffle_strategy": "manual", "shuffle_parameters": "1"}}])"),
               "round 1: the manual 'shuffle_parameters' should list 2 indices, one per slot, not 1");
}

TEST_F(BonusAssetsTest, AMalformedAssetsTextIsRefusedAndTheCallerKeepsNoHalfRecord) {
    const BonusGameConfigParser parser;
    // No text, an unclosed object, a trailing comma and text after the closing brace all end in
    // one general message, so the whole input has to be a single JSON object.
    for (const char* text : {"", "{", R"({"csb_file": "game.csb",})", R"({"csb_file": "game.csb"} trailing)"}) {
        expectRule(parser, text, "Bonus game json file contains error.");
    }

    // Inside a validation scope the rule reaches the caller, whose record stays as it was.
    engine::setAssertionHandler({});
    // A good record is stored first, so that a change made by the failed parse would show in the
    // last two checks.
    BonusGameAssetsConfig config = parser.parseString(R"({"csb_file": "kept.csb"})");
    {
        // The inner braces limit the scope: it ends before the record is checked.
        ScopedConfigValidation validation;
        try {
            // The file lists no box kinds but the round gives one count, so the count rule breaks.
            // parseString throws before it returns, so the assignment does not run and `config`
            // keeps its old value.
            config = parser.parseString(game(R"("rounds": [{"csb_file": "r.csb", "boxes": [1]}])"));
            // Reached only when parseString returned normally; without this line a parser that
            // accepts the text would leave the catch unused and unnoticed.
            ADD_FAILURE() << "a round without a box kind was accepted";
        } catch (const engine::ContractViolation& violation) {
            EXPECT_STREQ(violation.what(), kBoxesPerKind);
        }
    }
    EXPECT_EQ(config.m_csbFile, "kept.csb");
    EXPECT_TRUE(config.m_roundConfigs.empty());
}

// Each logic sample ships with its assets file: the same rounds, each round's box counts summing
// to the logic round's instances, and a HUD for every round where the player selects boxes.
TEST_F(BonusLogicTest, EveryLogicSampleHasAnAssetsFileThatFitsIt) {
    const BonusGameConfigParser assetsParser;
    for (const char* name : {"PlayerPicks", "PlayerMatches", "WheelSpin", "PlayerPicksUntilRoundOver",
                             "VerticalWheelSpin", "AutoPick", "RandomNumber", "LevelUpChain", "Transition"}) {
        SCOPED_TRACE(name);
        // The second argument parses the rounds as a transition game, which among these samples
        // applies to "Transition" alone.
        const std::vector<GenericBonusGameData> rounds =
            parse(fixture(std::string(name) + ".json"), std::string(name) == "Transition");
        const BonusGameAssetsConfig assets = assetsParser.parseString(fixture(std::string(name) + "-Assets.json"));

        // The loop below indexes the assets rounds with the logic rounds' index, so a difference
        // in number must stop the test here.
        ASSERT_EQ(assets.m_roundConfigs.size(), rounds.size());
        for (size_t i = 0; i < rounds.size(); ++i) {
            // Logic boxes of 4 and 2 instances, for example, need an assets round whose box counts
            // sum to 6 slots. The split among kinds is not compared, since a kind is a look and
            // need not match a logic box.
            int64_t instances = 0;
            for (const BonusGameBox& box : rounds[i].boxes) {
                instances += box.instances;
            }
            EXPECT_EQ(assets.m_roundConfigs[i].slotCount(), instances) << "round " << i;
            // The parser accepts a "hud_index" of -1, so a round without a HUD is no parse error
            // and has to be caught here. Weighted types may go without one.
            if (!isWeightedGameType(rounds[i].gameType)) {
                EXPECT_GE(assets.m_roundConfigs[i].m_hudIndex, 0) << "round " << i;
            }
        }
    }
}

}  // namespace
