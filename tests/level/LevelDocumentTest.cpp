/*
 * Parses whole level documents and checks the level-wide data that comes out: game modes and their
 * properties, version, reward multiplier, row counts and the name tables. Tests start from a valid
 * LevelText, replace the sections they are about, and either inspect the resulting LevelData or
 * expect a contract violation with a given message. The parser holds the level of its last parse,
 * so getLevelData and isGridRectangularInAllGameModes answer for whatever was parsed most
 * recently. Several tests compare pointers as well as values, because modes and copies of a level
 * may share row and property objects.
 */
#include "level/properties/BonusGameNameProperty.h"
#include "level/properties/EmptySpaceAboveAndBelowProperty.h"
#include "level/properties/FixedBetProperty.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/properties/MultiplierProperty.h"
#include "level/properties/PopAndDropProperty.h"
#include "level/properties/XpMultiplierProperty.h"
#include "LevelTestSupport.h"
#include "spin/random/RandomNumberGenerator.h"

namespace {

using Type = GameModeProperty::Type;

// Two game modes sharing the default 5x3 grid and its one line.
LevelText twoModes(const std::string& freeSpinsProperties = "{}") {
    LevelText text;
    // The argument is pasted in as raw JSON, so it must be a complete object; the default {} gives
    // FreeSpins no properties.
    text.gameModes = R"([{"Name": "Default", "Properties": {}}, {"Name": "FreeSpins", "Properties": )" +
                     freeSpinsProperties + "}]";
    return text;
}

TEST_F(LevelParserTest, DefaultOnlyLevelParses) {
    const LevelData& level = parse(LevelText{});
    EXPECT_EQ(level.gameModeNames, std::vector<std::string>{"Default"});
    EXPECT_EQ(level.minEngineVersion, "1.0.0");
    EXPECT_FLOAT_EQ(level.rewardMultiplier, 1.0f);
    // Even a mode without triggers has an entry of its own, so later lookups by mode name find a
    // container, if an empty one.
    EXPECT_EQ(level.triggers.count("Default"), 1u);
    EXPECT_EQ(level.tiles.count("Default"), 1u);
    EXPECT_EQ(level.gameModeNameToGameModeProperties.count("Default"), 1u);
    EXPECT_TRUE(level.winGroupsPaytables.empty());
    EXPECT_TRUE(level.bonusGamesInfo.empty());
}

TEST_F(LevelParserTest, GameModeNamesKeepFileOrderAndGetEmptyEntries) {
    LevelText text;
    // Zeta, Default, Alpha is not alphabetical, so a list rebuilt from a sorted map would come out
    // as Alpha, Default, Zeta and fail. It also puts Default in the middle, which shows that it
    // isn't moved to the front.
    text.gameModes = R"([{"Name": "Zeta", "Properties": {}}, {"Name": "Default", "Properties": {}},
                         {"Name": "Alpha", "Properties": {}}])";
    const LevelData& level = parse(text);
    EXPECT_EQ(level.gameModeNames, (std::vector<std::string>{"Zeta", "Default", "Alpha"}));
    for (const std::string& name : level.gameModeNames) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(level.triggers.at(name).empty());
        EXPECT_EQ(level.tiles.at(name).size(), 1u);  // the one plain tile, copied into every mode
        EXPECT_EQ(level.rowCountsPerReel.count(name), 1u);
        EXPECT_EQ(level.winlines.count(name), 1u);
    }
}

TEST_F(LevelParserTest, GameModePropertiesAreRead) {
    const LevelData& level = parse(twoModes(R"({"PopAndDrop": true, "FreeSpinCount": 10, "FixedBet": 500,
        "BonusGame": "Wheel", "Multiplier": [3], "XpMultiplier": 2})"));
    const GameModePropertyContainer& freeSpins = level.gameModeNameToGameModeProperties.at("FreeSpins");
    EXPECT_TRUE(freeSpins.getProperty<PopAndDropProperty>(Type::PopAndDrop)->getValue());
    EXPECT_EQ(freeSpins.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount)->getValue(), 10);
    EXPECT_EQ(freeSpins.getProperty<FixedBetProperty>(Type::FixedBet)->getValue(), 500);
    EXPECT_EQ(freeSpins.getProperty<BonusGameNameProperty>(Type::BonusGameName)->getValue(), "Wheel");
    // The document gives Multiplier as the list [3]; with a single entry the value can only be 3,
    // so no seed is needed here.
    EXPECT_EQ(freeSpins.getProperty<MultiplierProperty>(Type::Multiplier)->getValue(), 3);
    EXPECT_EQ(freeSpins.getProperty<XpMultiplierProperty>(Type::XpMultiplier)->getValue(), 2);
    // The names come in an order of the container's own, not that of the document, where
    // PopAndDrop is written first and BonusGame fourth. Note too that the JSON key BonusGame is
    // listed as BonusGameNameProperty.
    EXPECT_EQ(freeSpins.getPropertyTypeNames(),
              "FreeSpinCountProperty, BonusGameNameProperty, PopAndDropProperty, FixedBetProperty, "
              "MultiplierProperty, XpMultiplierProperty");
    EXPECT_EQ(level.gameModeNameToGameModeProperties.at("Default").getPropertyTypeNames(), "");
}

TEST_F(LevelParserTest, GameModeListRules) {
    struct Case {
        const char* gameModes;
        const char* message;
    };
    const Case cases[] = {
        {"[]", "There must be at least one GameMode Defined in LevelConfig"},
        {R"([{"Name": "Default", "Properties": {}}, {"Name": "Default", "Properties": {"XpMultiplier": 2}}])",
         "Game mode in entire level should be unique"},
        {R"([{"Name": "Base", "Properties": {}}])", "There must be a GameMode with the name 'Default'"},
        {R"([{"Name": "Default"}])", "JSON: missing member \"Properties\""},
        {R"([{"Properties": {}}])", "JSON: missing member \"Name\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameModes);
        LevelText text;
        text.gameModes = c.gameModes;
        // Both Default and Base get rows so that the same text serves all cases. In each case at
        // least one of the two names no accepted game mode, which the row counts would refuse as
        // well; the expected messages therefore also pin down that the mode list is judged before
        // the rows.
        text.rows = R"({"Default": [3, 3, 3, 3, 3], "Base": [3, 3, 3, 3, 3]})";
        expectParseViolation(text, c.message);
    }
}

// Bonus game names become file names later; the refusal says which game mode named one.
TEST_F(LevelParserTest, BonusGameNameMustBeAPlainFileNameOfItsMode) {
    LevelText text;
    // The bad name sits on the second mode, so the message can only name Pick if it reports the
    // mode being read and not simply the first or the default one.
    text.gameModes = R"([{"Name": "Default", "Properties": {}}, {"Name": "Pick", "Properties": {"BonusGame": "../../x"}}])";
    expectParseViolation(text, "Bonus game name \"../../x\" of game mode \"Pick\" should be a plain file name");
}

TEST_F(LevelParserTest, EmptySpaceOnDefaultReachesEveryMode) {
    LevelText text;
    text.gameModes = R"([{"Name": "Default", "Properties": {"EmptySpaceAboveAndBelow": true}},
                         {"Name": "FreeSpins", "Properties": {}}, {"Name": "Bonus", "Properties": {}}])";
    const LevelData& level = parse(text);
    for (const std::string& name : level.gameModeNames) {
        SCOPED_TRACE(name);
        const auto& properties = level.gameModeNameToGameModeProperties.at(name);
        // ASSERT leaves the test at once, so the line below never dereferences a property that the
        // mode doesn't have.
        ASSERT_TRUE(properties.hasProperty(Type::EmptySpaceAboveAndBelow));
        EXPECT_TRUE(properties.getProperty<EmptySpaceAboveAndBelowProperty>(Type::EmptySpaceAboveAndBelow)->getValue());
    }
    // Each mode holds its own clone.
    EXPECT_NE(level.gameModeNameToGameModeProperties.at("Bonus").getProperty<GameModeProperty>(
                  Type::EmptySpaceAboveAndBelow),
              level.gameModeNameToGameModeProperties.at("Default").getProperty<GameModeProperty>(
                  Type::EmptySpaceAboveAndBelow));
}

// The property is taken from Default alone: set on FreeSpins, it reaches neither that mode nor
// Default.
TEST_F(LevelParserTest, EmptySpaceOutsideDefaultIsIgnored) {
    // Not even read there: a value of the wrong type passes too.
    const LevelData& level = parse(twoModes(R"({"EmptySpaceAboveAndBelow": "yes"})"));
    for (const std::string& name : level.gameModeNames) {
        EXPECT_FALSE(level.gameModeNameToGameModeProperties.at(name).hasProperty(Type::EmptySpaceAboveAndBelow));
    }
}

TEST_F(LevelParserTest, MainDataRules) {
    struct Case {
        const char* what;
        std::string document;
        const char* message;
    };
    // The documents are put together by hand here because the cases need to leave out whole
    // members. None of them has Tiles or Triggers, so each refusal has to come from the main data
    // before a lack of those could be reported.
    const std::string modes = R"("GameModes": [{"Name": "Default", "Properties": {}}])";
    const std::string rows = R"("RowCountsPerReel": {"Default": [3, 3, 3]})";
    const std::string lines = R"("Winlines": {"Default": [[1, 1, 1]]})";
    const Case cases[] = {
        {"no version", "{" + modes + "," + rows + "," + lines + "}", "jsonDoc.HasMember(minEngineVersionKey)"},
        {"numeric version", R"({"MinEngineVersion": 1,)" + modes + "," + rows + "," + lines + "}",
         "minEngineVersionJson.IsString()"},
        {"no rows", R"({"MinEngineVersion": "1.0",)" + modes + "," + lines + "}", "jsonDoc.HasMember(rowCountsPerReelKey)"},
        {"rows as array", R"({"MinEngineVersion": "1.0",)" + modes + R"(, "RowCountsPerReel": [3, 3, 3],)" + lines + "}",
         "rowsPerReelJson.IsObject()"},
        {"reward multiplier 0.5", R"({"MinEngineVersion": "1.0", "RewardMultiplier": 0.5,)" + modes + "," + rows + "," +
                                      lines + "}",
         "Reward multiplier should be >= 1.0f"},
        {"no lines", R"({"MinEngineVersion": "1.0",)" + modes + "," + rows + "}", "JSON: missing member \"Winlines\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectViolation([&] { parser.parseLevelDataFromText(c.document); }, c.message);
    }
}

TEST_F(LevelParserTest, VersionAndRewardMultiplierAreStoredAsWritten) {
    // About the smallest level that parses: one reel of three rows, one line through row 0 and one
    // tile. The version is kept as plain text, so the suffix -beta survives.
    const std::string document = R"({"MinEngineVersion": "2.10.3-beta", "RewardMultiplier": 2.5,
        "GameModes": [{"Name": "Default", "Properties": {}}], "RowCountsPerReel": {"Default": [3]},
        "Winlines": {"Default": [[0]]}, "Tiles": [{"Name": "A", "ItemKey": 1, "Probability": {"Default": 1}}], "Triggers": []})";
    parser.parseLevelDataFromText(document);
    EXPECT_EQ(parser.getLevelData().minEngineVersion, "2.10.3-beta");
    EXPECT_FLOAT_EQ(parser.getLevelData().rewardMultiplier, 2.5f);
}

TEST_F(LevelParserTest, RowsFallBackToDefaultAndShareItsObject) {
    const LevelData& level = parse(twoModes());
    // Dereferencing compares the row counts themselves, while the next line compares the pointers.
    // Together they show that a mode without its own rows refers to the same object as Default, so
    // changing it through one mode would change the other.
    EXPECT_EQ(*level.rowCountsPerReel.at("FreeSpins"), (Row{3, 3, 3, 3, 3}));
    EXPECT_EQ(level.rowCountsPerReel.at("FreeSpins"), level.rowCountsPerReel.at("Default"));

    LevelText own = twoModes();
    // A member of its own takes precedence over the fallback, and Default keeps its 3 rows.
    own.rows = R"({"Default": [3, 3, 3, 3, 3], "FreeSpins": [4, 4, 4, 4, 4]})";
    const LevelData& ownRows = parse(own);
    EXPECT_EQ(*ownRows.rowCountsPerReel.at("FreeSpins"), (Row{4, 4, 4, 4, 4}));
    EXPECT_EQ(*ownRows.rowCountsPerReel.at("Default"), (Row{3, 3, 3, 3, 3}));
}

TEST_F(LevelParserTest, DefaultListedLaterGivesEarlierModesTheirOwnRows) {
    LevelText text;
    text.gameModes = R"([{"Name": "FreeSpins", "Properties": {}}, {"Name": "Default", "Properties": {}}])";
    const LevelData& level = parse(text);
    EXPECT_EQ(*level.rowCountsPerReel.at("FreeSpins"), *level.rowCountsPerReel.at("Default"));
    // Equal contents but different objects: sharing depends on Default being listed first. Code
    // must not rely on pointer equality to tell whether two modes have the same rows.
    EXPECT_NE(level.rowCountsPerReel.at("FreeSpins"), level.rowCountsPerReel.at("Default"));
}

TEST_F(LevelParserTest, RowMembersMustNameGameModes) {
    LevelText unknown;
    // The two halves cover both directions. Here a member has no game mode to belong to, since
    // Bonus isn't in the mode list; below, the mode Default has no member and no fallback to take
    // rows from.
    unknown.rows = R"({"Default": [3, 3, 3, 3, 3], "Bonus": [3, 3, 3, 3, 3]})";
    expectParseViolation(unknown, "GameMode configured in RowCountsPerReel doesn't exist in m_gameModeNames map");

    LevelText noSource = twoModes();
    noSource.rows = R"({"FreeSpins": [3, 3, 3, 3, 3]})";
    expectParseViolation(noSource, "RowCountsPerReel has neither a member for game mode Default nor a Default member");
}

TEST_F(LevelParserTest, RectangularGridIsJudgedPerGameMode) {
    struct Case {
        const char* rows;
        bool rectangular;
    };
    const Case cases[] = {
        {R"({"Default": [3, 3, 3, 3, 3], "FreeSpins": [4, 4, 4, 4, 4]})", true},
        {R"({"Default": [3, 4, 3, 4, 3], "FreeSpins": [4, 4, 4, 4, 4]})", false},
        {R"({"Default": [3, 3, 3, 3, 3], "FreeSpins": [4, 3, 4, 3, 4]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        LevelText text = twoModes();
        text.rows = c.rows;
        // Row 0 exists on a reel of any height, so the line fits each of these grids and can't be
        // the reason for a refusal.
        text.winlines = R"({"Default": [[0, 0, 0, 0, 0]]})";
        parse(text);
        // The answer belongs to the level parsed just above, so parse has to run first.
        EXPECT_EQ(parser.isGridRectangularInAllGameModes(), c.rectangular);
    }
}

TEST_F(LevelParserTest, FailedParseLeavesNoLevelBehind) {
    parse(twoModes(R"({"FreeSpinCount": 10})"));
    // Makes sure there is a level to lose; otherwise the empty containers below would prove
    // nothing.
    ASSERT_EQ(parser.getLevelData().gameModeNames.size(), 2u);

    LevelText broken = twoModes(R"({"FreeSpinCount": 10})");
    // Three entries on a grid of five reels. The fault lies in the win lines, so modes, properties
    // and row counts that are fine in themselves must be dropped too.
    broken.winlines = R"({"Default": [[1, 1, 1]]})";
    expectParseViolation(broken, "Win line length should be equal to number of reels");
    const LevelData& afterFailure = parser.getLevelData();
    EXPECT_TRUE(afterFailure.gameModeNames.empty());
    EXPECT_TRUE(afterFailure.gameModeNameToGameModeProperties.empty());
    EXPECT_TRUE(afterFailure.rowCountsPerReel.empty());
    // A parse refuses multipliers below 1.0, so 0 can't stem from a parsed level; it is the value
    // of an empty LevelData.
    EXPECT_FLOAT_EQ(afterFailure.rewardMultiplier, 0.0f);

    // This text isn't JSON at all, so it fails before any member can be looked up, unlike the
    // broken win line above.
    expectViolation([&] { parser.parseLevelDataFromText("{\"GameModes\": [}"); }, "Levels JSON file contains error.");
    EXPECT_TRUE(parser.getLevelData().gameModeNames.empty());

    // The same parser still works after two failures and shows no trace of the earlier FreeSpins
    // mode.
    EXPECT_EQ(parse(LevelText{}).gameModeNames, std::vector<std::string>{"Default"});
}

// The level manager stores a copy; copying must not draw new values nor detach the properties.
TEST_F(LevelParserTest, CopiesOfALevelShareItsProperties) {
    // Both properties below are given as lists from which a value is drawn, and the fixed seed
    // makes the draws repeatable.
    RandomNumberGenerator::seed(99u);
    // Declared as a value and not as a reference, so this really copies the level.
    const LevelData copy = parse(twoModes(R"({"FreeSpinCount": [1, 1000000], "Multiplier": [1, 1000000]})"));
    const auto& original = parser.getLevelData().gameModeNameToGameModeProperties.at("FreeSpins");
    const auto& copied = copy.gameModeNameToGameModeProperties.at("FreeSpins");
    // The pointers are compared, not the values: with one shared property object, the copy can't
    // hold a different draw than the original. The row counts are shared in the same way.
    EXPECT_EQ(copied.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount),
              original.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount));
    EXPECT_EQ(copied.getProperty<MultiplierProperty>(Type::Multiplier),
              original.getProperty<MultiplierProperty>(Type::Multiplier));
    EXPECT_EQ(copy.rowCountsPerReel.at("FreeSpins"), parser.getLevelData().rowCountsPerReel.at("FreeSpins"));
}

TEST_F(LevelParserTest, NameTablesAreExactAndCaseSensitive) {
    const std::pair<const char*, TransitionType> transitions[] = {
        {"Direct", TransitionType::Direct},
        {"DirectFreeSpinPopup", TransitionType::DirectFreeSpinPopup},
        {"DirectBonusPopup", TransitionType::DirectBonusPopup},
        {"HiddenSelectionPopup", TransitionType::HiddenSelectionPopup},
        {"PickAGameModePopup", TransitionType::PickAGameModePopup},
        {"GenericTransitionPopup", TransitionType::GenericTransitionPopup},
    };
    for (const auto& [name, type] : transitions) {
        EXPECT_EQ(parser.stringToTransition(name), type) << name;
    }
    const std::pair<const char*, AlgorithmType> algorithms[] = {
        {"AllDirections", AlgorithmType::AllDirections},
        {"LeftToRight", AlgorithmType::LeftToRight},
        {"NonConsecutiveWinLine", AlgorithmType::NonConsecutiveWinLine},
        {"Precise", AlgorithmType::Precise},
        {"RightToLeft", AlgorithmType::RightToLeft},
        {"Scatter", AlgorithmType::Scatter},
    };
    for (const auto& [name, type] : algorithms) {
        EXPECT_EQ(parser.stringToAlgorithmType(name), type) << name;
    }

    // One near miss of each kind: wrong case, a trailing space, and a mere beginning of
    // DirectFreeSpinPopup. The lookup neither trims, folds case nor matches prefixes, and an
    // unknown name is a contract violation, not a default type.
    for (const char* name : {"direct", "Direct ", "DirectFreeSpin"}) {
        expectViolation([&] { parser.stringToTransition(name); },
                        "Transition name doesn't exist in stringToTransition container");
    }
    for (const char* name : {"leftToRight", "scatter", ""}) {
        expectViolation([&] { parser.stringToAlgorithmType(name); },
                        "Algorithm type name doesn't exist in stringToAlgorithmType container");
    }
}

}  // namespace
