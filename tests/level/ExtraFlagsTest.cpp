/*
 * Feeds small level documents to the level parser and checks which extra flags a tile ends up
 * with, or which message refuses the level. Most tests fill a LevelText with JSON fragments, then
 * either call parse and read the result through tileOf, or hand the text to expectParseViolation
 * with the wanted message. Rules are kept in tables of cases looped over under a SCOPED_TRACE, so
 * a failure shows which row broke. The last two tests skip the parser and set flags directly on an
 * ExtraflagsContainer or SlotTile.
 */
#include <memory>

#include "level/extraflags/AffectedMetersExtraFlag.h"
#include "level/extraflags/ClassicNudgExtraFlag.h"
#include "level/extraflags/ExpandingExtraFlag.h"
#include "level/extraflags/ExpandingSingleExtraFlag.h"
#include "level/extraflags/MegaExtraFlag.h"
#include "level/extraflags/ReSpinExtraFlag.h"
#include "level/extraflags/ReelLocationExtraFlag.h"
#include "level/extraflags/RubyExtraFlag.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "level/extraflags/StackedSingleExtraFlag.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "level/extraflags/TapTileExtraFlag.h"
#include "level/extraflags/TransformerExtraFlag.h"
#include "LevelTestSupport.h"

namespace {

// Expected when reels differ in height, as with 3, 3, 5, 3, 3 rows in the nudge cases.
constexpr const char* kRectangularMessage = "Rows per reel should be equal, i.e. grid should be rectangular.";
// Replaces the whole list of modes, so a level using it has "Default" as its one mode.
constexpr const char* kEmptySpaceDefault = R"([{"Name": "Default", "Properties": {"EmptySpaceAboveAndBelow": true}}])";

// A plain tile and a tile "Probe" with `flags` in every mode; `members` go on the probe.
LevelText probeLevel(const std::string& flags, const std::string& members = "") {
    LevelText text;
    // The members text is pasted straight after the flags member, so it has to be empty or begin
    // with a comma; otherwise the tile is no longer valid JSON.
    text.tiles = tilesArray({tileJson("Plain", 1), tileJson("Probe", 2, "1", flagsMember(flags) + members)});
    return text;
}

// Starts with a comma because it is appended to a tile's members. It names an algorithm along with
// the pay table.
constexpr const char* kPayTable = R"(, "Algorithm": "LeftToRight", "PayTable": [{"Count": 3, "Reward": 5}])";

// Covers flags whose values are copied without a range check, together with flags that are
// switched off by false.
TEST_F(LevelParserTest, SimpleFlagsAreStoredAsWritten) {
    LevelText text;
    // Ruby and TapTile may sit beside other flags here because they are false. Set to true, each
    // must be the only flag, as the combination rules further down show.
    const std::string written = R"({"Wild": true, "NotSubstituteWild": true, "Ruby": false, "TapTile": false,
        "ReSpin": {"Max": 4, "Min": -2, "Random": true}, "ReelLocation": [0, 9, 0],
        "AffectedMeters": [{"MeterName": "Gems", "EffectAmount": 3}, {"MeterName": "Keys", "EffectAmount": -1}]})";
    // The third argument is raw JSON as well: it gives 1 and then goes on to add a "FreeSpins"
    // member of 0.
    text.tiles = tilesArray({tileJson("Plain", 1), tileJson("Probe", 2, R"(1, "FreeSpins": 0)", flagsMember(written))});
    // The meters the probe fills are meters of the one game mode it is spun in.
    auto meter = [](const char* name, int priority) {
        // Builds one meter with a single exit point at 10 that leads to "FreeSpins", which is why
        // that mode is declared next to "Default" below.
        return std::string(R"({"Name": ")") + name + R"(", "Start": 0, "ExitPoints": [{"ExitPoint": 10, "Priority": )" +
               std::to_string(priority) +
               R"(, "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct", "ActionProperties": {}}]})";
    };
    text.gameModes = R"([{"Name": "Default", "Properties": {"Meters": [)" + meter("Gems", 1) + ", " + meter("Keys", 2) +
                     R"(]}}, {"Name": "FreeSpins", "Properties": {"FreeSpinCount": 5}}])";
    parse(text);
    const ExtraflagsContainer& flags = tileOf("Default", "Probe").extraFlags;
    EXPECT_TRUE(flags.isWild);
    EXPECT_TRUE(flags.notSubstituteWild);
    EXPECT_FALSE(flags.isMystery);
    // A false value leaves the pointer null, so code reading the flags can test the pointer alone
    // for these two.
    EXPECT_EQ(flags.rubyExtraFlag, nullptr);
    EXPECT_EQ(flags.tapTileExtraFlag, nullptr);
    // ASSERT rather than EXPECT: a null pointer has to end the test here, before the next lines
    // dereference it.
    ASSERT_NE(flags.reSpinExtraFlag, nullptr);
    EXPECT_EQ(flags.reSpinExtraFlag->max, 4);
    EXPECT_EQ(flags.reSpinExtraFlag->min, -2);  // stored unchecked
    EXPECT_TRUE(flags.reSpinExtraFlag->isRandom);
    ASSERT_NE(flags.reelLocationExtraFlag, nullptr);
    // Order and the repeated 0 survive, so the list is neither sorted nor reduced to distinct
    // reels.
    EXPECT_EQ(flags.reelLocationExtraFlag->reels, (std::vector<int>{0, 9, 0}));
    ASSERT_NE(flags.affectedMetersExtraFlag, nullptr);
    // The size is asserted first because the next lines index element 1, which would be out of
    // bounds in a shorter list.
    ASSERT_EQ(flags.affectedMetersExtraFlag->affectedMeters.size(), 2u);
    EXPECT_EQ(flags.affectedMetersExtraFlag->affectedMeters[1].meterName, "Keys");
    // A negative amount is kept with its sign.
    EXPECT_EQ(flags.affectedMetersExtraFlag->affectedMeters[1].effectAmount, -1);

    // A tile without "ExtraFlags" carries nothing.
    const ExtraflagsContainer& plain = tileOf("Default", "Plain").extraFlags;
    EXPECT_FALSE(plain.isWild || plain.notSubstituteWild || plain.isMystery);
    EXPECT_EQ(plain.expandingExtraFlag, nullptr);
}

// Level files write "Expanding": false and expect an expanding tile: the key alone decides.
TEST_F(LevelParserTest, ExpandingKeysSetTheirFlagWhateverTheValue) {
    parse(probeLevel(R"({"Expanding": false})"));
    EXPECT_NE(tileOf("Default", "Probe").extraFlags.expandingExtraFlag, nullptr);
    // Even a string passes here, whereas a flag such as Wild is refused unless its value is a
    // bool.
    parse(probeLevel(R"({"ExpandingSingle": "no"})"));
    EXPECT_NE(tileOf("Default", "Probe").extraFlags.expandingSingleExtraFlag, nullptr);
    // Ruby is the contrast: its value counts, since false leaves the pointer null in the test
    // above.
    parse(probeLevel(R"({"Ruby": true})"));
    EXPECT_NE(tileOf("Default", "Probe").extraFlags.rubyExtraFlag, nullptr);
}

// A mode with its own section uses that section alone; a mode without one falls back to "Default".
TEST_F(LevelParserTest, EachModeReadsItsOwnFlagsOrTheDefaultOnes) {
    LevelText text;
    text.gameModes = R"([{"Name": "Default", "Properties": {}}, {"Name": "FreeSpins", "Properties": {}},
                         {"Name": "Bonus", "Properties": {}}])";
    // "Bonus" has no section and so takes Wild from "Default". "Unknown" matches no declared mode,
    // and its contents go unchecked: "Nonsense" would be an invalid flag name in a section that is
    // read.
    text.tiles = tilesArray({tileJson("Plain", 1), tileJson("Probe", 2, "1", R"(, "ExtraFlags": {
        "Default": {"Wild": true}, "FreeSpins": {"Expanding": true}, "Unknown": {"Nonsense": 1}})")});
    parse(text);
    EXPECT_TRUE(tileOf("Default", "Probe").extraFlags.isWild);
    EXPECT_TRUE(tileOf("Bonus", "Probe").extraFlags.isWild);
    // The sections are not merged: "FreeSpins" names Expanding only, so the Wild of "Default" does
    // not carry over.
    EXPECT_FALSE(tileOf("FreeSpins", "Probe").extraFlags.isWild);
    EXPECT_NE(tileOf("FreeSpins", "Probe").extraFlags.expandingExtraFlag, nullptr);
    // Each mode has records of its own.
    EXPECT_EQ(tileOf("Default", "Probe").extraFlags.expandingExtraFlag, nullptr);
}

// Each row breaks one rule about the shape of the flags section, and the level must be refused
// with exactly the message given for it.
TEST_F(LevelParserTest, FlagSectionRules) {
    struct Case {
        const char* what;
        // Raw JSON appended to the probe tile, starting with a comma; most rows build it with
        // flagsMember, the first writes the section by hand.
        std::string members;
        const char* message;
    };
    // Wrong types, and missing ReSpin members, are reported with a "JSON:" prefix and the member's
    // name. A meter lacking its name or amount gets a message of its own instead.
    const Case cases[] = {
        {"no default section", R"(, "ExtraFlags": {"FreeSpins": {"Wild": true}})",
         "Default game mode section is required if a tile has an extra flag."},
        {"misspelt key", flagsMember(R"({"Wlid": true})"), "Tile configured with invalid extra flag name."},
        {"bool flag of another type", flagsMember(R"({"Wild": 1})"), "JSON: Wild should be a bool"},
        {"flags not an object", flagsMember(R"(["Wild"])"), "JSON: the extra flags of a game mode should be an object"},
        {"re-spin without Min", flagsMember(R"({"ReSpin": {"Max": 2, "Random": false}})"), "JSON: missing member \"Min\""},
        {"re-spin without Random", flagsMember(R"({"ReSpin": {"Max": 2, "Min": 1}})"),
         "JSON: missing member \"Random\""},
        {"reel location not integers", flagsMember(R"({"ReelLocation": [0, "1"]})"),
         "JSON: ReelLocation reel should be an integer"},
        {"meter without name", flagsMember(R"({"AffectedMeters": [{"EffectAmount": 3}]})"), "Meter name not defined"},
        {"meter without amount", flagsMember(R"({"AffectedMeters": [{"MeterName": "Gems"}]})"),
         "Effect amount not defined"},
        {"meter amount not an integer", flagsMember(R"({"AffectedMeters": [{"MeterName": "Gems", "EffectAmount": "3"}]})"),
         "JSON: EffectAmount should be an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelText text;
        // Both modes are declared so that the "FreeSpins" section of the first row belongs to a
        // real mode; what is wrong with it is then only the absent "Default" section.
        text.gameModes = R"([{"Name": "Default", "Properties": {}}, {"Name": "FreeSpins", "Properties": {}}])";
        text.tiles = tilesArray({tileJson("Plain", 1), tileJson("Probe", 2, "1", c.members)});
        expectParseViolation(text, c.message);
    }
}

// Checks which flags may share a tile, and how the answer changes with the tile's algorithm and
// pay table.
TEST_F(LevelParserTest, FlagCombinationRules) {
    struct Case {
        std::string flags;
        // Extra tile members, such as an algorithm or a pay table. Empty means the tile names no
        // algorithm, which changes the outcome of several rows.
        std::string members;
        const char* message;  // null: accepted
    };
    const std::string lineAlgorithm = R"(, "Algorithm": "LeftToRight")";
    // A bare member without braces, so that rows can wrap it alone or join it with a second flag.
    const char* multiplier = R"("Multiplier": {"Value": 2, "Probability": 100})";
    // Presence often decides: "Wild": false still stops Ruby from being the only flag, and an
    // empty PayTable still counts as a pay table. A missing algorithm works both ways: it lets
    // Expanding go with Stacked or Sticky, yet it refuses a Multiplier, which needs a win line
    // algorithm. The Mystery rows name no algorithm, so their refusals do not depend on one;
    // StackedSingle is the stacking flag a Mystery tile may have.
    const Case cases[] = {
        {R"({"Expanding": false, "ExpandingSingle": false})", "",
         "A Tile can only be configured with 1 of the Expanding Flags, Expanding or ExpandingSingle."},
        {R"({"Ruby": true, "Wild": false})", "", "Ruby has to be the only extra flag"},
        {R"({"Ruby": true})", kPayTable, "Ruby should not have a paytable"},
        {R"({"Ruby": true})", R"(, "Algorithm": "LeftToRight", "PayTable": [])", "Ruby should not have a paytable"},
        {R"({"TapTile": true, "Mystery": false})", "", "TapTile has to be the only extra flag"},
        {R"({"TapTile": true})", kPayTable, "TapTile should not have a paytable"},
        {R"({"Stacked": {"Height": [1]}, "StackedSingle": {"Height": [1]}})", "",
         "A Tile should not be able to be configured as Stacked and StackedSingle"},
        {R"({"Expanding": true})", R"(, "Algorithm": "Scatter", "PayTable": [{"Count": 3, "Reward": 5}])",
         "A Tile with Scatter or Precise algorithm can not be configured with Expanding or ExpandingSingle flag."},
        {R"({"ExpandingSingle": true})", R"(, "Algorithm": "Precise")",
         "A Tile with Scatter or Precise algorithm can not be configured with Expanding or ExpandingSingle flag."},
        // Stacked and expanding is refused only for a tile that names an algorithm.
        {R"({"Expanding": true, "Stacked": {"Height": [1, 2]}})", "", nullptr},
        {R"({"Expanding": true, "Stacked": {"Height": [1, 2]}})", lineAlgorithm,
         "A Tile should not be able to be configured as stacked and expanding"},
        {R"({"ExpandingSingle": true, "StackedSingle": {"Height": [1]}})", lineAlgorithm,
         "A Tile should not be able to be configured as stacked and expanding"},
        {R"({"Expanding": true, "Sticky": {}})", lineAlgorithm, "Sticky tile cannot be expanding or expansing single"},
        {R"({"Expanding": true, "Sticky": {}})", "", nullptr},
        {"{" + std::string(multiplier) + R"(, "NotSubstituteWild": true})", lineAlgorithm,
         "Multiplier extra flag cannot be added if notSubstituteWild flag is present"},
        {"{" + std::string(multiplier) + "}", lineAlgorithm, nullptr},
        {"{" + std::string(multiplier) + "}", R"(, "Algorithm": "NonConsecutiveWinLine")", nullptr},
        {"{" + std::string(multiplier) + "}", R"(, "Algorithm": "Scatter")",
         "Multiplier tile should have a win line based algorithm"},
        {"{" + std::string(multiplier) + "}", R"(, "Algorithm": "AllDirections")",
         "Multiplier tile should have a win line based algorithm"},
        {"{" + std::string(multiplier) + "}", "", "Multiplier tile should have a win line based algorithm"},
        {R"({"Mystery": true, "Expanding": true})", "", "Mystery tile cannot be expanding"},
        {R"({"Mystery": true, "ExpandingSingle": true})", "", "Mystery tile cannot be expanding single"},
        {R"({"Mystery": true, "Wild": true})", "", "Mystery tile cannot be wild"},
        {R"({"Mystery": true, "NotSubstituteWild": true})", "", "Mystery tile cannot be notSubstituteWild"},
        {R"({"Mystery": true, "Stacked": {"Height": [1]}})", "", "Mystery tile cannot be stacked"},
        {R"({"Mystery": true, "Sticky": {}})", "", "Mystery tile cannot be sticky"},
        {R"({"Mystery": true, "StackedSingle": {"Height": [1, 2]}})", "", nullptr},
    };
    for (const Case& c : cases) {
        // These rows have no name, so the JSON itself identifies a failing one.
        SCOPED_TRACE(c.flags + c.members);
        if (c.message == nullptr) {
            // There is nothing more to assert for an accepted row: getting through the parse is
            // the check.
            parse(probeLevel(c.flags, c.members));
        } else {
            expectParseViolation(probeLevel(c.flags, c.members), c.message);
        }
    }
}

// A nudge level: empty space above and below, one line through the middle of 5 reels of 3 rows.
LevelText nudgeLevel(const std::string& nudgeFlag) {
    LevelText text = probeLevel(R"({"ClassicNudge": )" + nudgeFlag + "}");
    // Needed by every nudge level: without this property the parser refuses the tile before its
    // direction or line matters to a test.
    text.gameModes = kEmptySpaceDefault;
    return text;
}

TEST_F(LevelParserTest, NudgeDirectionsFromTheDocument) {
    using Direction = ClassicNudgExtraFlag::Direction;
    // The document's numbers are not the enumerator values: -1 in the JSON becomes Down, whose own
    // value is 2. A missing direction means the same as 0.
    const std::pair<const char*, Direction> accepted[] = {
        {"{}", Direction::BothWays},
        {R"({"Direction": 0})", Direction::BothWays},
        {R"({"Direction": 1})", Direction::Up},
        {R"({"Direction": -1})", Direction::Down},
    };
    for (const auto& [flag, direction] : accepted) {
        SCOPED_TRACE(flag);
        const LevelData& level = parse(nudgeLevel(flag));
        const auto& nudge = tileOf("Default", "Probe").extraFlags.classicNudgExtraFlag;
        // A failed ASSERT leaves the whole test, not just this round of the loop, so later
        // directions would go unchecked.
        ASSERT_NE(nudge, nullptr);
        EXPECT_EQ(nudge->direction, direction);
        // The level also records, per mode, that a nudge tile exists; at() throws if the mode has
        // no entry.
        EXPECT_TRUE(level.isAnyNudgeTileDefinedInLevel.at("Default"));
    }
    // Pins the enumerator's number, which differs from the -1 used in level files.
    EXPECT_EQ(static_cast<int>(Direction::Down), 2);

    // 2 is refused although it is the number behind Down, so a plain cast from the document would
    // be wrong. A string gets this same message rather than a "JSON:" type error.
    for (const char* flag : {R"({"Direction": 2})", R"({"Direction": -2})", R"({"Direction": "up"})"}) {
        SCOPED_TRACE(flag);
        expectParseViolation(nudgeLevel(flag), "Only -1, 0, 1 values are valid for direction");
    }
}

// A mode with a nudge tile needs empty space switched on, reels of equal height and exactly one
// straight line through the middle row.
TEST_F(LevelParserTest, NudgeModesNeedEmptySpaceAndOneMiddleLine) {
    struct Case {
        const char* what;
        const char* gameModes;
        const char* rows;
        const char* winlines;
        const char* message;  // null: accepted
    };
    // One row count per reel. Win lines give one row index per reel, counted from 0, so index 1 is
    // the middle of 3 rows.
    const char* fiveByThree = R"({"Default": [3, 3, 3, 3, 3]})";
    const char* middle = R"({"Default": [[1, 1, 1, 1, 1]]})";
    const char* emptySpaceOff = R"([{"Name": "Default", "Properties": {"EmptySpaceAboveAndBelow": false}}])";
    // With an odd row count the middle index is half of it rounded down: 3 rows give 1, 5 rows
    // give 2. Four rows have no middle, so rows 1 and 2 are both refused. The uneven grid is
    // refused even though its line crosses the middle of every reel, and two identical lines still
    // count as two. Empty space set to false and empty space left out fail with different
    // messages.
    const Case cases[] = {
        {"middle line on 3 rows", kEmptySpaceDefault, fiveByThree, middle, nullptr},
        {"empty space switched off", emptySpaceOff, fiveByThree, middle,
         "ClassicNudge tile \"Probe\" in game mode \"Default\" needs \"EmptySpaceAboveAndBelow\": true"},
        {"middle line on 5 rows", kEmptySpaceDefault, R"({"Default": [5, 5, 5, 5, 5]})",
         R"({"Default": [[2, 2, 2, 2, 2]]})", nullptr},
        {"no empty space", R"([{"Name": "Default", "Properties": {}}])", fiveByThree, middle,
         "ClassicNudgExtraFlag can be set only when EmptySpaceAboveAndBelow is set"},
        {"not rectangular", kEmptySpaceDefault, R"({"Default": [3, 3, 5, 3, 3]})", R"({"Default": [[1, 1, 2, 1, 1]]})",
         kRectangularMessage},
        {"two lines", kEmptySpaceDefault, fiveByThree, R"({"Default": [[1, 1, 1, 1, 1], [1, 1, 1, 1, 1]]})",
         "Only one winline can be defined if ClassicNudgExtraFlag configured"},
        {"top line", kEmptySpaceDefault, fiveByThree, R"({"Default": [[0, 0, 0, 0, 0]]})",
         "Win line should be defined straight line and in the middle of grid if ClassicNudgExtraFlag configured."},
        {"bent line", kEmptySpaceDefault, fiveByThree, R"({"Default": [[1, 1, 2, 1, 1]]})",
         "Win line should be defined straight line and in the middle of grid if ClassicNudgExtraFlag configured."},
        {"4 rows, row 1", kEmptySpaceDefault, R"({"Default": [4, 4, 4, 4, 4]})", R"({"Default": [[1, 1, 1, 1, 1]]})",
         "Win line should be defined straight line and in the middle of grid if ClassicNudgExtraFlag configured."},
        {"4 rows, row 2", kEmptySpaceDefault, R"({"Default": [4, 4, 4, 4, 4]})", R"({"Default": [[2, 2, 2, 2, 2]]})",
         "Win line should be defined straight line and in the middle of grid if ClassicNudgExtraFlag configured."},
        {"no line at all", kEmptySpaceDefault, fiveByThree, R"({"Default": []})",
         "ClassicNudgExtraFlag needs one win line through the middle of the grid; game mode \"Default\" has none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a valid nudge tile and then replaces modes, rows and lines, so each row of
        // the table controls the whole grid.
        LevelText text = nudgeLevel("{}");
        text.gameModes = c.gameModes;
        text.rows = c.rows;
        text.winlines = c.winlines;
        if (c.message == nullptr) {
            EXPECT_TRUE(parse(text).isAnyNudgeTileDefinedInLevel.at("Default"));
        } else {
            expectParseViolation(text, c.message);
        }
    }

    // Without a nudge tile every mode reads false.
    LevelText plain;
    plain.gameModes = R"([{"Name": "Default", "Properties": {}}, {"Name": "FreeSpins", "Properties": {}}])";
    const LevelData& level = parse(plain);
    // Comparing the whole map also proves that each mode has an entry, so a lookup by mode name
    // finds false rather than nothing.
    EXPECT_EQ(level.isAnyNudgeTileDefinedInLevel, (std::map<std::string, bool>{{"Default", false}, {"FreeSpins", false}}));
}

// The property's presence decides, not its value: level files rely on a false value too.
TEST_F(LevelParserTest, EmptySpaceRefusesExpandingTallAndMegaTilesWhateverItsValue) {
    struct Case {
        const char* flags;
        const char* message;
    };
    // The stacked and mega rows all include a height of 2, so these tiles take more than one row.
    const Case cases[] = {
        {R"({"Expanding": true})", "No Expanding if EmptySpaceAboveAndBelow is set"},
        {R"({"ExpandingSingle": true})", "No ExpandingSingle if EmptySpaceAboveAndBelow is set"},
        {R"({"Stacked": {"Height": [1, 2]}})", "No Stacked if EmptySpaceAboveAndBelow is set"},
        {R"({"StackedSingle": {"Height": [1, 2]}})", "No StackedSingle if EmptySpaceAboveAndBelow is set"},
        {R"({"Mega": {"ReelCount": 1, "RowCount": 2}})", "No Mega if EmptySpaceAboveAndBelow is set"},
    };
    // Both values must give the same refusal. A nudge tile differs: it needs the property to be
    // true.
    for (const char* value : {"true", "false"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(value) + " " + c.flags);
            LevelText text = probeLevel(c.flags);
            text.gameModes = std::string(R"([{"Name": "Default", "Properties": {"EmptySpaceAboveAndBelow": )") + value +
                             "}}]";
            expectParseViolation(text, c.message);
        }
    }
}

// Here the value does matter, unlike EmptySpaceAboveAndBelow: "PopAndDrop": false behaves as if
// the feature were absent.
TEST_F(LevelParserTest, PopAndDropRefusesExpandingTilesOnlyWhenOn) {
    for (const char* flags : {R"({"Expanding": true})", R"({"ExpandingSingle": true})"}) {
        SCOPED_TRACE(flags);
        LevelText on = probeLevel(flags);
        on.gameModes = R"([{"Name": "Default", "Properties": {"PopAndDrop": true}}])";
        expectParseViolation(on, "PopAndDropFeature is not compatible with Expanding/ExpandingSingle extraflags");

        LevelText off = probeLevel(flags);
        off.gameModes = R"([{"Name": "Default", "Properties": {"PopAndDrop": false}}])";
        parse(off);
    }
}

// Each container is a copy of the one before plus a flag of higher rank, so the lower ranking
// flags are still set when the new one has to win.
TEST(ExtraflagsContainerTest, HeightsComeFromStackedThenStackedSingleThenMega) {
    ExtraflagsContainer plain;
    // Without a height flag a tile is one row high, so the list is never empty here.
    EXPECT_EQ(plain.getHeights(), std::vector<int>{1});

    ExtraflagsContainer mega;
    // The second argument is the height: 3 and 2 give a height list of just 2.
    mega.megaExtraFlag = std::make_shared<MegaExtraFlag>(3, 2);
    EXPECT_EQ(mega.getHeights(), std::vector<int>{2});

    ExtraflagsContainer split = mega;
    // The outer braces build the flag and the inner ones its list of heights. Mega is still set
    // with height 2, yet the result is 2 and 4: the lists are not combined.
    split.stackedSingleExtraFlag = std::make_shared<StackedSingleExtraFlag>(StackedSingleExtraFlag{{2, 4}});
    EXPECT_EQ(split.getHeights(), (std::vector<int>{2, 4}));

    ExtraflagsContainer stacked = split;
    stacked.stackedExtraFlag = std::make_shared<StackedExtraFlag>(StackedExtraFlag{{1, 3}});
    EXPECT_EQ(stacked.getHeights(), (std::vector<int>{1, 3}));
}

TEST(SlotTileTest, OnlyPlainOnePlaceTilesReplaceMysteryTiles) {
    using Setter = void (*)(ExtraflagsContainer&);
    // Each setter turns on a single flag, so every row proves that this flag alone is enough to
    // refuse the tile. Captureless lambdas convert to the plain function pointer type. The pointer
    // flags count by being set: a mega tile of 1 by 1 is refused too, as is a stacked flag that
    // was given no heights.
    const std::pair<const char*, Setter> refused[] = {
        {"mystery", [](ExtraflagsContainer& f) { f.isMystery = true; }},
        {"ruby", [](ExtraflagsContainer& f) { f.rubyExtraFlag = std::make_shared<RubyExtraFlag>(); }},
        {"tap tile", [](ExtraflagsContainer& f) { f.tapTileExtraFlag = std::make_shared<TapTileExtraFlag>(); }},
        {"not substitute wild", [](ExtraflagsContainer& f) { f.notSubstituteWild = true; }},
        {"stacked", [](ExtraflagsContainer& f) { f.stackedExtraFlag = std::make_shared<StackedExtraFlag>(); }},
        {"stacked single",
         [](ExtraflagsContainer& f) { f.stackedSingleExtraFlag = std::make_shared<StackedSingleExtraFlag>(); }},
        {"expanding", [](ExtraflagsContainer& f) { f.expandingExtraFlag = std::make_shared<ExpandingExtraFlag>(); }},
        {"expanding single",
         [](ExtraflagsContainer& f) { f.expandingSingleExtraFlag = std::make_shared<ExpandingSingleExtraFlag>(); }},
        {"mega", [](ExtraflagsContainer& f) { f.megaExtraFlag = std::make_shared<MegaExtraFlag>(1, 1); }},
    };
    for (const auto& [what, set] : refused) {
        // A new tile for each row keeps flags from one case out of the next.
        SlotTile tile;
        set(tile.extraFlags);
        EXPECT_FALSE(tile.isValidMysteryReplacer()) << what;
    }

    // Wild is accepted while notSubstituteWild is refused above, so the two must be tested
    // separately. Sticky, transformer and re-spin do not stand in the way either.
    const std::pair<const char*, Setter> accepted[] = {
        {"plain", [](ExtraflagsContainer&) {}},
        {"wild", [](ExtraflagsContainer& f) { f.isWild = true; }},
        {"sticky", [](ExtraflagsContainer& f) { f.stickyExtraFlag = std::make_shared<StickyExtraFlag>(); }},
        {"transformer", [](ExtraflagsContainer& f) { f.transformerExtraFlag = std::make_shared<TransformerExtraFlag>(); }},
        {"re-spin", [](ExtraflagsContainer& f) { f.reSpinExtraFlag = std::make_shared<ReSpinExtraFlag>(); }},
    };
    for (const auto& [what, set] : accepted) {
        SlotTile tile;
        set(tile.extraFlags);
        // The case name is streamed into the failure message, since this loop sets no trace.
        EXPECT_TRUE(tile.isValidMysteryReplacer()) << what;
    }
}

}  // namespace
