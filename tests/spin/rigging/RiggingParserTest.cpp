/*
 * Parses rigging JSON and checks the records that come out, or the message a broken rule stops
 * with. The valid texts cover the shipped file, absent sections, default values and day limits
 * that begin on day 0. The table of broken texts also pins down the order of the parser's checks,
 * since many entries leave out later members and still expect the message of the first one that
 * fails. The last test goes round the parser and hands bad arguments straight to the records,
 * which guard their own invariants.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "PlayerTestSupport.h"
#include "RiggingTestSupport.h"
#include "store/SpecialOfferModelParser.h"

namespace {

class RiggingParserTest : public ContractTest {
protected:
    // One parser serves the whole table of broken texts, so a stopped parse must leave nothing
    // behind that changes the next one.
    RiggingParser parser;
};

// The parser takes ranges only as an array, even for a single element; a bare object is refused.
std::string rigRanges(const std::string& element) { return "[" + element + "]"; }

TEST_F(RiggingParserTest, TheBundledFileDescribesItsRigging) {
    std::ifstream file(std::string(SLOT_RESOURCES_DIR) + "data/RiggingData.json");
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives an empty string here, not an exception. Stopping now
    // tells a wrong path apart from a parser error.
    ASSERT_FALSE(text.empty());
    const RiggingConfiguration config = parser.parseRiggingData(text);
    EXPECT_EQ(config.getSpinsBetweenPlayerTypeChoicePopups(), 20);
    // Without a configured type getPlayerType() stops, so this has to be asked first.
    EXPECT_FALSE(config.isPlayerTypeConfigured());

    const SpinBasedRiggingDatum& spins = config.getSpinBasedRiggingDatum();
    EXPECT_TRUE(spins.isActivated);
    ASSERT_EQ(spins.rigOptions.size(), 2u);
    // The parser keeps the range as written, 3 to 5. Drawing the opening spin, which moves the
    // start to 3 or 4, is left to the rigging manager.
    EXPECT_EQ(spins.rigOptions[0].range.getStart(), 3);
    EXPECT_EQ(spins.rigOptions[0].range.getEnd(), 5);
    EXPECT_EQ(spins.rigOptions[0].rigType, RigType::WIN);
    EXPECT_EQ(spins.rigOptions[0].specialOfferType, SpecialOfferType::NONE);
    EXPECT_EQ(spins.rigOptions[1].range.getStart(), 10);
    EXPECT_EQ(spins.rigOptions[1].range.getEnd(), 13);
    EXPECT_EQ(spins.rigOptions[1].rigType, RigType::TRIGGER);
    EXPECT_EQ(spins.rigOptions[1].specialOfferType, SpecialOfferType::WIN_MULTIPLIER);
    ASSERT_EQ(spins.dayLimits.size(), 1u);
    EXPECT_EQ(spins.dayLimits[0].getRange().getStart(), 0);
    EXPECT_EQ(spins.dayLimits[0].getRange().getEnd(), 1000);
    EXPECT_EQ(spins.dayLimits[0].getMaxSessionsPerDay(), 5);
    EXPECT_EQ(spins.dayLimits[0].getProbability(), 100);
    EXPECT_EQ(spins.firstTimeUserExperienceSpinCount, 10);

    const CoinBasedRiggingDatum& coins = config.getCoinBasedRiggingDatum();
    EXPECT_TRUE(coins.isActivated);
    EXPECT_EQ(coins.daysFromInstallation, 7);
    ASSERT_EQ(coins.rigOptions.size(), 1u);
    EXPECT_EQ(coins.rigOptions[0].range.getStart(), 1);
    EXPECT_EQ(coins.rigOptions[0].range.getEnd(), 999);
    EXPECT_EQ(coins.rigOptions[0].rigType, RigType::TRIGGER);
}

TEST_F(RiggingParserTest, WithNeitherSectionNothingIsActivated) {
    // An absent section is no error: it gives a record that is not activated, with empty lists and
    // zero counts. A section that is present must be complete.
    const RiggingConfiguration config = RiggingText().parse();
    EXPECT_FALSE(config.getSpinBasedRiggingDatum().isActivated);
    EXPECT_TRUE(config.getSpinBasedRiggingDatum().rigOptions.empty());
    EXPECT_TRUE(config.getSpinBasedRiggingDatum().dayLimits.empty());
    EXPECT_EQ(config.getSpinBasedRiggingDatum().firstTimeUserExperienceSpinCount, 0);
    EXPECT_FALSE(config.getCoinBasedRiggingDatum().isActivated);
    EXPECT_EQ(config.getCoinBasedRiggingDatum().daysFromInstallation, 0);
    EXPECT_TRUE(config.getCoinBasedRiggingDatum().rigOptions.empty());
    expectViolation([&] { (void)config.getPlayerType(); }, "Player type can be acquired if configured");
}

TEST_F(RiggingParserTest, OptionalValuesAndTheirDefaults) {
    struct Case {
        std::string element;
        RigType rigType;
        SpecialOfferType offer;
    };
    // A missing rig type means TRIGGER and a missing offer means NONE. Offer names match in any
    // mix of upper and lower case, and an unknown or empty one quietly becomes NONE. Rig types are
    // stricter: "win", "Jackpot" and an empty string all stop the parser, as the table of broken
    // rules shows.
    const Case cases[] = {
        {R"({"Range": [1, 2]})", RigType::TRIGGER, SpecialOfferType::NONE},
        {R"({"Range": [1, 2], "RigType": "Win"})", RigType::WIN, SpecialOfferType::NONE},
        {R"({"Range": [1, 2], "RigType": "Trigger", "SpecialOffer": "WinMultiplier"})", RigType::TRIGGER,
         SpecialOfferType::WIN_MULTIPLIER},
        {R"({"Range": [1, 2], "SpecialOffer": "wInMuLtIpLiEr"})", RigType::TRIGGER, SpecialOfferType::WIN_MULTIPLIER},
        {R"({"Range": [1, 2], "SpecialOffer": "FreeSpinsMultiplier"})", RigType::TRIGGER,
         SpecialOfferType::FREE_SPINS_MULTIPLIER},
        {R"({"Range": [1, 2], "SpecialOffer": "MYSTERYGIFT"})", RigType::TRIGGER, SpecialOfferType::MYSTERY_GIFT},
        {R"({"Range": [1, 2], "SpecialOffer": "BiggestWin"})", RigType::TRIGGER, SpecialOfferType::NONE},
        {R"({"Range": [1, 2], "SpecialOffer": ""})", RigType::TRIGGER, SpecialOfferType::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        RiggingText text;
        text.coinAmountBasedRig = lowCoinRig(rigRanges(c.element));
        // Taken as a copy, because the configuration returned by parse() is a temporary that is
        // gone after this statement.
        const RigOption option = text.parse().getCoinBasedRiggingDatum().rigOptions.at(0);
        EXPECT_EQ(option.rigType, c.rigType);
        EXPECT_EQ(option.specialOfferType, c.offer);
    }

    RiggingText casual;
    // The member holds raw JSON, so the inner quotes belong to the value.
    casual.playerType = R"("Casual")";
    EXPECT_EQ(casual.parse().getPlayerType(), PlayerType::CASUAL);

    // Calls the name lookup directly for the two offers the table leaves out; the second name
    // starts with a small letter to show again that case does not matter.
    EXPECT_EQ(SpecialOfferModelParser::getSpecialOfferTypeFromString("XpMultiplier"), SpecialOfferType::XP_MULTIPLIER);
    EXPECT_EQ(SpecialOfferModelParser::getSpecialOfferTypeFromString("levelUpMultiplier"),
              SpecialOfferType::LEVEL_UP_MULTIPLIER);
}

TEST_F(RiggingParserTest, DayLimitsMayStartOnDay0) {
    RiggingText text;
    // Day ranges may begin at 0, while spin and coin ranges must begin at 1. Neighbours may touch
    // without sharing a number, as 0 to 0 and 1 to 30 do, and zero is a valid session limit and a
    // valid probability.
    text.spinNumberBasedRig = spinNumberRig(
        R"([{"Range": [1, 1]}, {"Range": [2, 9]}])", 0,
        R"([{"Range": [0, 0], "MaxSessionsPerDay": 0, "Probability": 0}, {"Range": [1, 30], "MaxSessionsPerDay": 3, "Probability": 50}])",
        false);
    // A section that is switched off is still parsed in full: both day limits and both options are
    // there, so a mistake in it would stop the parser too.
    const SpinBasedRiggingDatum spins = text.parse().getSpinBasedRiggingDatum();
    EXPECT_FALSE(spins.isActivated);
    ASSERT_EQ(spins.dayLimits.size(), 2u);
    EXPECT_EQ(spins.dayLimits[0].getRange().getStart(), 0);
    EXPECT_EQ(spins.dayLimits[1].getProbability(), 50);
    ASSERT_EQ(spins.rigOptions.size(), 2u);
    EXPECT_EQ(spins.rigOptions[1].range.getEnd(), 9);
}

// Every broken rule stops with its message.
TEST_F(RiggingParserTest, BrokenRulesStopWithTheirMessages) {
    // A valid day limit, used when an entry breaks something else in the section.
    const std::string day = R"([{"Range": [0, 1000], "MaxSessionsPerDay": 5, "Probability": 100}])";
    // Builds a complete text in which only the ranges or the day limits can be wrong; leaving
    // dayLimits empty selects the valid one above.
    auto spinRig = [&](const std::string& ranges, const std::string& dayLimits = "") {
        RiggingText text;
        text.spinNumberBasedRig = spinNumberRig(ranges, 0, dayLimits.empty() ? day : dayLimits);
        return text.str();
    };
    // The low-coins counterpart: it shows that the lower bound of 1 holds for credit ranges too.
    auto coinRig = [](const std::string& ranges) {
        RiggingText text;
        text.coinAmountBasedRig = lowCoinRig(ranges);
        return text.str();
    };
    // Puts one day limit element into an array beside a valid spin range, so a violation can come
    // only from that element.
    auto dayLimit = [&](const std::string& element) { return spinRig(R"([{"Range": [1, 2]}])", "[" + element + "]"); };
    // Takes the section's members as raw text, so that an entry can leave one out or give it the
    // wrong type, which the other builders do not offer.
    auto withSpinMember = [](const std::string& members) {
        return R"({"SpinsBetweenPlayerTypeChoicePopups": 20, "SpinNumberBasedRig": {)" + members + "}}";
    };
    // Valid members for withSpinMember; an entry adds them to get past the earlier checks and
    // reach the one it is about.
    const std::string ranges = R"("SpinNumberRanges": [{"Range": [1, 2]}])";
    const std::string limits = R"("DayLimits": [{"Range": [0, 1], "MaxSessionsPerDay": 1, "Probability": 1}])";

    struct Case {
        std::string text;
        // Has to follow the parser's wording down to spelling and spacing, so rewording a message
        // there means changing it here as well.
        std::string message;
    };
    // The order of checks shows in the spin section: with IsActivated alone the ranges are
    // reported missing, with ranges added the day limits, with those added the first-time spin
    // count. Range starts pass two checks: -1 fails the general one of at least 0, while 0 passes
    // it and fails the one of at least 1. Ranges must rise without sharing a number, so 1 to 5
    // followed by 5 to 9 is refused, and so is 6 to 9 followed by 1 to 5. Player type names are
    // matched with their case, unlike offer names.
    const Case cases[] = {
        {"", "RiggingData JSON file contains error."},
        {"{\"SpinsBetweenPlayerTypeChoicePopups\": 20", "RiggingData JSON file contains error."},
        {"[20]", "RiggingData JSON file contains error."},
        {"{}", "SpinsBetweenPlayerTypeChoicePopups is not specified"},
        {R"({"SpinsBetweenPlayerTypeChoicePopups": "20"})", "SpinsBetweenPlayerTypeChoicePopups is of incorrect type"},
        {R"({"SpinsBetweenPlayerTypeChoicePopups": 2.5})", "SpinsBetweenPlayerTypeChoicePopups is of incorrect type"},
        {R"({"SpinsBetweenPlayerTypeChoicePopups": 20, "PlayerType": 1})", "playerTypeJson.IsString()"},
        {R"({"SpinsBetweenPlayerTypeChoicePopups": 20, "PlayerType": "casino"})", "Defined player type not supported"},
        {R"({"SpinsBetweenPlayerTypeChoicePopups": 20, "PlayerType": "FTUX"})", "Defined player type not supported"},
        {withSpinMember(ranges + ", " + limits + R"(, "FirstTimeUserExperienceSpinCount": 0)"),
         "IsActivated is not defined for rigging."},
        {withSpinMember(R"("IsActivated": 1)"), "IsActivated should be boolean for rigging."},
        {withSpinMember(R"("IsActivated": true)"), "Rig ranges is not defined for rigging."},
        {spinRig(R"({"Range": [1, 2]})"), "Rig ranges is not defined as array for rigging."},
        {spinRig("[]"), "Rig ranges should not be empty for rigging."},
        {spinRig(R"([{"range": [1, 2]}])"), "Range is not defined for rigging."},
        {spinRig("[[1, 2]]"), "Range is not defined for rigging."},
        {spinRig(R"([{"Range": 1}])"), "Range should be defined as array for rigging."},
        {spinRig(R"([{"Range": [1]}])"), "Range size should be 2 for Rigging."},
        {spinRig(R"([{"Range": [1, 2, 3]}])"), "Range size should be 2 for Rigging."},
        {spinRig(R"([{"Range": [1, "2"]}])"), "The begin and end values should be integers."},
        {spinRig(R"([{"Range": [1.5, 2]}])"), "The begin and end values should be integers."},
        {spinRig(R"([{"Range": [5, 2]}])"),
         "Rigging spin ranges should have Start that is less than or equal to the End."},
        {spinRig(R"([{"Range": [-1, 2]}])"), "Rigging spin ranges should be >= 0."},
        {spinRig(R"([{"Range": [0, 2]}])"), "Rigging spin ranges should be >= 1."},
        {coinRig(R"([{"Range": [0, 999]}])"), "Rigging spin ranges should be >= 1."},
        {spinRig(R"([{"Range": [1, 5]}, {"Range": [5, 9]}])"),
         "End boundary of previous range should be less than start boundary of next range."},
        {spinRig(R"([{"Range": [6, 9]}, {"Range": [1, 5]}])"),
         "End boundary of previous range should be less than start boundary of next range."},
        {spinRig(R"([{"Range": [1, 2], "SpecialOffer": 2}])"), "SpecialOffer value for rigging should be string."},
        {spinRig(R"([{"Range": [1, 2], "RigType": ""}])"), "rigTypeName should be defined if calling this funcion."},
        {spinRig(R"([{"Range": [1, 2], "RigType": "win"}])"),
         "rigTypeName is inncorect, no corresponding type for it."},
        {spinRig(R"([{"Range": [1, 2], "RigType": "Jackpot"}])"),
         "rigTypeName is inncorect, no corresponding type for it."},
        {spinRig(R"([{"Range": [1, 2], "RigType": 2}])"), "RigType value for rigging should be string."},
        {withSpinMember(R"("IsActivated": true, )" + ranges), "DayLimits is not defined for SpinNumberBasedRig."},
        {withSpinMember(R"("IsActivated": true, )" + ranges + R"(, "DayLimits": {})"),
         "DayLimits is not defined as array for rigging."},
        {withSpinMember(R"("IsActivated": true, )" + ranges + R"(, "DayLimits": [])"),
         "DayLimits should not be empty for rigging."},
        {dayLimit(R"({"MaxSessionsPerDay": 1, "Probability": 1})"), "Range is not defined for day limit."},
        {dayLimit(R"({"Range": [-1, 3], "MaxSessionsPerDay": 1, "Probability": 1})"),
         "Rigging spin ranges should be >= 0."},
        {spinRig(
             R"([{"Range": [1, 2]}])",
             R"([{"Range": [0, 3], "MaxSessionsPerDay": 1, "Probability": 1}, {"Range": [3, 9], "MaxSessionsPerDay": 1, "Probability": 1}])"),
         "End boundary of previous range should be less than start boundary of next range."},
        {dayLimit(R"({"Range": [0, 3], "Probability": 1})"), "Day limit is not defined for rigging."},
        {dayLimit(R"({"Range": [0, 3], "MaxSessionsPerDay": true, "Probability": 1})"),
         "Day limit should be integer for rigging."},
        {dayLimit(R"({"Range": [0, 3], "MaxSessionsPerDay": -1, "Probability": 1})"),
         "Day limit should be non negative for rigging."},
        {dayLimit(R"({"Range": [0, 3], "MaxSessionsPerDay": 1})"), "probability is not defined."},
        {dayLimit(R"({"Range": [0, 3], "MaxSessionsPerDay": 1, "Probability": "50"})"),
         "probability should be integer."},
        {dayLimit(R"({"Range": [0, 3], "MaxSessionsPerDay": 1, "Probability": 101})"),
         "probability should be  in range of 0 to 100"},
        {dayLimit(R"({"Range": [0, 3], "MaxSessionsPerDay": 1, "Probability": -1})"),
         "probability should be  in range of 0 to 100"},
        {withSpinMember(R"("IsActivated": true, )" + ranges + ", " + limits),
         "FirstTimeUserExperienceSpinCount is not defined for rigging."},
        {withSpinMember(R"("IsActivated": true, )" + ranges + ", " + limits +
                        R"(, "FirstTimeUserExperienceSpinCount": "10")"),
         "FirstTimeUserExperienceSpinCount should be integer for rigging."},
        {withSpinMember(R"("IsActivated": true, )" + ranges + ", " + limits +
                        R"(, "FirstTimeUserExperienceSpinCount": -1)"),
         "FirstTimeUserExperienceSpinCount should be non negative for rigging."},
        {R"({"SpinsBetweenPlayerTypeChoicePopups": 20, "CoinAmountBasedRig": {"IsActivated": true, "LowCoinRanges": [{"Range": [1, 2]}]}})",
         "Day limit is not defined for rigging."},
        {R"({"SpinsBetweenPlayerTypeChoicePopups": 20, "CoinAmountBasedRig": {"IsActivated": true, "DaysFromInstallationWhenLowCoinsRiggActive": -2, "LowCoinRanges": [{"Range": [1, 2]}]}})",
         "Day limit should be non negative for rigging."},
        {R"({"SpinsBetweenPlayerTypeChoicePopups": 20, "CoinAmountBasedRig": {"IsActivated": true, "DaysFromInstallationWhenLowCoinsRiggActive": 2}})",
         "Rig ranges is not defined for rigging."},
        {R"({"SpinsBetweenPlayerTypeChoicePopups": 20, "SpinNumberBasedRig": []})",
         "SpinNumberBasedRig should be an object."},
        {R"({"SpinsBetweenPlayerTypeChoicePopups": 20, "CoinAmountBasedRig": 1})",
         "CoinAmountBasedRig should be an object."},
    };
    for (const Case& c : cases) {
        // All entries fail at the same statement below, so the trace is what names the broken
        // text.
        SCOPED_TRACE(c.text);
        expectViolation([&] { (void)parser.parseRiggingData(c.text); }, c.message);
    }
}

TEST_F(RiggingParserTest, RecordsCheckTheirOwnInvariants) {
    // The wording differs from the parser's, which speaks of spin ranges; this is the record's own
    // check, and it holds for code that builds a range without parsing.
    expectViolation([] { RiggingRange(3, 2); },
                    "Rigging ranges should have Start that is less than or equal to the End.");
    expectViolation([] { RiggingRange(-1, 2); }, "Rigging ranges Start should be >= 0.");
    // The range is valid in both day limits, so only the argument under test can stop the
    // constructor. The bounds are the parser's: sessions from 0 up, probability from 0 to 100.
    expectViolation([] { RiggingDayLimit(RiggingRange(0, 1), -1, 5); }, "maxSessionsPerDay should be >= 0");
    expectViolation([] { RiggingDayLimit(RiggingRange(0, 1), 1, 101); }, "probability should be from 0 to 100");
    expectViolation(
        [] {
            // The player type is handed over as a list that holds at most one entry. Two entries
            // break that rule even though each is a supported type.
            RiggingConfiguration(1, {}, {}, {PlayerType::CASUAL, PlayerType::CASINO});
        },
        "playerTypeConfiguration.size() <= 1");
}

}  // namespace
