/*
 * Checks how the parser turns win lines, win groups and algorithm types into objects. A mode
 * without lines of its own takes Default's, as the same object or as a copy depending on which of
 * the two is listed first, so the order of the modes matters in the first tests. Tables of small
 * cases then fix the rules for the shape of lines and groups through their contract messages. The
 * last test asks the parser for algorithms directly, without parsing a level.
 */
#include <memory>

#include "LevelTestSupport.h"
#include "spin/algorithms/AllDirectionsAlgorithm.h"
#include "spin/algorithms/LeftToRightAlgorithm.h"
#include "spin/algorithms/NonConsecutiveAlgorithm.h"
#include "spin/algorithms/RightToLeftAlgorithm.h"

namespace {

constexpr const char* kLengthMessage = "Win line length should be equal to number of reels";
constexpr const char* kRangeMessage = "reel position soud be in range of 0 to row counts per reel - 1";

// The modes appear in the order of the arguments, which decides between sharing and copying. Other
// members keep the defaults of LevelText.
LevelText withModes(const char* firstMode, const char* secondMode) {
    LevelText text;
    text.gameModes = std::string(R"([{"Name": ")") + firstMode + R"(", "Properties": {}}, {"Name": ")" + secondMode +
                     R"(", "Properties": {}}])";
    return text;
}

TEST_F(LevelParserTest, DefaultListedFirstSharesOneLineObject) {
    LevelText text = withModes("Default", "FreeSpins");
    text.winlines = R"({"Default": [[1, 1, 1, 1, 1], [0, 1, 2, 1, 0]]})";
    const LevelData& level = parse(text);
    // Compares the pointers: the modes hold one object, not just equal lines.
    EXPECT_EQ(level.winlines.at("FreeSpins"), level.winlines.at("Default"));
    EXPECT_EQ(*level.winlines.at("Default"), (Winlines{{1, 1, 1, 1, 1}, {0, 1, 2, 1, 0}}));
}

// Listed before Default, FreeSpins gets an object of its own built from Default's lines, so the
// pointers differ while the contents match.
TEST_F(LevelParserTest, DefaultListedLaterGivesACopyCheckedOnTheModesOwnRows) {
    LevelText later = withModes("FreeSpins", "Default");
    later.winlines = R"({"Default": [[1, 1, 1, 1, 1]]})";
    const LevelData& level = parse(later);
    EXPECT_NE(level.winlines.at("FreeSpins"), level.winlines.at("Default"));
    EXPECT_EQ(*level.winlines.at("FreeSpins"), *level.winlines.at("Default"));

    // Default has four rows, FreeSpins three: a line on row 3 fits Default only.
    const char* rows = R"({"Default": [4, 4, 4, 4, 4], "FreeSpins": [3, 3, 3, 3, 3]})";
    const char* lines = R"({"Default": [[3, 3, 3, 3, 3]]})";
    LevelText checked = withModes("FreeSpins", "Default");
    checked.rows = rows;
    checked.winlines = lines;
    expectParseViolation(checked, kRangeMessage);

    // Listed first, Default reads them once for itself and the other mode shares them unchecked.
    LevelText shared = withModes("Default", "FreeSpins");
    // Rows and lines are the same as in the failing level; only the order of the modes differs.
    shared.rows = rows;
    shared.winlines = lines;
    const LevelData& sharing = parse(shared);
    EXPECT_EQ(sharing.winlines.at("FreeSpins"), sharing.winlines.at("Default"));
}

TEST_F(LevelParserTest, OwnLinesAreCheckedOnOwnRows) {
    LevelText text = withModes("Default", "FreeSpins");
    // Default has three reels and FreeSpins four. The line [3, 2, 1, 0] is too long for Default
    // and its 3 is beyond Default's last row, 2, so it passes only when measured against
    // FreeSpins' own rows.
    text.rows = R"({"Default": [3, 3, 3], "FreeSpins": [4, 4, 4, 4]})";
    text.winlines = R"({"Default": [[0, 1, 2]], "FreeSpins": [[3, 2, 1, 0], [0, 0, 0, 0]]})";
    const LevelData& level = parse(text);
    EXPECT_EQ(level.winlines.at("FreeSpins")->size(), 2u);
    EXPECT_EQ(level.winlines.at("Default")->size(), 1u);
}

// A line needs one position for each reel, from 0 to that reel's own row count minus 1. With rows
// 3, 4, 5, 4, 3 the position 4 fits the third reel but not the second, which ends at 3.
TEST_F(LevelParserTest, LineShapeRules) {
    struct Case {
        const char* rows;
        const char* line;
        const char* message;  // null: accepted
    };
    const Case cases[] = {
        {"[3, 3, 3, 3, 3]", "[1, 1, 1, 1, 1]", nullptr},
        {"[3, 3, 3, 3, 3]", "[0, 1, 2, 1]", kLengthMessage},
        {"[3, 3, 3, 3, 3]", "[0, 1, 2, 1, 0, 1]", kLengthMessage},
        {"[3, 3, 3, 3, 3]", "[0, 1, 3, 1, 0]", kRangeMessage},
        {"[3, 3, 3, 3, 3]", "[0, -1, 0, 0, 0]", kRangeMessage},
        {"[3, 4, 5, 4, 3]", "[0, 0, 4, 0, 0]", nullptr},
        {"[3, 4, 5, 4, 3]", "[0, 4, 0, 0, 0]", kRangeMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rows) + " " + c.line);
        LevelText text;
        text.rows = std::string(R"({"Default": )") + c.rows + "}";
        // The line under test comes second, after one that is valid for both row layouts, so the
        // checks have to reach beyond the first line. An accepted case therefore holds two lines.
        text.winlines = std::string(R"({"Default": [[1, 1, 1, 1, 1], )") + c.line + "]}";
        if (c.message == nullptr) {
            EXPECT_EQ(parse(text).winlines.at("Default")->size(), 2u);
        } else {
            expectParseViolation(text, c.message);
        }
    }
}

TEST_F(LevelParserTest, LineMembersMustNameGameModes) {
    LevelText unknown = withModes("Default", "FreeSpins");
    // Default and FreeSpins are complete here; the extra "Bonus" member alone stops the parse.
    unknown.winlines = R"({"Default": [[1, 1, 1, 1, 1]], "FreeSpins": [[1, 1, 1, 1, 1]], "Bonus": [[1, 1, 1, 1, 1]]})";
    expectParseViolation(unknown, "GameMode configured in Winlines doesn't exist in m_gameModeNames map");

    LevelText noDefault = withModes("Default", "FreeSpins");
    // Lines for another mode do not replace Default's: that member is required.
    noDefault.winlines = R"({"FreeSpins": [[1, 1, 1, 1, 1]]})";
    expectParseViolation(noDefault, "JSON: missing member \"Default\"");
}

TEST_F(LevelParserTest, LinesWithWrongTypesStopInTheJsonChecks) {
    // In turn: a string among the numbers, lines not wrapped in a list, an object instead of the
    // list, and an array instead of the modes' object. Only the exception type is checked, not the
    // message.
    for (const char* winlines : {R"({"Default": [[1, 1, "1", 1, 1]]})", R"({"Default": [1, 1, 1, 1, 1]})",
                                 R"({"Default": {"line": [1, 1, 1, 1, 1]}})", R"([[1, 1, 1, 1, 1]])"}) {
        SCOPED_TRACE(winlines);
        LevelText text;
        text.winlines = winlines;
        EXPECT_THROW(parser.parseLevelDataFromText(text.str()), engine::ContractViolation);
    }
}

TEST_F(LevelParserTest, WinGroupsKeepDocumentOrderAndTheFirstDefinition) {
    LevelText text;
    text.extra = R"(, "WinGroupPayouts": [
        {"Name": "Fruits", "Paytable": [{"Count": 3, "Reward": 5}, {"Count": 5, "Reward": 50}, {"Count": 4, "Reward": 20}]},
        {"Name": "Bars", "PayTable": [{"Count": 3, "Reward": 7}], "Paytable": [{"Count": 3, "Reward": 1}]},
        {"Name": "Fruits", "PayTable": [{"Count": 3, "Reward": 999}]},
        {"Name": "Empty", "PayTable": []}])";
    const LevelData& level = parse(text);
    // Four entries give three groups: the second "Fruits" is ignored, so its 999 must not turn up
    // below.
    ASSERT_EQ(level.winGroupsPaytables.size(), 3u);

    const std::vector<PayTableRowByCount>& fruits = level.winGroupsPaytables.at("Fruits");
    ASSERT_EQ(fruits.size(), 3u);
    // Rows stay in the order 3, 5, 4 of the text; unlike the count rows of triggers, they are not
    // sorted.
    const int expected[][2] = {{3, 5}, {5, 50}, {4, 20}};
    for (size_t i = 0; i < fruits.size(); ++i) {
        EXPECT_EQ(fruits[i].count, expected[i][0]);
        EXPECT_EQ(fruits[i].reward, expected[i][1]);
        // The rows give no jackpot, which reads as 0.
        EXPECT_EQ(fruits[i].jackpot, 0);
    }
    ASSERT_EQ(level.winGroupsPaytables.at("Bars").size(), 1u);
    // "Bars" uses both spellings; the 7 of "PayTable" is taken and the 1 of "Paytable" is not.
    EXPECT_EQ(level.winGroupsPaytables.at("Bars")[0].reward, 7);
    EXPECT_TRUE(level.winGroupsPaytables.at("Empty").empty());
}

TEST_F(LevelParserTest, WinGroupRules) {
    struct Case {
        const char* group;
        const char* message;
    };
    // An empty pay table loads, as "Empty" shows above, but a missing one does not. The misspelt
    // "Paytabel" is not reported by name; the group fails because neither accepted spelling is
    // present.
    const Case cases[] = {
        {R"({"Name": "Fruits"})", "Either PayTable or Paytable have to be defined for a win group"},
        {R"({"Name": "Fruits", "Paytabel": []})", "Either PayTable or Paytable have to be defined for a win group"},
        {R"({"PayTable": []})", "JSON: missing member \"Name\""},
        {R"({"Name": "Fruits", "PayTable": [{"Reward": 5}]})", "JSON: missing member \"Count\""},
        {R"({"Name": "Fruits", "PayTable": [{"Count": 3}]})", "JSON: missing member \"Reward\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        LevelText text;
        text.extra = std::string(R"(, "WinGroupPayouts": [)") + c.group + "]";
        expectParseViolation(text, c.message);
    }
}

TEST_F(LevelParserTest, WinLineAlgorithmsForTheFourWinLineTypes) {
    // The caller owns the returned algorithm, so each one goes straight into a unique_ptr.
    std::unique_ptr<IWinlineAlgorithm> leftToRight(parser.getWinlineAlgorithmByType(AlgorithmType::LeftToRight));
    std::unique_ptr<IWinlineAlgorithm> rightToLeft(parser.getWinlineAlgorithmByType(AlgorithmType::RightToLeft));
    std::unique_ptr<IWinlineAlgorithm> allDirections(parser.getWinlineAlgorithmByType(AlgorithmType::AllDirections));
    std::unique_ptr<IWinlineAlgorithm> nonConsecutive(
        parser.getWinlineAlgorithmByType(AlgorithmType::NonConsecutiveWinLine));
    EXPECT_NE(dynamic_cast<LeftToRightAlgorithm*>(leftToRight.get()), nullptr);
    EXPECT_NE(dynamic_cast<RightToLeftAlgorithm*>(rightToLeft.get()), nullptr);
    EXPECT_NE(dynamic_cast<AllDirectionsAlgorithm*>(allDirections.get()), nullptr);
    EXPECT_NE(dynamic_cast<NonConsecutiveAlgorithm*>(nonConsecutive.get()), nullptr);

    // Both types are valid for triggers but have no win line algorithm; asking for one is a
    // contract violation, not a null result.
    for (AlgorithmType type : {AlgorithmType::Scatter, AlgorithmType::Precise}) {
        expectViolation([&] { parser.getWinlineAlgorithmByType(type); }, "Algorithm doesn't exist");
    }
}

}  // namespace
