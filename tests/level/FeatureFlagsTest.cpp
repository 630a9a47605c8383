/*
 * Checks how the level parser turns the extra flags of tiles, and the Transform property of a game
 * mode, into objects, and which settings it refuses with which message. Small helpers glue raw
 * JSON fragments into a LevelText, which goes either to parse, followed by a look at the result
 * through tileOf, or to expectParseViolation with the expected text. Most rules sit in tables
 * whose rows run through one loop, and in several of them a null message marks a row that must
 * parse. Because the fragments are joined as plain text, commas and braces have to match between a
 * helper and its caller. Anything taken from a parsed level belongs to that parse and is fetched
 * again after the next one.
 */
#include <climits>
#include <memory>

#include "level/extraflags/MegaExtraFlag.h"
#include "level/extraflags/MultiplierExtraFlag.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "level/extraflags/StackedSingleExtraFlag.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "level/properties/TransformProperty.h"
#include "level/extraflags/TransformerExtraFlag.h"
#include "LevelTestSupport.h"

namespace {

using Type = GameModeProperty::Type;

// Expected when Direction is empty, when Random is true beside a coordinate, and when Random is
// false with just one of the two coordinates.
constexpr const char* kDirectionShapeMessage =
    "If Random is defined then both Reel and Row should not be defined and vice versa.";
// Expected when a step is too long for the grid once the tile's own size is taken off. A one-row
// tile on 5 reels of 3 rows may step up to 4 reels or 2 rows in either direction.
constexpr const char* kDirectionLimitMessage =
    "Sticky tile Direction Reel or Row by absolute value cannot be "
    "larger than reel or row count minus the tile size for the certain game mode.";
// Expected when a start cell lies beyond the grid. Cells count from zero, so on 5 reels of 3 rows
// the last valid one is reel 4, row 2.
constexpr const char* kStartLimitMessage =
    "Sticky tile Start Reel or Row by absolute value cannot be larger than reel or row count for the certain game mode.";
// Neither mode has properties, so tests built on it can differ between modes only through the
// tiles they define.
constexpr const char* kTwoModes = R"([{"Name": "Default", "Properties": {}}, {"Name": "FreeSpins", "Properties": {}}])";

// A plain tile and a tile "Probe" with `flags` in every mode; `members` go on the probe.
LevelText probeLevel(const std::string& flags, const std::string& members = "", const std::string& probability = "1") {
    // Only the tiles are replaced here. A test that needs other rows or game modes changes them on
    // the returned value before parsing.
    LevelText text;
    // The probe's `members` text is appended directly after the flags member, so it has to begin
    // with its own comma, as kLine does. Plain is always present with id 1 and gives transformers
    // an unflagged tile to aim at.
    text.tiles = tilesArray({tileJson("Plain", 1), tileJson("Probe", 2, probability, flagsMember(flags) + members)});
    return text;
}

// Returns a whole flags object, so `body` must be a complete JSON object itself: "{}" becomes
// {"Sticky": {}}.
std::string sticky(const std::string& body) { return R"({"Sticky": )" + body + "}"; }

// Parses three levels in turn: an empty Sticky object to pin down the defaults, one with the
// settings written out, and one with a random direction.
TEST_F(LevelParserTest, StickyDefaultsAndValues) {
    parse(probeLevel(sticky("{}")));
    auto flag = tileOf("Default", "Probe").extraFlags.stickyExtraFlag;
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->isWinDependent);
    // A missing Duration is stored as INT_MAX, not as 0, so code that adds to the duration has to
    // mind overflow.
    EXPECT_EQ(flag->duration, INT_MAX);
    EXPECT_FALSE(flag->directionData.isConfigured);
    EXPECT_FALSE(flag->directionData.isRandom);
    EXPECT_EQ(flag->directionData.reel, 0);
    EXPECT_EQ(flag->directionData.row, 0);
    // isConfigured tells a missing Start from a written one. The count of 0 and the empty list
    // alone describe the absent case without saying why they are empty.
    EXPECT_FALSE(flag->startData.isConfigured);
    EXPECT_EQ(flag->startData.randomCount, 0);
    EXPECT_TRUE(flag->startData.tilePositions.empty());

    // RandomCount and Positions may be given together, and both are kept. InvolvedInWin is the
    // JSON name behind isWinDependent, and a step of -1 shows that directions are signed.
    parse(probeLevel(sticky(R"({"Duration": 3, "Direction": {"Reel": -1, "Row": 0}, "InvolvedInWin": false,
        "Start": {"RandomCount": 2, "Positions": [{"Reel": 4, "Row": 2}, {"Reel": 0, "Row": 1}]}})")));
    // The pointer fetched earlier belongs to the previous level, so it has to be taken again
    // before the new values are checked.
    flag = tileOf("Default", "Probe").extraFlags.stickyExtraFlag;
    EXPECT_EQ(flag->duration, 3);
    EXPECT_FALSE(flag->isWinDependent);
    EXPECT_TRUE(flag->directionData.isConfigured);
    EXPECT_FALSE(flag->directionData.isRandom);
    EXPECT_EQ(flag->directionData.reel, -1);
    EXPECT_EQ(flag->directionData.row, 0);
    EXPECT_TRUE(flag->startData.isConfigured);
    EXPECT_EQ(flag->startData.randomCount, 2);
    // The vector comparison also fixes the order: {4, 2} stays ahead of {0, 1}, as written, with
    // no sorting by reel.
    EXPECT_EQ(flag->startData.tilePositions, (std::vector<TilePosition>{{4, 2}, {0, 1}}));

    parse(probeLevel(sticky(R"({"Direction": {"Random": true}})")));
    flag = tileOf("Default", "Probe").extraFlags.stickyExtraFlag;
    EXPECT_TRUE(flag->directionData.isRandom);
    // With a random direction reel and row hold INT_MAX, while a missing Direction leaves them at
    // 0. Neither number is a usable step here, so isRandom has to be looked at before the
    // coordinates.
    EXPECT_EQ(flag->directionData.reel, INT_MAX);
    EXPECT_EQ(flag->directionData.row, INT_MAX);
}

// Covers the shape of Direction, the types of the simple members, the start cells and the clash
// with StackedSingle, then the demand for a rectangular grid.
TEST_F(LevelParserTest, StickyRules) {
    struct Case {
        const char* flags;
        const char* message;  // null: accepted
    };
    // Random set to false counts as not random, so it needs both coordinates: {false, 1, 1} passes
    // and {false, 1} does not. A Start with a count of 0 and an empty list is treated like an
    // empty Start. Start cells are checked at both ends: -1 fails for reel and row, row 3 and reel
    // 5 fail, and {4, 2} is the last cell that passes.
    const Case cases[] = {
        {R"({"Sticky": {"Direction": {}}})", kDirectionShapeMessage},
        {R"({"Sticky": {"Direction": {"Random": false, "Reel": 1}}})", kDirectionShapeMessage},
        {R"({"Sticky": {"Direction": {"Random": true, "Row": 1}}})", kDirectionShapeMessage},
        {R"({"Sticky": {"Direction": {"Random": false, "Reel": 1, "Row": 1}}})", nullptr},
        {R"({"Sticky": {"InvolvedInWin": 1}})", "Sticky extra flag involved in win not a bool"},
        {R"({"Sticky": {"Duration": "long"}})", "JSON: Sticky Duration should be an integer"},
        {R"({"Sticky": {"Start": {}}})",
         "Start paramter of Sticky Extra flag is misconfigured.Either set random positions count or set exact positions."},
        {R"({"Sticky": {"Start": {"RandomCount": 0, "Positions": []}}})",
         "Start paramter of Sticky Extra flag is misconfigured.Either set random positions count or set exact positions."},
        {R"({"Sticky": {"Start": {"Positions": [{"Reel": 1}]}}})",
         "Both Reel and Row should be specified for sticky tile start positions, if they are not randomly positoned."},
        {R"({"Sticky": {"Start": {"Positions": [{"Reel": -1, "Row": 0}]}}})", "Reel should be non negative"},
        {R"({"Sticky": {"Start": {"Positions": [{"Reel": 0, "Row": -1}]}}})", "Row should be non negative"},
        {R"({"Sticky": {"Start": {"Positions": [{"Reel": 0, "Row": 3}]}}})", kStartLimitMessage},
        {R"({"Sticky": {"Start": {"Positions": [{"Reel": 5, "Row": 0}]}}})", kStartLimitMessage},
        {R"({"Sticky": {"Start": {"Positions": [{"Reel": 4, "Row": 2}]}}})", nullptr},
        {R"({"Sticky": {"Start": {"RandomCount": 2}}})", nullptr},
        {R"({"Sticky": {"Direction": {"Reel": 1, "Row": 0}}})", nullptr},
        // The direction rule sees only the flags written before "Sticky".
        {R"({"StackedSingle": {"Height": [1]}, "Sticky": {"Direction": {"Random": true}}})",
         "Sticky with Direction can not be Stacked Single"},
        {R"({"Sticky": {"Direction": {"Random": true}}, "StackedSingle": {"Height": [1]}})", nullptr},
        {R"({"StackedSingle": {"Height": [1]}, "Sticky": {}})", nullptr},
    };
    for (const Case& c : cases) {
        // The rows share the same assertion lines, so the trace is what tells which JSON text
        // failed.
        SCOPED_TRACE(c.flags);
        if (c.message == nullptr) {
            parse(probeLevel(c.flags));
        } else {
            expectParseViolation(probeLevel(c.flags), c.message);
        }
    }

    // The direction is random, so no step length can be at fault and the uneven rows are the one
    // thing left to refuse. MegaTilesFitTheGrid parses uneven rows successfully, which shows that
    // such a grid is not refused for every level.
    LevelText uneven = probeLevel(sticky(R"({"Direction": {"Random": true}})"));
    uneven.rows = R"({"Default": [3, 3, 4, 3, 3]})";
    expectParseViolation(uneven, "Rows per reel should be equal, i.e. grid should be rectangular.");
}

// On 5 reels of 3 rows a step may reach the far edge minus the tile's own size.
TEST_F(LevelParserTest, StickyStepsStayWithinTheGrid) {
    // Each row is one step, with the heights of an optional Stacked flag that make the tile taller
    // and so shorten the way it can go.
    struct Case {
        int reel;
        int row;
        const char* stacked;  // heights, or null for a one-row tile
        bool accepted;
    };
    // The limit is the grid size minus the tile size. One-row tiles get 5 - 1 = 4 reels and 3 - 1
    // = 2 rows. With heights [1, 2] the tallest counts, so the row limit is 3 - 2 = 1: a step of 1
    // passes and 2 fails. Height 3 leaves 0, so the tile may not move by a row at all. INT_MIN is
    // listed because its absolute value does not fit in an int, and it still has to be refused.
    const Case cases[] = {
        {4, 0, nullptr, true},     {-4, 0, nullptr, true},     {5, 0, nullptr, false},  {-5, 0, nullptr, false},
        {0, 2, nullptr, true},     {0, -2, nullptr, true},     {0, 3, nullptr, false},  {0, -3, nullptr, false},
        {0, 1, "[1, 2]", true},    {0, -1, "[2]", true},       {0, 2, "[1, 2]", false}, {0, 0, "[3]", true},
        {0, 1, "[3]", false},      {INT_MIN, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        // c.stacked is null for one-row tiles, and appending a null char pointer to a std::string
        // is undefined behaviour, so an empty text takes its place.
        SCOPED_TRACE(std::to_string(c.reel) + ", " + std::to_string(c.row) + " " + (c.stacked ? c.stacked : ""));
        // The two closing braces end Direction and Sticky. The outer flags object stays open so
        // that Stacked can still be added.
        std::string flags = R"({"Sticky": {"Direction": {"Reel": )" + std::to_string(c.reel) + R"(, "Row": )" +
                            std::to_string(c.row) + "}}";
        // Stacked is written after Sticky and must still shorten the step: row 2 passes without it
        // and fails with [1, 2]. The length check therefore cannot rely on the flags read before
        // Sticky, unlike the StackedSingle rule in StickyRules.
        if (c.stacked != nullptr) {
            flags += std::string(R"(, "Stacked": {"Height": )") + c.stacked + "}";
        }
        flags += "}";
        if (c.accepted) {
            parse(probeLevel(flags));
        } else {
            expectParseViolation(probeLevel(flags), kDirectionLimitMessage);
        }
    }
}

// Two sticky tiles clash when both can appear in the same game mode. Carrying the flag in two
// tiles is not enough by itself.
TEST_F(LevelParserTest, OneStickyTilePerMode) {
    LevelText both;
    both.tiles = tilesArray({tileJson("Plain", 1), tileJson("StickyA", 2, "1", flagsMember(sticky("{}"))),
                             tileJson("StickyB", 3, "1", flagsMember(sticky("{}")))});
    expectParseViolation(both, "Only one tile can be configured as a sticky.");

    LevelText perMode;
    perMode.gameModes = kTwoModes;
    // The probability argument is raw text that can run on into a further member: 1, "FreeSpins":
    // 0 sets the first value and adds one for FreeSpins. StickyA thus appears in Default alone and
    // StickyB in FreeSpins alone. Both carry the flag in both modes, yet each mode has a single
    // sticky tile that can show up, so the level is accepted.
    perMode.tiles = tilesArray({tileJson("Plain", 1),
                                tileJson("StickyA", 2, R"(1, "FreeSpins": 0)", flagsMember(sticky("{}"))),
                                tileJson("StickyB", 3, R"(0, "FreeSpins": 1)", flagsMember(sticky("{}")))});
    parse(perMode);
    EXPECT_NE(tileOf("Default", "StickyA").extraFlags.stickyExtraFlag, nullptr);
    EXPECT_NE(tileOf("FreeSpins", "StickyB").extraFlags.stickyExtraFlag, nullptr);
}

// Begins with a comma because probeLevel appends it behind the flags member. It goes with each
// probe here that has a Multiplier flag.
constexpr const char* kLine = R"(, "Algorithm": "LeftToRight")";

// A multiplier can be written as one Value and Probability pair or as a list, and both forms end
// up in the same map from value to probability.
TEST_F(LevelParserTest, MultiplierDistributions) {
    parse(probeLevel(R"({"Multiplier": {"Value": 3, "Probability": 40}})", kLine));
    auto flag = tileOf("Default", "Probe").extraFlags.multiplierExtraFlag;
    ASSERT_NE(flag, nullptr);
    // A single pair may stay below 100: 40 is stored as given, without a second entry for the
    // remaining 60. The sum rule in MultiplierRules concerns the list form.
    EXPECT_EQ(flag->valueProbabilities, (std::map<int, int>{{3, 40}}));
    EXPECT_TRUE(flag->isWinDependent);

    parse(probeLevel(R"({"Multiplier": {"ValueProbabilities": [{"Value": 5, "Probability": 10},
        {"Value": 2, "Probability": 90}], "InvolvedInWin": false}})",
                     kLine));
    flag = tileOf("Default", "Probe").extraFlags.multiplierExtraFlag;
    // The list names 5 before 2, but a std::map is ordered by key, so the order in the JSON text
    // is lost.
    EXPECT_EQ(flag->valueProbabilities, (std::map<int, int>{{2, 90}, {5, 10}}));
    EXPECT_FALSE(flag->isWinDependent);
}

TEST_F(LevelParserTest, MultiplierRules) {
    struct Case {
        const char* multiplier;
        const char* message;
    };
    // The list must add up to exactly 100: 60 + 39 = 99 fails, and an empty list adds up to 0 and
    // gets the same message. Two entries for value 2 at 50 each do reach 100, so they pass the sum
    // and need the separate check for unique values; in a map they would fall together into one
    // entry. A single probability must lie within 1 to 100, shown by 0 and 101 failing, and the
    // value must be at least 1.
    const Case cases[] = {
        {R"({"ValueProbabilities": [{"Value": 2, "Probability": 60}, {"Value": 3, "Probability": 39}]})",
         "sum of probability values should be 100."},
        {R"({"ValueProbabilities": []})", "sum of probability values should be 100."},
        {R"({"ValueProbabilities": [{"Value": 2, "Probability": 50}, {"Value": 2, "Probability": 50}]})",
         "Values should be unique"},
        {R"({"Value": 3, "Probability": 0})", "Probability value should be greater than 0"},
        {R"({"Value": 3, "Probability": 101})", "Probability value should  not be greater than 100"},
        {R"({"Value": 0, "Probability": 40})", "Multiplier value should be greater or equal to 1"},
        {R"({"Probability": 40})", "Value for multiplier not defined in Json Multiplier extra flag"},
        {R"({"Value": 3})", "Probability for multiplier not defined in Json Multiplier extra flag"},
        {R"({"Value": 3.5, "Probability": 40})", "JSON: Multiplier Value should be an integer"},
        {R"({"Value": 3, "Probability": 40, "InvolvedInWin": "yes"})", "JSON: Multiplier InvolvedInWin should be a bool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        // Each row holds just the inner object, so the Multiplier key and the outer brace are put
        // around it here.
        expectParseViolation(probeLevel(std::string(R"({"Multiplier": )") + c.multiplier + "}", kLine), c.message);
    }
}

// Stacked and StackedSingle share the format of Height and its checks, so the same body runs once
// for each key.
TEST_F(LevelParserTest, StackedHeights) {
    for (const char* key : {"Stacked", "StackedSingle"}) {
        SCOPED_TRACE(key);
        // Builds the flags object around the key of the current pass; `body` must be a complete
        // JSON object.
        const auto flags = [key](const char* body) { return std::string(R"({")") + key + R"(": )" + body + "}"; };
        parse(probeLevel(flags(R"({"Height": [2, 2]})")));
        const ExtraflagsContainer& container = tileOf("Default", "Probe").extraFlags;
        // Equal heights are kept as two entries. Collecting them into a set would turn {2, 2} into
        // {2} and fail here.
        EXPECT_EQ(container.getHeights(), (std::vector<int>{2, 2}));

        expectParseViolation(probeLevel(flags(R"({"Height": []})")), "Stacked tile should have height");
        expectParseViolation(probeLevel(flags(R"({"Height": [0]})")), "height should be positive");
        // The bad height comes second, which shows that the check does not stop after the first
        // entry.
        expectParseViolation(probeLevel(flags(R"({"Height": [2, -1]})")), "height should be positive");
        expectParseViolation(probeLevel(flags(R"({"Height": 2})")), "JSON: Height should be an array");
        // A missing Height and an empty one are different errors: this one comes from reading the
        // member, the empty array from the rule that a stack needs a height.
        expectParseViolation(probeLevel(flags("{}")), "JSON: missing member \"Height\"");
    }
}

// Returns a complete flags object with both braces, so no other flag can be added to it. Tests
// that combine Mega with other flags write their JSON out themselves.
std::string mega(int reelCount, int rowCount) {
    return R"({"Mega": {"ReelCount": )" + std::to_string(reelCount) + R"(, "RowCount": )" + std::to_string(rowCount) +
           "}}";
}

// The reel on which a mega tile may appear is its leftmost one, so each reel with a nonzero
// probability is checked together with the reels to its right that the block would cover.
TEST_F(LevelParserTest, MegaTilesFitTheGrid) {
    constexpr const char* kBoundsMessage =
        "Mega tile with defined reel count cannot appear on this reel or it will exceed grid bounds";
    constexpr const char* kHeightsMessage = "Mega tile cannot appear on reels with different heights";
    struct Case {
        int reelCount;
        // Raw JSON: either one number for the whole grid or an array with one entry per reel,
        // counted from 0.
        const char* probability;
        const char* rows;
        const char* message;  // null: accepted
    };
    const char* fiveByThree = R"({"Default": [3, 3, 3, 3, 3]})";
    const char* uneven = R"({"Default": [3, 3, 4, 4, 4]})";
    // With 5 reels a block of 3 may start on reel 5 - 3 = 2 at the latest. Starting on reel 3 or 4
    // would run past the last reel, and a plain 1 allows every reel, so it fails for width 3 but
    // passes for width 1. A width of 6 fits nowhere and gets the range message instead of the
    // bounds message. On the uneven grid, two reels from reel 0 have 3 rows each and pass.
    const Case cases[] = {
        {3, "[1, 1, 1, 0, 0]", fiveByThree, nullptr},
        {3, "[1, 1, 1, 1, 0]", fiveByThree, kBoundsMessage},
        {3, "[1, 1, 1, 0, 1]", fiveByThree, kBoundsMessage},
        {3, "1", fiveByThree, kBoundsMessage},
        {5, "[1, 0, 0, 0, 0]", fiveByThree, nullptr},
        {1, "1", fiveByThree, nullptr},
        {6, "[1, 0, 0, 0, 0]", fiveByThree, "Invalid range for the mega tile reel count"},
        // Starting on reel 1, the block covers reels 1 to 3, which differ; from reel 2 it does not.
        {3, "[0, 1, 0, 0, 0]", uneven, kHeightsMessage},
        {3, "[0, 0, 1, 0, 0]", uneven, nullptr},
        {2, "[1, 0, 0, 0, 0]", uneven, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reelCount) + " on " + c.probability + " " + c.rows);
        // The block is 2 rows high in each case, which fits reels of 3 or 4 rows, so the outcome
        // depends on width and start reel.
        LevelText text = probeLevel(mega(c.reelCount, 2), "", c.probability);
        text.rows = c.rows;
        if (c.message == nullptr) {
            parse(text);
            const auto& flag = tileOf("Default", "Probe").extraFlags.megaExtraFlag;
            ASSERT_NE(flag, nullptr);
            EXPECT_EQ(flag->reelCount, c.reelCount);
            EXPECT_EQ(flag->rowCount, 2);
            // A mega tile reports its row count as its one height, so callers of getHeights need
            // no special case for it.
            EXPECT_EQ(tileOf("Default", "Probe").extraFlags.getHeights(), std::vector<int>{2});
        } else {
            expectParseViolation(text, c.message);
        }
    }
}

TEST_F(LevelParserTest, MegaReadRules) {
    struct Case {
        const char* flags;
        const char* message;
    };
    // The probe may appear on every reel, where a block 2 reels wide would leave the grid. The
    // rows with ReelCount 2 still expect the message about RowCount, so the flag's own values are
    // checked before its place on the grid.
    const Case cases[] = {
        {R"({"Mega": {"RowCount": 2}})", "ReelCount parameter is not specified in Mega extra flag"},
        {R"({"Mega": {"ReelCount": "2", "RowCount": 2}})", "ReelCount paramater in Mega extra flag should be an integer"},
        {R"({"Mega": {"ReelCount": 2}})", "RowCount parameter is not specified in Mega extra flag"},
        {R"({"Mega": {"ReelCount": 2, "RowCount": 1.5}})", "RowCount paramater in Mega extra flag should be an integer"},
        // A block must cover at least one reel and one row to be placed at all.
        {R"({"Mega": {"ReelCount": 0, "RowCount": 2}})", "Invalid reelCount value"},
        {R"({"Mega": {"ReelCount": -1, "RowCount": 2}})", "Invalid reelCount value"},
        {R"({"Mega": {"ReelCount": 1, "RowCount": 0}})", "Invalid rowCount value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        expectParseViolation(probeLevel(c.flags), c.message);
    }
}

// Runs a mega tile against one conflicting flag at a time, then against several at once to fix
// which message wins.
TEST_F(LevelParserTest, MegaTilesRefuseOtherShapesAndFeaturesInOrder) {
    struct Case {
        const char* otherFlags;
        const char* message;
    };
    // An empty AffectedMeters list counts as having the flag. When several flags conflict, the
    // first broken rule is reported: ExpandingSingle beats Sticky and AffectedMeters although it
    // is written last, and ClassicNudge beats Sticky. Changing the order of the checks would
    // change these messages.
    const Case cases[] = {
        {R"("Expanding": true)", "Mega tile cannot be expanding"},
        {R"("ExpandingSingle": true)", "Mega tile cannot be expanding single"},
        {R"("Stacked": {"Height": [1]})", "Mega tile cannot be stacked"},
        {R"("StackedSingle": {"Height": [1]})", "Mega tile cannot be stacked single"},
        {R"("ClassicNudge": {})", "Mega tile cannot be a classic nudge tile"},
        {R"("Mystery": true)", "Mega tile cannot be a mystery tile"},
        {R"("Sticky": {})", "Mega tile cannot be sticky"},
        {R"("AffectedMeters": [])", "Mega tile cannot affect a meter"},
        // The order of the rules decides, not the order of the keys.
        {R"("AffectedMeters": [], "Sticky": {}, "ExpandingSingle": true)", "Mega tile cannot be expanding single"},
        {R"("Sticky": {}, "ClassicNudge": {})", "Mega tile cannot be a classic nudge tile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherFlags);
        // A block 1 reel wide and 2 rows high fits on each reel, so no bounds error can hide the
        // conflict under test.
        expectParseViolation(probeLevel(std::string(R"({"Mega": {"ReelCount": 1, "RowCount": 2}, )") + c.otherFlags + "}"),
                             c.message);
    }
}

// Returns the bare "Transformer" member without outer braces, so that callers can set other flags
// beside it or wrap it themselves. The remaining values are valid, which leaves the target as the
// usual point of interest.
std::string transformer(const std::string& target, const std::string& extra = "") {
    return R"("Transformer": {"ActivationProbability": 25, "TileTransformationProbability": 60, "TransformToTile": ")" +
           target + R"(", "IsInvolvedInWin": true, "NeighborsOnly": false)" + extra + "}";
}

// The target is written as a tile name and turned into an id per game mode, so one tile can
// transform into different tiles depending on the mode.
TEST_F(LevelParserTest, TransformerTargetsAreResolvedWithinTheirOwnMode) {
    LevelText text;
    text.gameModes = kTwoModes;
    // The probe's flags are written out per mode because flagsMember would give both modes the
    // same target. Silver has probability 0 in Default and can be found in FreeSpins alone, so its
    // id of 8 proves that the second lookup used its own mode.
    text.tiles = tilesArray({tileJson("Plain", 1), tileJson("Gold", 7),
                             tileJson("Silver", 8, R"(0, "FreeSpins": 1)"),
                             tileJson("Probe", 2, "1", R"(, "ExtraFlags": {"Default": {)" + transformer("Gold") +
                                                           R"(}, "FreeSpins": {)" + transformer("Silver") + "}}")});
    parse(text);
    auto flag = tileOf("Default", "Probe").extraFlags.transformerExtraFlag;
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->activationProbability, 25);
    EXPECT_EQ(flag->tileTransformationProbability, 60);
    EXPECT_EQ(flag->transformToTileName, "Gold");
    EXPECT_EQ(flag->getTransformToTileId(), 7);
    EXPECT_TRUE(flag->isWinDependent);
    EXPECT_FALSE(flag->affectsNeighborsOnly);
    EXPECT_EQ(tileOf("FreeSpins", "Probe").extraFlags.transformerExtraFlag->getTransformToTileId(), 8);

    // A flag built by hand has not been through the parser: it has a name but its id is still -1.
    // The getter must raise a violation then, rather than hand out -1 as if it were a tile id.
    TransformerExtraFlag unresolved;
    unresolved.transformToTileName = "Gold";
    EXPECT_EQ(unresolved.transformToTileId, -1);
    expectViolation([&] { unresolved.getTransformToTileId(); },
                    "Transform to tile \"Gold\" has not been resolved to a tile id");
}

// Each body leaves out or spoils one member and keeps the others valid, so the expected message
// can come from that member alone.
TEST_F(LevelParserTest, TransformerReadRules) {
    struct Case {
        const char* body;
        const char* message;  // null: accepted
    };
    // The two probabilities have different lower ends. ActivationProbability may be 0 to 100, so 0
    // is accepted while -1 and 101 fail; TileTransformationProbability must be 1 to 100, so 0
    // fails there. The flags are strict booleans: 1 and "no" are refused.
    const Case cases[] = {
        {R"({"TileTransformationProbability": 60, "TransformToTile": "Plain", "IsInvolvedInWin": true, "NeighborsOnly": false})",
         "Transformer ActivationProbability is not specified"},
        {R"({"ActivationProbability": "25", "TileTransformationProbability": 60, "TransformToTile": "Plain", "IsInvolvedInWin": true, "NeighborsOnly": false})",
         "Transformer ActivationProbability has to be an integer"},
        {R"({"ActivationProbability": 101, "TileTransformationProbability": 60, "TransformToTile": "Plain", "IsInvolvedInWin": true, "NeighborsOnly": false})",
         "Transformer ActivationProbability should be within [0, 100] range"},
        {R"({"ActivationProbability": -1, "TileTransformationProbability": 60, "TransformToTile": "Plain", "IsInvolvedInWin": true, "NeighborsOnly": false})",
         "Transformer ActivationProbability should be within [0, 100] range"},
        {R"({"ActivationProbability": 0, "TileTransformationProbability": 60, "TransformToTile": "Plain", "IsInvolvedInWin": true, "NeighborsOnly": false})",
         nullptr},
        {R"({"ActivationProbability": 25, "TransformToTile": "Plain", "IsInvolvedInWin": true, "NeighborsOnly": false})",
         "TileTransformationProbability are not defined for transform"},
        {R"({"ActivationProbability": 25, "TileTransformationProbability": 0, "TransformToTile": "Plain", "IsInvolvedInWin": true, "NeighborsOnly": false})",
         "TileTransformationProbability must be greater than 0"},
        {R"({"ActivationProbability": 25, "TileTransformationProbability": 101, "TransformToTile": "Plain", "IsInvolvedInWin": true, "NeighborsOnly": false})",
         "TileTransformationProbability must be equal or less than 100"},
        {R"({"ActivationProbability": 25, "TileTransformationProbability": 100, "IsInvolvedInWin": true, "NeighborsOnly": false})",
         "TransformToTile are not defined for transform"},
        {R"({"ActivationProbability": 25, "TileTransformationProbability": 100, "TransformToTile": 1, "IsInvolvedInWin": true, "NeighborsOnly": false})",
         "TransformToTile has to be a string"},
        {R"({"ActivationProbability": 25, "TileTransformationProbability": 100, "TransformToTile": "Plain", "NeighborsOnly": false})",
         "IsInvolvedInWin has to be specified"},
        {R"({"ActivationProbability": 25, "TileTransformationProbability": 100, "TransformToTile": "Plain", "IsInvolvedInWin": 1, "NeighborsOnly": false})",
         "IsInvolvedInWin has to be a boolean"},
        {R"({"ActivationProbability": 25, "TileTransformationProbability": 100, "TransformToTile": "Plain", "IsInvolvedInWin": true})",
         "NeighborsOnly has to be specified"},
        {R"({"ActivationProbability": 25, "TileTransformationProbability": 100, "TransformToTile": "Plain", "IsInvolvedInWin": true, "NeighborsOnly": "no"})",
         "NeighborsOnly has to be a boolean"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The target Plain exists in the level, so the accepted row also gets through the lookup
        // of its name.
        const LevelText text = probeLevel(std::string(R"({"Transformer": )") + c.body + "}");
        if (c.message == nullptr) {
            parse(text);
        } else {
            expectParseViolation(text, c.message);
        }
    }
}

// Covers the rules that need more than the flag itself: whether the target exists in the mode, how
// many transformers the mode has, and whether the mode has a Transform property.
TEST_F(LevelParserTest, TransformersPerMode) {
    struct Case {
        const char* what;
        const char* gameModes;
        // Holds the text itself because tilesArray builds it while the table is filled; a pointer
        // into that temporary would dangle by the time the loop runs.
        std::string tiles;
        const char* message;
    };
    // In the first row Gold has probability 0 in Default, but the probe has its flag there too, so
    // the lookup in Default fails although FreeSpins would succeed. The last two rows aim at
    // Plain, a valid target, so the clash itself is the error left to report.
    const Case cases[] = {
        {"target only in another mode", kTwoModes,
         tilesArray({tileJson("Plain", 1), tileJson("Gold", 7, R"(0, "FreeSpins": 1)"),
                     tileJson("Probe", 2, "1", flagsMember("{" + transformer("Gold") + "}"))}),
         "Transform to tile does not exist in game mode."},
        {"target nowhere", kTwoModes,
         tilesArray({tileJson("Plain", 1), tileJson("Probe", 2, "1", flagsMember("{" + transformer("Gold") + "}"))}),
         "Transform to tile does not exist in game mode."},
        {"two in one mode", kTwoModes,
         tilesArray({tileJson("Plain", 1), tileJson("First", 2, "1", flagsMember("{" + transformer("Plain") + "}")),
                     tileJson("Second", 3, "1", flagsMember("{" + transformer("Plain") + "}"))}),
         "Only one transformer tile can be defined per game mode"},
        {"beside a Transform property",
         R"([{"Name": "Default", "Properties": {"Transform": {"TransformationProbabilityPerSpin": 10,
             "TileTransformationProbability": 10, "TransformToTile": "Plain"}}}])",
         tilesArray({tileJson("Plain", 1), tileJson("Probe", 2, "1", flagsMember("{" + transformer("Plain") + "}"))}),
         "Game mode with transform property cannot have transformer tiles defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelText text;
        text.gameModes = c.gameModes;
        text.tiles = c.tiles;
        expectParseViolation(text, c.message);
    }
}

// Lists the flags that may not stand beside Transformer and some that may.
TEST_F(LevelParserTest, TransformersAdmitOnlySomeOtherFlags) {
    struct Case {
        const char* otherFlags;
        std::string members;
        const char* message;  // null: accepted
    };
    // Stacked is allowed although StackedSingle is not. With Multiplier and Sticky together the
    // Sticky message wins, even though Multiplier is written first, so here too the order of the
    // rules decides.
    const Case cases[] = {
        {R"("Expanding": true)", "", "Transformer cannot be Expanding"},
        {R"("ExpandingSingle": true)", "", "Transformer cannot be ExpandingSingle"},
        {R"("Sticky": {})", "", "Transformer cannot be a Sticky"},
        {R"("Multiplier": {"Value": 2, "Probability": 100})", kLine, "Transformer cannot be a Multiplier"},
        {R"("StackedSingle": {"Height": [1]})", "", "Transformer cannot be StackedSingle"},
        {R"("Mystery": true)", "", "Transformer cannot be a Mystery"},
        {R"("AffectedMeters": [])", "", "Transformer cannot have AffectedMeters extra flag"},
        {R"("Mega": {"ReelCount": 1, "RowCount": 1})", "", "Transformer cannot a Mega"},
        {R"("Multiplier": {"Value": 2, "Probability": 100}, "Sticky": {})", kLine, "Transformer cannot be a Sticky"},
        {R"("Stacked": {"Height": [1, 2]})", "", nullptr},
        {R"("ReSpin": {"Max": 2, "Min": 1, "Random": false})", "", nullptr},
        {R"("ReelLocation": [1])", "", nullptr},
        {R"("Wild": true, "NotSubstituteWild": true)", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherFlags);
        const LevelText text = probeLevel("{" + transformer("Plain") + ", " + c.otherFlags + "}", c.members);
        if (c.message == nullptr) {
            parse(text);
        } else {
            expectParseViolation(text, c.message);
        }
    }

    // ClassicNudge is tested apart from the table because this level also sets
    // EmptySpaceAboveAndBelow on its game mode, and the table has no column for game modes.
    LevelText nudge = probeLevel("{" + transformer("Plain") + R"(, "ClassicNudge": {}})");
    nudge.gameModes = R"([{"Name": "Default", "Properties": {"EmptySpaceAboveAndBelow": true}}])";
    expectParseViolation(nudge, "Transformer cannot have ClassicNudge extra flag");
}

// A transformer may not aim at a tile with special behaviour. The forbidden flag sits on the
// target here, while the transformer itself is valid.
TEST_F(LevelParserTest, TransformTargetsMustBeOrdinaryTiles) {
    struct Case {
        const char* targetFlags;
        const char* message;
    };
    // A Stacked target is refused even with a height of 1, so the presence of the flag counts, not
    // the size. With Stacked and Sticky on one target, Sticky is reported first although it is
    // written second.
    const Case cases[] = {
        {R"({"TapTile": true})", "Transform to tile can not be tap tile."},
        {R"({"Ruby": true})", "Transform to tile can not be ruby."},
        {R"({"Sticky": {}})", "Transform to tile can not be sticky."},
        {R"({"StackedSingle": {"Height": [1]}})", "Transform to tile can not be stacked single."},
        {R"({"Stacked": {"Height": [1]}})", "Transform to tile can not be stacked."},
        {R"({"ExpandingSingle": true})", "Transform to tile can not be expanding Single."},
        {R"({"Expanding": true})", "Transform to tile can not be expanding."},
        {R"({"Mystery": true})", "Transform to tile can not be mystery."},
        {R"({"Stacked": {"Height": [1]}, "Sticky": {}})", "Transform to tile can not be sticky."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetFlags);
        LevelText text;
        text.tiles = tilesArray({tileJson("Plain", 1), tileJson("Target", 3, "1", flagsMember(c.targetFlags)),
                                 tileJson("Probe", 2, "1", flagsMember("{" + transformer("Target") + "}"))});
        expectParseViolation(text, c.message);
    }

    LevelText nudge;
    nudge.gameModes = R"([{"Name": "Default", "Properties": {"EmptySpaceAboveAndBelow": true}}])";
    nudge.tiles = tilesArray({tileJson("Plain", 1), tileJson("Target", 3, "1", flagsMember(R"({"ClassicNudge": {}})")),
                              tileJson("Probe", 2, "1", flagsMember("{" + transformer("Target") + "}"))});
    expectParseViolation(nudge, "Transform to tile can not be nudg.");
}

// Puts the Transform property on FreeSpins and leaves Default without it. `transform` must be a
// complete JSON object.
LevelText transformModeLevel(const std::string& transform) {
    LevelText text;
    text.gameModes = R"([{"Name": "Default", "Properties": {}}, {"Name": "FreeSpins", "Properties": {"Transform": )" +
                     transform + "}}]";
    // Gold is a valid target, Ruby exists but carries a forbidden flag, and Copper has probability
    // 0 in FreeSpins, so it is missing from the very mode that has the property.
    text.tiles = tilesArray({tileJson("Plain", 1), tileJson("Gold", 7), tileJson("Ruby", 9, "1", flagsMember(R"({"Ruby": true})")),
                             tileJson("Copper", 5, R"(1, "FreeSpins": 0)")});
    return text;
}

// The property of a game mode follows the same target rules as the Transformer flag, but has a
// chance per spin of its own. A valid level is read first, then the refused ones.
TEST_F(LevelParserTest, TransformPropertyOfAGameMode) {
    const LevelData& level = parse(transformModeLevel(
        R"({"TransformationProbabilityPerSpin": 0, "TileTransformationProbability": 100, "TransformToTile": "Gold"})"));
    const GameModePropertyContainer& freeSpins = level.gameModeNameToGameModeProperties.at("FreeSpins");
    auto transform = freeSpins.getProperty<TransformProperty>(Type::Transform);
    // A chance of 0 per spin is accepted and kept as 0, so the property exists even though its
    // chance is nil.
    EXPECT_EQ(transform->getTransformationProbabilityPerSpin(), 0);
    EXPECT_EQ(transform->getTileTransformationProbability(), 100);
    EXPECT_EQ(transform->getTransformToTileId(), 7);
    // The property stays with the mode that declares it and does not spread to Default.
    EXPECT_FALSE(level.gameModeNameToGameModeProperties.at("Default").hasProperty(Type::Transform));

    struct Case {
        const char* transform;
        const char* message;
    };
    // TransformationProbabilityPerSpin runs from 0 to 100, so -1 and 101 fail on either side,
    // while TileTransformationProbability must be above 0. Copper fails because the target is
    // looked up in FreeSpins, although the tile can appear in Default.
    const Case cases[] = {
        {R"({"TileTransformationProbability": 10, "TransformToTile": "Gold"})",
         "TransformationProbabilityPerSpin are not defined for transform"},
        {R"({"TransformationProbabilityPerSpin": -1, "TileTransformationProbability": 10, "TransformToTile": "Gold"})",
         "TransformationProbabilityPerSpin must be equal or greater than 0"},
        {R"({"TransformationProbabilityPerSpin": 101, "TileTransformationProbability": 10, "TransformToTile": "Gold"})",
         "TransformationProbabilityPerSpin must be equal or less than 100"},
        {R"({"TransformationProbabilityPerSpin": "5", "TileTransformationProbability": 10, "TransformToTile": "Gold"})",
         "JSON: TransformationProbabilityPerSpin should be an integer"},
        {R"({"TransformationProbabilityPerSpin": 5, "TileTransformationProbability": 0, "TransformToTile": "Gold"})",
         "TileTransformationProbability must be greater than 0"},
        {R"({"TransformationProbabilityPerSpin": 5, "TileTransformationProbability": 10})",
         "TransformToTile are not defined for transform"},
        {R"({"TransformationProbabilityPerSpin": 5, "TileTransformationProbability": 10, "TransformToTile": "Copper"})",
         "Transform to tile does not exist in game mode."},
        {R"({"TransformationProbabilityPerSpin": 5, "TileTransformationProbability": 10, "TransformToTile": "Ruby"})",
         "Transform to tile can not be ruby."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transform);
        expectParseViolation(transformModeLevel(c.transform), c.message);
    }
}

}  // namespace
