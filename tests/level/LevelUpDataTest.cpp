/*
 * Checks how a level-up section becomes a lookup from star level to a number of spins, and which
 * sections and ranges are refused. The fixture wraps the text of a section into a document and
 * gives it to a new parser, so no state passes from one case to the next. Ranges include both of
 * their ends, and the default answers for star levels outside them.
 */
#include <string>

#include "LevelTestSupport.h"
#include "level/settings/LevelUpDataParser.h"

namespace {

class LevelUpDataTest : public ContractTest {
protected:
    LevelUpData parse(const std::string& section) {
        // `section` is pasted as it stands, so it can be JSON of another type, as the "[]" case
        // needs. The document is gone when the function returns, so the result must not refer to
        // it.
        rapidjson::Document document = parseJson(R"({"LevelUpData": )" + section + "}");
        return LevelUpDataParser().parseLevelUpData(document);
    }
    // A section with the default 40 and the given "StarRanges" elements.
    static std::string withRanges(const std::string& ranges) {
        // Several ranges come as one string with commas between them, since the text goes straight
        // between the brackets.
        return R"({"DefaultLevelUpSpinsAtMaxBet": 40, "StarRanges": [)" + ranges + "]}";
    }
};

TEST_F(LevelUpDataTest, RangesAndTheDefaultCoverEveryStarLevel) {
    const LevelUpData levelUp = parse(withRanges(R"({"StarRange": [0, 4], "LevelUpSpinsAtMaxBet": 10},
                                                   {"StarRange": [6, 9], "LevelUpSpinsAtMaxBet": 20},
                                                   {"StarRange": [12, 12], "LevelUpSpinsAtMaxBet": 30})"));
    EXPECT_EQ(levelUp.defaultLevelUpSpinsAtMaxBet, 40);
    // The index is the star level. Levels 0 to 4 give 10, level 5 lies in a gap and gives the
    // default 40, 6 to 9 give 20, 10 and 11 give 40 again, 12 alone gives 30, and 13, past the
    // last range, gives 40.
    const int expected[] = {10, 10, 10, 10, 10, 40, 20, 20, 20, 20, 40, 40, 30, 40};
    for (int star = 0; star < static_cast<int>(std::size(expected)); ++star) {
        SCOPED_TRACE(star);
        EXPECT_EQ(levelUp.getLevelUpSpinsAtMaxBet(star), expected[star]);
    }
    // A range of a single star: both neighbours fall back to the default, which pins the two ends
    // as inclusive.
    const LevelUpData single = parse(withRanges(R"({"StarRange": [3, 3], "LevelUpSpinsAtMaxBet": 5})"));
    EXPECT_EQ(single.getLevelUpSpinsAtMaxBet(2), 40);
    EXPECT_EQ(single.getLevelUpSpinsAtMaxBet(3), 5);
    EXPECT_EQ(single.getLevelUpSpinsAtMaxBet(4), 40);
    // "StarRanges" may be left out; the default then answers for low and high star levels alike.
    const LevelUpData withoutRanges = parse(R"({"DefaultLevelUpSpinsAtMaxBet": 7})");
    EXPECT_TRUE(withoutRanges.levelUpSpinsAtMaxBetStarRanges.empty());
    EXPECT_EQ(withoutRanges.getLevelUpSpinsAtMaxBet(0), 7);
    EXPECT_EQ(withoutRanges.getLevelUpSpinsAtMaxBet(1000), 7);
}

// Ranges have to ascend without touching: [0, 4] then [4, 9] is refused because 4 is not less than
// 4, and [5, 9] then [0, 4] because 9 is not less than 0. Gaps are allowed, as the test above
// shows.
TEST_F(LevelUpDataTest, SectionRules) {
    const struct {
        std::string section;
        const char* message;
    } cases[] = {
        {"[]", "LevelUpData has to be an object"},
        {"{}", "LevelUpSpinsAtMaxBet or DefaultLevelUpSpinsAtMaxBet has to be specified"},
        {R"({"DefaultLevelUpSpinsAtMaxBet": 4.5})",
         "LevelUpSpinsAtMaxBet and DefaultLevelUpSpinsAtMaxBet have to be an int"},
        {R"({"DefaultLevelUpSpinsAtMaxBet": 0})",
         "LevelUpSpinsAtMaxBet and DefaultLevelUpSpinsAtMaxBet have to be positive"},
        {R"({"DefaultLevelUpSpinsAtMaxBet": 40, "StarRanges": {}})", "StarRanges has to be an array"},
        {withRanges(R"({"StarRange": [0, 4]})"),
         "LevelUpSpinsAtMaxBet or DefaultLevelUpSpinsAtMaxBet has to be specified"},
        {withRanges(R"({"StarRange": [0, 4], "LevelUpSpinsAtMaxBet": -3})"),
         "LevelUpSpinsAtMaxBet and DefaultLevelUpSpinsAtMaxBet have to be positive"},
        {withRanges(R"({"StarRange": 3, "LevelUpSpinsAtMaxBet": 10})"), "Range should be defined as array"},
        {withRanges(R"({"StarRange": [3], "LevelUpSpinsAtMaxBet": 10})"), "Range size should be 2"},
        {withRanges(R"({"StarRange": [3, "4"], "LevelUpSpinsAtMaxBet": 10})"),
         "The begin and end values should be integers"},
        {withRanges(R"({"StarRange": [5, 4], "LevelUpSpinsAtMaxBet": 10})"),
         "LevelUpSpinsAtMaxBet star ranges should have Start that is less than or equal to the End"},
        {withRanges(R"({"StarRange": [-1, 4], "LevelUpSpinsAtMaxBet": 10})"),
         "LevelUpSpinsAtMaxBet star ranges should be >= 0"},
        {withRanges(
             R"({"StarRange": [0, 4], "LevelUpSpinsAtMaxBet": 10}, {"StarRange": [4, 9], "LevelUpSpinsAtMaxBet": 20})"),
         "End boundary of previous star range should be less than start boundary of next star range."},
        {withRanges(
             R"({"StarRange": [5, 9], "LevelUpSpinsAtMaxBet": 10}, {"StarRange": [0, 4], "LevelUpSpinsAtMaxBet": 20})"),
         "End boundary of previous star range should be less than start boundary of next star range."},
        {withRanges(R"({"LevelUpSpinsAtMaxBet": 10})"), "JSON: missing member \"StarRange\""},
    };
    for (const auto& entry : cases) {
        // The default and a range's own value share their messages, so the section text in the
        // trace is what tells the cases apart.
        SCOPED_TRACE(entry.section);
        expectViolation([&] { parse(entry.section); }, entry.message);
    }
    // Stands outside the table because parse() adds the "LevelUpData" member itself, and here it
    // has to be absent.
    rapidjson::Document withoutSection = parseJson("{}");
    expectViolation([&] { LevelUpDataParser().parseLevelUpData(withoutSection); }, "LevelUpData is not specified");
}

// The record checks its own arguments, with messages different from the parser's, so a range built
// without the parser is held to the same bounds.
TEST_F(LevelUpDataTest, RangeRecordRules) {
    expectViolation([] { LevelUpSpinsAtMaxBetStarRange(-1, 2, 1); },
                    "Level up spins at max bet star range start has to be non-negative");
    expectViolation([] { LevelUpSpinsAtMaxBetStarRange(3, 2, 1); },
                    "Level up spins at max bet star range end has to be not less than start");
    expectViolation([] { LevelUpSpinsAtMaxBetStarRange(0, 2, 0); },
                    "Level up spins at star max bet range value has to be more then or equal to 1");
    // Start equal to end is the shortest range that is accepted.
    const LevelUpSpinsAtMaxBetStarRange range(3, 3, 5);
    EXPECT_EQ(range.getStart(), 3);
    EXPECT_EQ(range.getEnd(), 3);
    EXPECT_EQ(range.getLevelUpSpinsAtMaxBet(), 5);
}

}  // namespace
