#include <string>

#include "AssetsTestSupport.h"
#include "bonusengine/parsers/AutoPickConfigParser.h"
#include "bonusengine/parsers/BoxConfigParser.h"
#include "bonusengine/parsers/GridConfigParser.h"
#include "bonusengine/parsers/ReelConfigParser.h"
#include "bonusengine/parsers/SymbolConfigParser.h"
#include "core/ConfigRule.h"

namespace {

constexpr const char* kUnknownKey = "Cannot find appropriate parser for config's field";

TEST_F(BonusAssetsTest, AKeyDifferingOnlyInLetterCaseIsUnknownAtAnyDepth) {
    const BoxConfigParser box;
    expectRule(box, R"({"CSB_FILE": "box.csb"})", kUnknownKey);
    expectRule(box, R"({"csb_file": "box.csb", "coins_reward": {"CSB_FILE": "coins.csb"}})", kUnknownKey);
    expectRule(box, R"({"csb_file": "box.csb", "outcome_multiplier_reward": {"csb_file": "m.csb"}})", kUnknownKey);

    const GridConfigParser grid;
    expectRule(grid, R"({"type": "vertical_wheel", "reels": [{}, {"Spin_Speed": 2}]})", kUnknownKey);
    expectRule(grid, R"({"type": "fixed_position", "auto_pick": {"comment": "roulette"}})", kUnknownKey);
}

TEST_F(BonusAssetsTest, AScalarGivenTwiceKeepsTheLaterValueAndAListGivenTwiceAppendsBoth) {
    const BoxConfigParser box;
    EXPECT_EQ(box.parseString(R"({"csb_file": "first.csb", "csb_file": "second.csb"})").m_csbFile, "second.csb");

    const ReelConfigParser reel;
    const BonusGameGridReelConfig reelConfig =
        reel.parseString(R"({"click_sfxs": ["a.ogg", "b.ogg"], "spin_speed": 2, "click_sfxs": ["c.ogg"],
                             "spin_speed": -3})");
    EXPECT_EQ(reelConfig.m_clickSfxs, (std::vector<std::string>{"a.ogg", "b.ogg", "c.ogg"}));
    EXPECT_EQ(reelConfig.m_spinSpeed, -3.0f);

    const GridConfigParser grid;
    const BonusGameGridAssetsConfig gridConfig = grid.parseString(R"({
        "type": "circular_wheel",
        "wheels": [{"type": "a", "pieborder_csb": "a.csb"}],
        "grid_dims": [1, 2],
        "wheels": [{"type": "b", "pieborder_csb": "b.csb"}, {"type": "c", "pieborder_csb": "c.csb"}],
        "grid_dims": [3]})");
    ASSERT_EQ(gridConfig.m_wheelConfigs.size(), 3u);
    EXPECT_EQ(gridConfig.m_wheelConfigs[0].m_wheelType, "a");
    EXPECT_EQ(gridConfig.m_wheelConfigs[1].m_wheelType, "b");
    EXPECT_EQ(gridConfig.m_wheelConfigs[2].m_wheelType, "c");
    EXPECT_EQ(gridConfig.m_gridDims, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(BonusAssetsTest, ANestedObjectStartsFromItsOwnRecordsDefaultsAndIsCheckedFirst) {
    // The coins display's default scene does not carry over into a display given in the file.
    const BoxConfigParser box;
    expectRule(box, R"({"csb_file": "box.csb", "coins_reward": {"background": "coins_bg.png"}})",
               "CSB file should be specified");

    // A nested record's rules run when its object ends, before the parent's own rules.
    expectRule(box, R"({"coins_reward": {}})", "CSB file should be specified");
    const GridConfigParser grid;
    expectRule(grid, R"({"reels": [{"spin_duration": [3, 2]}]})",
               "'vertical_wheel' grid has invalid spin_time bounds should be (0, +)");
    expectRule(grid, R"({"auto_pick": {"roulette_duration": 0}})",
               "auto pick roulette duration should be a possitive number");
}

TEST_F(BonusAssetsTest, MalformedTextAndANonObjectRootAreRefused) {
    const SymbolConfigParser symbol;
    for (const char* text : {"", R"({"symbol": "s.csb", )", R"({"symbol": "s.csb" "color": "Red"})", "{'a': 1}"}) {
        expectRule(symbol, text, "Bonus game json file contains error.");
    }
    // Nested deeper than any assets file, refused before a value is built.
    expectRule(symbol, std::string(65, '[') + std::string(65, ']'), "Bonus game json file contains error.");

    expectRule(symbol, R"(["symbol", "color"])", "A bonus game assets record should be a JSON object");
}

TEST_F(BonusAssetsTest, AValueOfAnotherTypeNamesTheKeyAndTheWantedType) {
    const BoxConfigParser box;
    const AutoPickConfigParser autoPick;
    const GridConfigParser grid;
    const ReelConfigParser reel;
    const struct {
        std::string text;
        std::string message;
    } boxCases[] = {
        {R"({"csb_file": "b.csb", "designed_rewards_count": 3.0})",
         "'designed_rewards_count' should be an integer of 32 bits"},
        {R"({"csb_file": "b.csb", "designed_rewards_count": 2147483648})",
         "'designed_rewards_count' should be an integer of 32 bits"},
        {R"({"csb_file": "b.csb", "designed_rewards_count": "3"})",
         "'designed_rewards_count' should be an integer of 32 bits"},
        {R"({"csb_file": 7})", "'csb_file' should be a string"},
        {R"({"csb_file": "b.csb", "coins_reward": "nodeCoins.csb"})", "'coins_reward' should be an object"},
    };
    for (const auto& c : boxCases) {
        expectRule(box, c.text, c.message);
    }
    expectRule(autoPick, R"({"clockwise": 1})", "'clockwise' should be true or false");
    expectRule(autoPick, R"({"roulette_duration": "2"})",
               "'roulette_duration' should be a number within the range of a 32-bit float");
    // A double beyond the float range would not survive the conversion to the stored float.
    expectRule(autoPick, R"({"roulette_duration": 1e300})",
               "'roulette_duration' should be a number within the range of a 32-bit float");
    expectRule(grid, R"({"type": "matrix", "rows": 2.5, "cols": 1})", "'rows' should be an integer of 32 bits");
    expectRule(grid, R"({"type": "vertical_wheel", "reels": [{}, 3]})", "'reels[1]' should be an object");
    expectRule(grid, R"({"type": "row_based_grid", "grid_dims": [1, "2"]})", "'grid_dims[1]' should be an integer of 32 bits");
    expectRule(reel, R"({"click_sfxs": ["a.ogg", 2]})", "'click_sfxs[1]' should be a string");
    expectRule(reel, R"({"click_sfxs": "a.ogg"})", "'click_sfxs' should be an array");
}

TEST_F(BonusAssetsTest, ContentNamesMustStayInsideTheBundle) {
    const BoxConfigParser box;
    const GridConfigParser grid;
    const SymbolConfigParser symbol;
    const std::string rule = "\" should name a file inside the bundle (no '..' part, leading '/', backslash or NUL)";
    const struct {
        std::string text;
        std::string message;  // empty: accepted
    } cases[] = {
        {R"({"csb_file": "../box.csb"})", "'csb_file' \"../box.csb" + rule},
        {R"({"csb_file": "boxes/../../box.csb"})", "'csb_file' \"boxes/../../box.csb" + rule},
        {R"({"csb_file": "box.csb", "background": "/etc/bg.png"})", "'background' \"/etc/bg.png" + rule},
        {R"({"csb_file": "box.csb", "open_sfx": "sfx\\open.ogg"})", "'open_sfx' \"sfx\\open.ogg" + rule},
        {R"({"csb_file": "box.csb", "level_up": {"csb_file": "up.csb\u0000.png"}})",
         "'csb_file' \"up.csb\\0.png" + rule},
        {R"({"csb_file": "boxes/box.csb", "background": "fonts/x.fnt"})", ""},
        {R"({"csb_file": "box..v2.csb", "reveal_sfx": "./reveal.ogg"})", ""},
    };
    for (const auto& c : cases) {
        expectOutcome(box, c.text, c.message);
    }
    expectRule(symbol, R"({"symbol": "..", "color": "Red"})", "'symbol' \".." + rule);
    expectRule(grid, R"({"type": "circular_wheel", "wheels": [{"type": "w", "pieborder_csb": "/b.csb"}]})",
               "'pieborder_csb' \"/b.csb" + rule);
    expectRule(grid, R"({"type": "vertical_wheel", "reels": [{"click_sfxs": ["ok.ogg", "../x.ogg"]}]})",
               "'click_sfxs[1]' \"../x.ogg" + rule);
}

TEST_F(BonusAssetsTest, InsideAValidationScopeTheCallerGetsTheMessageAndNoRecord) {
    // No throwing handler: outside a scope this rule would stop the program.
    engine::setAssertionHandler({});
    const BoxConfigParser box;
    BonusGameBoxAssetsConfig kept;
    kept.m_csbFile = "kept.csb";
    {
        ScopedConfigValidation validation;
        try {
            kept = box.parseString(R"({"csb_file": "new.csb", "designed_rewards_count": 0})");
            ADD_FAILURE() << "a broken rule returned a record";
        } catch (const engine::ContractViolation& violation) {
            EXPECT_STREQ(violation.what(),
                         "'designed_rewards_count' is 0. Box must be designed to support at least 1 reward");
        }
    }
    EXPECT_EQ(kept.m_csbFile, "kept.csb");
}

}  // namespace
