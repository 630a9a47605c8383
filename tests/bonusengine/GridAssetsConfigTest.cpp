/*
 * Feeds small JSON texts describing a bonus game grid to GridConfigParser and compares either the
 * fields of the resulting config or the message of the rule that was broken. Two helpers assemble
 * most of the texts, so a table row holds just the members it is about. Within a test, one const
 * parser serves a whole table of grid texts, so a refused text must leave it fit for the next row.
 * The last two tests follow the manual shuffle text on two levels: first as a rule of the grid,
 * then through readManualShuffleParameters, which turns it into indices.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AssetsTestSupport.h"
#include "bonusengine/parsers/GridConfigParser.h"
#include "bonusengine/parsers/ManualShuffleParameters.h"

namespace {

using GridType = BonusGameGridAssetsConfig::GridType;
using ShuffleStrategy = BonusGameGridAssetsConfig::ShuffleStrategy;

// Expected for reversed, zero and negative reel durations alike. It differs from kWheelBounds in
// the grid kind it names, so the two have to stay separate.
constexpr const char* kReelBounds = "'vertical_wheel' grid has invalid spin_time bounds should be (0, +)";
constexpr const char* kWheelBounds = "'circular_wheel' grid has invalid spin_time bounds should be (0, +)";
constexpr const char* kWheelSpeed =
    "'circular_wheel' grid has invalid spin_speed bounds should be (0, +) and both values should be of same sign";
// The two literals join with nothing between them, so the blank that ends the first piece is part
// of the message.
constexpr const char* kPickerAngle =
    "'circular_wheel' 'picker_angle' should be non-empty in based on picker rotation calculated clockwise in bounds "
    "[0,360]";
constexpr const char* kRandomItem = "'random item' grid has invalid 'box switch time' and 'selection duration'";
constexpr const char* kStrategy = "'shuffle_strategy' is not detected";

// A grid object of `type` with further members `rest` ("" for none).
std::string grid(const std::string& type, const std::string& rest = "") {
    // The comma is written just when members follow, because JSON allows none before the closing
    // brace. grid("matrix", R"("rows": 1)") gives {"type": "matrix", "rows": 1}, and grid("pick")
    // gives {"type": "pick"}.
    return R"({"type": ")" + type + "\"" + (rest.empty() ? "" : ", " + rest) + "}";
}

// A circular wheel grid whose one wheel has the members `wheel` beside a border scene.
std::string wheelGrid(const std::string& wheel) {
    // The border scene is always written here, so the row that tests a wheel without one has to
    // build its array through grid() directly.
    return grid("circular_wheel", R"("wheels": [{"pieborder_csb": "border.csb")" + (wheel.empty() ? "" : ", " + wheel) +
                                      "}]");
}

TEST_F(BonusAssetsTest, AMatrixGridWithOnlyItsSizesTakesEveryDefault) {
    // Type, rows and cols are the least a matrix text can hold: leaving out either size breaks the
    // matrix rule tested further down.
    const BonusGameGridAssetsConfig config =
        GridConfigParser().parseString(R"({"type": "matrix", "rows": 2, "cols": 3})");
    EXPECT_EQ(config.m_type, GridType::MATRIX);
    EXPECT_EQ(config.m_nRows, 2);
    EXPECT_EQ(config.m_nCols, 3);
    EXPECT_EQ(config.m_gridNodeName, "gridNode");
    EXPECT_EQ(config.m_boxesShuffleStrategy, ShuffleStrategy::NONE);
    EXPECT_EQ(config.m_assetsShuffleStrategy, ShuffleStrategy::NONE);
    EXPECT_EQ(config.m_boxesShuffleParameters, "");
    EXPECT_EQ(config.m_assetsShuffleParameters, "");
    // No reel or wheel is fine for a matrix; the same empty lists would be refused for
    // 'vertical_wheel' and 'circular_wheel'.
    EXPECT_TRUE(config.m_reelConfigs.empty());
    EXPECT_TRUE(config.m_wheelConfigs.empty());
    // These settings are filled in whatever the grid type. The 0.5 and 10 also satisfy the random
    // item rule between them, which is why a 'random_item' grid with no settings of its own is
    // accepted.
    EXPECT_EQ(config.m_randomItemConfig.m_boxSwitchInterval, 0.5f);
    EXPECT_EQ(config.m_randomItemConfig.m_selectionDuration, 10.0f);
    EXPECT_EQ(config.m_autoPickConfig.m_roulettePreviewDuration, 1.0f);
    EXPECT_EQ(config.m_autoPickConfig.m_rouletteDuration, 2.0f);
    EXPECT_TRUE(config.m_autoPickConfig.m_clockwise);
    EXPECT_EQ(config.m_contentScale, 1.0f);
    EXPECT_EQ(config.m_gridScale, 1.0f);
    EXPECT_TRUE(config.m_gridDims.empty());
    EXPECT_EQ(config.m_background, "");
    EXPECT_EQ(config.m_comment, "");
    EXPECT_FALSE(config.m_invertRows);
    EXPECT_FALSE(config.m_invertCols);
    EXPECT_FALSE(config.m_centralize);
}

TEST_F(BonusAssetsTest, EveryGridKeyIsStored) {
    // The scales, flags and strategies given here differ from their defaults, so a key that was
    // read but not stored would show. The two strategies and their texts also differ from each
    // other, which would reveal a swap between boxes and assets.
    const BonusGameGridAssetsConfig config = GridConfigParser().parseString(R"({"type": "row_based_grid",
        "grid_scale": 0.5, "content_scale": 0.75, "rows": 4, "cols": 5, "grid_dims": [3, 4, 3],
        "auto_pick": {"clockwise": false}, "random_item": {"box_switch_interval": 0.25, "comment": "fast"},
        "invert_rows": true, "invert_cols": true, "centralize": true, "shuffle_strategy": "random",
        "shuffle_parameters": "ignored", "assets_shuffle_strategy": "norepeat", "assets_shuffle_parameters": "x",
        "background": "grid_bg.png", "comment": "rows"})");
    EXPECT_EQ(config.m_type, GridType::ROW_BASED_GRID);
    EXPECT_EQ(config.m_gridScale, 0.5f);
    EXPECT_EQ(config.m_contentScale, 0.75f);
    // Rows and cols are kept for a row-based grid too, and are not matched against grid_dims: 4
    // rows stand beside three row sizes.
    EXPECT_EQ(config.m_nRows, 4);
    EXPECT_EQ(config.m_nCols, 5);
    EXPECT_EQ(config.m_gridDims, (std::vector<int32_t>{3, 4, 3}));
    EXPECT_FALSE(config.m_autoPickConfig.m_clockwise);
    // A nested object that gives some of its members leaves the others at their defaults:
    // auto_pick set just the direction, random_item just the interval and the comment.
    EXPECT_EQ(config.m_autoPickConfig.m_rouletteDuration, 2.0f);
    EXPECT_EQ(config.m_randomItemConfig.m_boxSwitchInterval, 0.25f);
    EXPECT_EQ(config.m_randomItemConfig.m_selectionDuration, 10.0f);
    EXPECT_EQ(config.m_randomItemConfig.m_comment, "fast");
    EXPECT_TRUE(config.m_invertRows);
    EXPECT_TRUE(config.m_invertCols);
    EXPECT_TRUE(config.m_centralize);
    EXPECT_EQ(config.m_boxesShuffleStrategy, ShuffleStrategy::RANDOM);
    // The text is stored as it stands although the 'random' strategy has no use for it; its form
    // is checked for 'manual' alone.
    EXPECT_EQ(config.m_boxesShuffleParameters, "ignored");
    EXPECT_EQ(config.m_assetsShuffleStrategy, ShuffleStrategy::NO_REPEAT);
    EXPECT_EQ(config.m_assetsShuffleParameters, "x");
    EXPECT_EQ(config.m_background, "grid_bg.png");
    EXPECT_EQ(config.m_comment, "rows");
}

TEST_F(BonusAssetsTest, EveryGridRuleRefusesItsCaseWithItsMessage) {
    const GridConfigParser parser;
    // One reel with no members is enough to pass, since its default speed and duration are
    // themselves valid.
    const std::string reel = R"("reels": [{}])";
    // The extreme row sizes show that the sum must be wider than 32 bits. 2147483647 + 2147483647
    // + 2 is 4294967296, which would wrap to 0 and be refused, yet the row is accepted.
    // -2147483648 twice plus 5 would wrap to 5 and pass, yet the true sum is negative and the row
    // is refused. An ordinary mix such as 0 + 3 - 1 = 2 passes.
    const struct {
        // The scale limit lies slightly above 0, not at it: 0.0000001 is refused as a content
        // scale while 0.000001 is accepted as a grid scale. A negative scale falls under the same
        // "too small" rule.
        std::string text;
        std::string message;  // empty: accepted
    } cases[] = {
        {"{}", "grid 'type' is not specified"},
        {R"({"rows": 2, "cols": 2})", "grid 'type' is not specified"},
        {grid("Matrix", R"("rows": 1, "cols": 1)"), "'type' is not detected"},
        {grid("pick"), "'type' is not detected"},
        {R"({"type": 1})", "'type' should be a string"},
        {grid("fixed_position", R"("content_scale": 0)"), "'content_scale' is too small"},
        {grid("fixed_position", R"("content_scale": 0.0000001)"), "'content_scale' is too small"},
        {grid("fixed_position", R"("grid_scale": 0.000001)"), ""},
        {grid("fixed_position", R"("grid_scale": -1)"), "'grid_scale' is too small (close to 0)"},
        // Matrix sizes, and none for the other kinds.
        {grid("matrix", R"("rows": 0, "cols": 3)"), "'matrix' placing should have positive 'rows' and 'cols' defined"},
        {grid("matrix", R"("rows": 3)"), "'matrix' placing should have positive 'rows' and 'cols' defined"},
        {grid("matrix", R"("rows": 1, "cols": 1)"), ""},
        {grid("fixed_position", R"("rows": 0, "cols": -4)"), ""},
        // Row sizes: single rows have no rule, the array's sum must be at least 1.
        {grid("row_based_grid", R"("grid_dims": [0, 3, -1])"), ""},
        {grid("row_based_grid", R"("grid_dims": [0, 0])"), "'row_sizes' has no non-zero-sized row"},
        {grid("row_based_grid", R"("grid_dims": [2147483647, 2147483647, 2])"), ""},
        {grid("row_based_grid", R"("grid_dims": [-2147483648, -2147483648, 5])"), "'row_sizes' has no non-zero-sized row"},
        {grid("row_based_grid", R"("grid_dims": [])"), "'rows_sizes' should be non-empty array"},
        {grid("row_based_grid", R"("grid_dims": 3)"), "'rows_sizes' should be non-empty array"},
        {grid("row_based_grid"), "'row_based_grid' placing should have 'grid_dims' specified"},
        // Reels: the array is checked before the missing-reel rule.
        {grid("vertical_wheel"), "'vertical_wheel' grid hasn't any reel configured"},
        {grid("vertical_wheel", R"("reels": [])"), "'reels' should ba non-empty array"},
        {grid("vertical_wheel", R"("reels": {})"), "'reels' should ba an array"},
        {grid("vertical_wheel", reel), ""},
        // Wheels, and a circular wheel must have one.
        {grid("circular_wheel"), "'circular_wheel' grid hasn't any wheel configured"},
        {grid("circular_wheel", R"("wheels": [])"), "'wheels' should ba non-empty array"},
        {grid("circular_wheel", R"("wheels": "w")"), "'wheels' should ba an array"},
        {wheelGrid(R"("type": "plain")"), ""},
        {grid("random_item"), ""},
        {grid("random_item", R"("random_item": {"box_switch_interval": 1, "selection_duration": 1})"), kRandomItem},
        {grid("random_item", R"("random_item": {"selection_duration": 0.4})"), kRandomItem},
        {grid("random_item", R"("random_item": {"box_switch_interval": 0, "selection_duration": 1})"), kRandomItem},
        {grid("random_item", R"("random_item": {"box_switch_interval": 0.2, "selection_duration": 0.3})"), ""},
        // Shuffle strategy names are exact.
        {grid("fixed_position", R"("shuffle_strategy": "NoRepeat")"), kStrategy},
        {grid("fixed_position", R"("assets_shuffle_strategy": "Random")"), kStrategy},
        {grid("fixed_position", R"("shuffle_strategy": "norepeat", "assets_shuffle_strategy": "reverse")"), ""},
    };
    // Accepted and refused texts share one loop, so both sides of a limit can stand next to each
    // other in the table.
    for (const auto& c : cases) {
        expectOutcome(parser, c.text, c.message);
    }
}

TEST_F(BonusAssetsTest, AReelReadsItsDurationAsOneValueOrBounds) {
    const GridConfigParser parser;
    // The lambda returns by value, so the reel is copied out of the parsed config before that
    // temporary is destroyed.
    const auto reelOf = [&](const std::string& members) {
        return parser.parseString(grid("vertical_wheel", R"("reels": [{)" + members + "}]")).m_reelConfigs.at(0);
    };
    const BonusGameGridReelConfig defaults = reelOf("");
    EXPECT_EQ(defaults.m_spinSpeed, 1.0f);
    EXPECT_EQ(defaults.m_spinDuration.min, 1.0f);
    EXPECT_EQ(defaults.m_spinDuration.max, 5.0f);

    // A plain number fills both bounds, so readers of the config can treat each duration as a
    // range: 2 becomes min 2 and max 2.
    const BonusGameGridReelConfig single = reelOf(R"("spin_duration": 2)");
    EXPECT_EQ(single.m_spinDuration.min, 2.0f);
    EXPECT_EQ(single.m_spinDuration.max, 2.0f);

    // A negative speed is valid: the reel spins downward.
    const BonusGameGridReelConfig full = reelOf(R"("spin_speed": -1.5, "spin_duration": [0.5, 3],
        "spin_music": "reel.ogg", "spin_start_sfx": "start.ogg", "spin_stop_sfx": "stop.ogg",
        "click_sfxs": ["c1.ogg", "c2.ogg"], "comment": "left")");
    EXPECT_EQ(full.m_spinSpeed, -1.5f);
    EXPECT_EQ(full.m_spinDuration.min, 0.5f);
    EXPECT_EQ(full.m_spinDuration.max, 3.0f);
    EXPECT_EQ(full.m_spinMusic, "reel.ogg");
    EXPECT_EQ(full.m_spinStartSfx, "start.ogg");
    EXPECT_EQ(full.m_spinStopSfx, "stop.ogg");
    EXPECT_EQ(full.m_clickSfxs, (std::vector<std::string>{"c1.ogg", "c2.ogg"}));
    EXPECT_EQ(full.m_comment, "left");

    // An array must hold exactly two numbers. [1] is refused like [1, 2, 3]; a single duration is
    // written without brackets.
    const char* lengthRule = "'spin_duration' should be set [min, max] or as single value";
    // The bounds must satisfy 0 < min <= max: [3, 2] is reversed, 0 turns into the range 0 to 0,
    // and [-1, 2] starts below 0. A wrong element is reported by its index counted from 0, so the
    // "2" in [1, "2"] is 'spin_duration[1]'.
    const struct {
        const char* reel;
        std::string message;
    } cases[] = {
        {R"("spin_duration": [3, 2])", kReelBounds},
        {R"("spin_duration": 0)", kReelBounds},
        {R"("spin_duration": [-1, 2])", kReelBounds},
        {R"("spin_duration": [1, 2, 3])", lengthRule},
        {R"("spin_duration": [1])", lengthRule},
        {R"("spin_duration": "2")", "'spin_duration' should be a number or an array"},
        {R"("spin_duration": [1, "2"])", "'spin_duration[1]' should be a number within the range of a 32-bit float"},
    };
    for (const auto& c : cases) {
        // The explicit std::string is needed because c.reel is a char pointer, and two pointers
        // cannot be joined with +.
        expectRule(parser, grid("vertical_wheel", std::string(R"("reels": [{)") + c.reel + "}]"), c.message);
    }
}

TEST_F(BonusAssetsTest, AWheelNeedsItsTypeBorderAngleAndBounds) {
    const GridConfigParser parser;
    const BonusGameGridWheelConfig wheel =
        parser.parseString(wheelGrid(R"("type": "firewheel", "fireSectorBg": "fire.png", "picker_angle": 90,
            "spin_speed": [0.5, 2], "spin_duration": 4, "spin_start_sfx": "go.ogg", "spin_stop_sfx": "stop.ogg",
            "comment": "fire")"))
            .m_wheelConfigs.at(0);
    EXPECT_EQ(wheel.m_wheelType, "firewheel");
    EXPECT_EQ(wheel.m_pieBorderCsb, "border.csb");
    EXPECT_EQ(wheel.m_fireSectorBg, "fire.png");
    EXPECT_EQ(wheel.m_pickerAngle, 90.0f);
    EXPECT_EQ(wheel.m_spinSpeed.min, 0.5f);
    EXPECT_EQ(wheel.m_spinSpeed.max, 2.0f);
    // The single value 4 becomes both bounds, by the same reading as for reels.
    EXPECT_EQ(wheel.m_spinDuration.min, 4.0f);
    EXPECT_EQ(wheel.m_spinDuration.max, 4.0f);
    EXPECT_EQ(wheel.m_spinStartSfx, "go.ogg");
    EXPECT_EQ(wheel.m_spinStopSfx, "stop.ogg");
    EXPECT_EQ(wheel.m_comment, "fire");

    // A type and a border scene are all a plain wheel needs, so everything compared below comes
    // from the defaults.
    const BonusGameGridWheelConfig defaults = parser.parseString(wheelGrid(R"("type": "plain")")).m_wheelConfigs.at(0);
    EXPECT_EQ(defaults.m_pickerAngle, 0.0f);
    EXPECT_EQ(defaults.m_spinSpeed.min, 0.1f);
    EXPECT_EQ(defaults.m_spinSpeed.max, 1.0f);
    EXPECT_EQ(defaults.m_spinDuration.min, 3.0f);
    EXPECT_EQ(defaults.m_spinDuration.max, 6.0f);

    // Both ends of the angle range are included: 0 and 360 pass, -0.5 and 360.5 do not. Equal
    // speed bounds such as [0.5, 0.5] pass as well. Unlike the duration, the speed has no
    // single-value form, so 1 fails as not being an array and [0.5] fails for its length.
    const struct {
        // The extra demand for 'fireSectorBg' hangs on the exact spelling 'firewheel'; 'Firewheel'
        // passes without that member.
        std::string text;
        std::string message;  // empty: accepted
    } cases[] = {
        {wheelGrid(""), "'circular_wheel' 'type' should be non-empty"},
        {grid("circular_wheel", R"("wheels": [{"type": "plain"}])"), "'circular_wheel' 'pieborder_csb' should be non-empty"},
        {wheelGrid(R"("type": "firewheel")"), "'circular_wheel' should have non-empty field 'fireSectorBg' for type 'firewheel'"},
        {wheelGrid(R"("type": "Firewheel")"), ""},
        {wheelGrid(R"("type": "plain", "picker_angle": 360)"), ""},
        {wheelGrid(R"("type": "plain", "picker_angle": 0)"), ""},
        {wheelGrid(R"("type": "plain", "picker_angle": 360.5)"), kPickerAngle},
        {wheelGrid(R"("type": "plain", "picker_angle": -0.5)"), kPickerAngle},
        {wheelGrid(R"("type": "plain", "spin_duration": [6, 3])"), kWheelBounds},
        {wheelGrid(R"("type": "plain", "spin_duration": [1, 2, 3])"),
         "'spin_duration' should be set [min, max] or as single value"},
        {wheelGrid(R"("type": "plain", "spin_speed": [2, 1])"), kWheelSpeed},
        {wheelGrid(R"("type": "plain", "spin_speed": [-1, -0.5])"), kWheelSpeed},
        {wheelGrid(R"("type": "plain", "spin_speed": [0, 1])"), kWheelSpeed},
        {wheelGrid(R"("type": "plain", "spin_speed": [0.5, 0.5])"), ""},
        {wheelGrid(R"("type": "plain", "spin_speed": [0.5])"), "'spin_speed' should be set [min, max]"},
        {wheelGrid(R"("type": "plain", "spin_speed": 1)"), "'spin_speed' should be an array"},
    };
    for (const auto& c : cases) {
        expectOutcome(parser, c.text, c.message);
    }
}

TEST_F(BonusAssetsTest, ShuffleStrategiesAreFoundByTheirExactNames) {
    // The key 'norepeat' has no underscore although its enumerator is NO_REPEAT, so the names
    // cannot be derived from the enumerators and are listed in full.
    const struct {
        const char* name;
        ShuffleStrategy strategy;
    } cases[] = {
        {"none", ShuffleStrategy::NONE},         {"reverse", ShuffleStrategy::REVERSE},
        {"random", ShuffleStrategy::RANDOM},     {"norepeat", ShuffleStrategy::NO_REPEAT},
        {"manual", ShuffleStrategy::MANUAL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridConfigParser::getShuffleStrategyByName(c.name), c.strategy) << c.name;
    }
    // Letter case counts and blanks are not trimmed: "manual " with its trailing blank is as
    // unknown as "NoRepeat".
    for (const char* unknown : {"NoRepeat", "None", "", "manual "}) {
        // Names the current spelling in a failure, as the lambda below carries no text of its own.
        SCOPED_TRACE(unknown);
        engine::testing::expectViolation([&] { GridConfigParser::getShuffleStrategyByName(unknown); }, kStrategy);
    }
}

TEST_F(BonusAssetsTest, AManualShuffleTextIsCheckedWhenTheGridIsRead) {
    const GridConfigParser parser;
    // The boxes and the assets have one rule each, differing in the key they name, so a row also
    // proves which of the two texts was found at fault.
    const std::string boxesRule =
        "'shuffle_parameters' should be integers of 32 bits separated by commas for the 'manual' shuffle";
    const std::string assetsRule =
        "'assets_shuffle_parameters' should be integers of 32 bits separated by commas for the 'manual' shuffle";
    // Both strategies are set to manual but just one text is supplied. The other keeps its
    // default, which must pass, so an error can come from `key` alone.
    const auto manual = [](const char* key, const char* text) {
        return grid("fixed_position",
                    std::string(R"("shuffle_strategy": "manual", "assets_shuffle_strategy": "manual", ")") + key +
                        R"(": ")" + text + "\"");
    };
    // The numbers cover the whole 32-bit range, with 2147483648 the first value above it. The last
    // row puts the text before its strategy: the check has to wait until both members are read, or
    // the bad text would slip through under the default strategy.
    const struct {
        std::string text;
        std::string message;  // empty: accepted
    } cases[] = {
        {manual("shuffle_parameters", "2,0,1"), ""},
        {manual("shuffle_parameters", "2, 0, 1,"), ""},
        {manual("assets_shuffle_parameters", "-2147483648, 2147483647"), ""},
        {manual("shuffle_parameters", "2,,1"), boxesRule},
        {manual("shuffle_parameters", "2,x,1"), boxesRule},
        {manual("shuffle_parameters", "1, 2 3"), boxesRule},
        {manual("assets_shuffle_parameters", "2147483648"), assetsRule},
        {manual("assets_shuffle_parameters", ",0"), assetsRule},
        // Only the manual strategy reads its text.
        {grid("fixed_position", R"("shuffle_strategy": "random", "shuffle_parameters": "2,,1")"), ""},
        {grid("fixed_position", R"("shuffle_parameters": "2,,1", "shuffle_strategy": "manual")"), boxesRule},
    };
    for (const auto& c : cases) {
        expectOutcome(parser, c.text, c.message);
    }
}

TEST_F(BonusAssetsTest, AManualShuffleTextReadsAsIndicesInTextOrder) {
    using Indices = std::vector<int32_t>;
    // One comma may end the list, as in "2, 0, 1,", but a comma with no number before it makes the
    // whole text invalid. Blanks, tabs and a single sign around a number are accepted; leftovers
    // such as the x in "1x" or the .5 in "1.5" are not.
    const struct {
        const char* text;
        // nullopt stands for a malformed text and differs from a present but empty list, which is
        // what a text of blanks gives.
        std::optional<Indices> indices;
    } cases[] = {
        {"2,0,1", Indices{2, 0, 1}},
        {"2, 0, 1,", Indices{2, 0, 1}},
        {" +3 ,\t-4 ", Indices{3, -4}},
        {"", Indices{}},
        {"  ", Indices{}},
        {"7", Indices{7}},
        {"2,,1", std::nullopt},
        {",", std::nullopt},
        {"1,x", std::nullopt},
        {"1x", std::nullopt},
        {"1.5", std::nullopt},
        {"+-1", std::nullopt},
        {"-", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
    };
    for (const auto& c : cases) {
        // The quotes around the text make leading and trailing blanks visible in a failure.
        EXPECT_EQ(readManualShuffleParameters(c.text), c.indices) << '"' << c.text << '"';
    }
}

}  // namespace
