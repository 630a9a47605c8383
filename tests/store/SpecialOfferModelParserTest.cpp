/*
 * Feeds hand-made tables to the offer parser and the settings parser and checks the records, the
 * parsed flag and the violations that come out. Each offer test starts from a valid row of
 * offerRow and changes only what it is about, so a failure points to one rule. parse returns the
 * offers keyed by objectId and reports through a separate flag whether there was a table at all.
 * Breaking a rule is a contract violation, identified here by its message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../support/SpecialOfferTables.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "store/SpecialOffer/SpecialOfferSettingsParser.h"
#include "store/SpecialOfferModelParser.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::testing::expectViolation;
using Method = SpecialOfferActivationMethod;
using offertables::offerRow;

// The parsers expect the rows under the results key, in the shape in which the backend delivers
// them.
ValueMap tableOf(const ValueVector& rows) { return ValueMap{{"results", Value(rows)}}; }

class SpecialOfferModelParserTest : public ::testing::Test {
protected:
    // The parser takes its table by non-const reference and may add to it, so a fresh local table
    // is handed over on each call. The flag is passed on only when the caller asks for it.
    SpecialOfferModelParser::Offers parse(const ValueVector& rows, bool* parsed = nullptr) {
        ValueMap table = tableOf(rows);
        bool ok = false;
        auto offers = parser.parse(table, ok);
        if (parsed != nullptr) {
            *parsed = ok;
        }
        return offers;
    }
    // The message is compared as well, so a row that fails for some other reason than the intended
    // one does not pass.
    void expectParseViolation(const ValueVector& rows, const std::string& message) {
        expectViolation([&] { parse(rows); }, message);
    }

    engine::testing::Harness harness;
    SpecialOfferModelParser parser;
};

// Gives every method its own values, then checks that the record uses those of its own method,
// IAP: factor 3 and 20 minutes, reported as 1200 seconds. The values of the other methods stay
// available, as the offer may switch to one of them later.
TEST_F(SpecialOfferModelParserTest, ARowFillsItsRecordAndTheValuesOfItsMethod) {
    ValueMap row = offerRow("WinMultiplier", 3, 20, "IAP");
    row["IapItemObjectID"] = Value("specialOfferPack");
    row["limit_per_day"] = Value(4);
    row["limit_per_session"] = Value(2);
    row["gems_price"] = Value(12.9);
    row["ValueByActivationMethod"] = Value(
        R"({"IAP":{"Multiplier":3,"Timer":20},"SecondaryCurrency":{"Multiplier":2,"Timer":15},"VideoAd":{"Multiplier":4,"Timer":5}})");
    row["UpdatedAt"] = Value("2026-12-01");  // the backend's own columns are ignored
    const auto offers = parse({Value(row)});
    ASSERT_EQ(offers.count("offerWinMultiplier"), 1u);
    const SpecialOfferDataModel& offer = offers.at("offerWinMultiplier");
    EXPECT_EQ(offer.getType(), SpecialOfferType::WIN_MULTIPLIER);
    EXPECT_EQ(offer.m_name, "WinMultiplier");
    EXPECT_TRUE(offer.m_isEnabled);
    EXPECT_TRUE(offer.m_isTimed);
    EXPECT_EQ(offer.m_limitPerDay, 4);
    EXPECT_EQ(offer.m_limitPerSession, 2);
    // The fraction of the gem price is cut off and not rounded: 12.9 becomes 12.
    EXPECT_EQ(offer.m_gemPrice, 12);
    EXPECT_EQ(offer.m_iapItemObjectId, "specialOfferPack");
    EXPECT_EQ(offer.getPreferedActivationMethod(), Method::IAP);
    EXPECT_EQ(offer.m_activationMethod, Method::IAP);
    EXPECT_EQ(offer.getMultiplier(), 3);
    EXPECT_EQ(offer.getTimeLeft(), 20 * 60);
    EXPECT_EQ(offer.m_valuesByActivationMethod.at(Method::VIDEO_AD).getMultiplier(), 4);
    EXPECT_EQ(offer.m_valuesByActivationMethod.at(Method::SECONDARY_CURRENCY).getTimeInMinutes(), 15);
}

// Each case names its fault, changes a good row and states the message it must cause. The base row
// is a video offer, which is why the case without IAP values matters: all three methods must be
// described, even those the row does not prefer. In the same way the zero minutes are refused
// because they belong to the video, the row's own method.
TEST_F(SpecialOfferModelParserTest, ABadRowBreaksItsRule) {
    const std::string noIap = R"({"SecondaryCurrency":{"Multiplier":2,"Timer":5},"VideoAd":{"Multiplier":2,"Timer":5}})";
    const std::string ownTimerZero =
        R"({"IAP":{"Multiplier":2,"Timer":5},"SecondaryCurrency":{"Multiplier":2,"Timer":5},"VideoAd":{"Multiplier":2,"Timer":0}})";
    const std::string noMultiplier =
        R"({"IAP":{"Timer":5},"SecondaryCurrency":{"Multiplier":2,"Timer":5},"VideoAd":{"Multiplier":2,"Timer":5}})";
    const std::string noTimer =
        R"({"IAP":{"Multiplier":2},"SecondaryCurrency":{"Multiplier":2,"Timer":5},"VideoAd":{"Multiplier":2,"Timer":5}})";
    // The changes are held as std::function because some of the lambdas capture the texts above,
    // which a plain function pointer could not hold. Some limits are tighter than they seem: a
    // factor of 1 is refused since it would change nothing, and a gem range may not start at 0.
    const struct {
        const char* what;
        std::function<void(ValueMap&)> change;
        const char* message;
    } cases[] = {
        {"lower-case method", [](ValueMap& r) { r["ActivationMethod"] = Value("videoad"); },
         "Activation method is not defined.."},
        {"no IAP values for a video offer", [&](ValueMap& r) { r["ValueByActivationMethod"] = Value(noIap); },
         "jsonDoc does not have such a member"},
        {"its own method runs 0 minutes", [&](ValueMap& r) { r["ValueByActivationMethod"] = Value(ownTimerZero); },
         "Offer should contain 'Timer' field for offer duration in seconds"},
        {"values without a multiplier", [&](ValueMap& r) { r["ValueByActivationMethod"] = Value(noMultiplier); },
         "valuesByActivationType must contain Multiplier value"},
        {"values without a timer", [&](ValueMap& r) { r["ValueByActivationMethod"] = Value(noTimer); },
         "valuesByActivationType must contain Timer value"},
        {"values not JSON", [](ValueMap& r) { r["ValueByActivationMethod"] = Value("{\"IAP\":"); },
         "JSON file contains error."},
        {"values not a text", [](ValueMap& r) { r["ValueByActivationMethod"] = Value(3); }, "value should be string"},
        {"multiplier of 1", [](ValueMap& r) { r = offerRow("XPMultiplier", 1, 10); },
         "The 'Value' field of special offer should be greater then 1"},
        {"no objectId", [](ValueMap& r) { r.erase("objectId"); }, "Offer should contain 'objectId' field"},
        {"empty objectId", [](ValueMap& r) { r["objectId"] = Value(""); }, "ObjectID can not be an empty string"},
        {"no Type", [](ValueMap& r) { r.erase("Type"); }, "Offer should contain 'Type' field for offert type"},
        {"unknown Type", [](ValueMap& r) { r["Type"] = Value("DoubleCoins"); }, "Special offer type can not NONE"},
        {"negative gem price", [](ValueMap& r) { r["gems_price"] = Value(-3); },
         "gemPrice should be greather or equal to 0"},
        {"probability as a fraction", [](ValueMap& r) { r["RewardCoinsProbability"] = Value(50.5); },
         "The RewardCoinsProbability should be integer in special offer"},
        {"probability above 100", [](ValueMap& r) { r["RewardCoinsProbability"] = Value(140); },
         "rewardCoinsProbability should be in 0 to 100 range"},
        {"coin range not a list", [](ValueMap& r) { r["RewardCoinsMultiplier"] = Value("2-8"); },
         "The RewardCoinsMultiplierRange should be VECTOR in special offer"},
        {"gem range of one value", [](ValueMap& r) { r["RewardGems"] = Value(ValueVector{Value(3)}); },
         "The size of the RewardGemsRange should be 2 for Special Offer"},
        {"gem range starting at 0", [](ValueMap& r) { r["RewardGems"] = Value(ValueVector{Value(0), Value(3)}); },
         "The min value of the RewardGems is less then 0 in special offer"},
        {"coin range the wrong way round",
         [](ValueMap& r) { r["RewardCoinsMultiplier"] = Value(ValueVector{Value(5), Value(2)}); },
         "The max value of the RewardCoinsMultiplier is less then min value in special offer"},
        {"store item not a text", [](ValueMap& r) { r["IapItemObjectID"] = Value(7); }, "value should be string."},
        {"no method", [](ValueMap& r) { r.erase("ActivationMethod"); },
         "ActivationMethod should be defined for Special offer"},
        {"store method without an item", [](ValueMap& r) { r["ActivationMethod"] = Value("IAP"); },
         "iapItemObjectID shouldn't be empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row is built anew for each case, so a fault from one case cannot hide the rule
        // tested by the next.
        ValueMap row = offerRow("FreeSpinsMultiplier", 2, 10);
        c.change(row);
        expectParseViolation({Value(row)}, c.message);
    }
}

// Either kind of slash, a leading dot, two dots in a row and an embedded zero character are
// refused. With an id such as ../settings the state file would land outside its folder.
TEST_F(SpecialOfferModelParserTest, AnOfferIdThatIsNoPlainFileNameIsRefused) {
    // It names the offer's state file in the offers' folder.
    const std::string ids[] = {"../settings", "a/b", "a\\b", ".hidden", "two..dots", std::string("a\0b", 3)};
    // The last id is built with an explicit length of 3. Without it the string would end at the
    // zero character and become plain "a", an acceptable name.
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        ValueMap row = offerRow("WinMultiplier");
        row["objectId"] = Value(id);
        expectParseViolation({Value(row)}, "Offer objectId should be a plain file name");
    }
}

// Zero minutes are refused for the method the row prefers but accepted for the other two. The
// video's 10 minutes still apply, giving 600 seconds.
TEST_F(SpecialOfferModelParserTest, AnotherMethodMayRunZeroMinutes) {
    ValueMap row = offerRow("FreeSpinsMultiplier", 2, 10);
    row["ValueByActivationMethod"] = Value(
        R"({"IAP":{"Multiplier":2,"Timer":0},"SecondaryCurrency":{"Multiplier":2,"Timer":0},"VideoAd":{"Multiplier":2,"Timer":10}})");
    const auto offers = parse({Value(row)});
    EXPECT_EQ(offers.at("offerFreeSpinsMultiplier").getTimeLeft(), 600);
}

// Two kinds of repetition are treated differently. A second offer of the same kind under a new id
// is a violation, whereas a second row under a known id is skipped without a word, even if its
// kind is new.
TEST_F(SpecialOfferModelParserTest, OneOfferPerKindAndTheFirstRowOfARepeatedId) {
    // The type is spelled in lower case on purpose: kinds are compared after the text has been
    // resolved, so another spelling does not get round the rule.
    ValueMap winAgain = offerRow("winmultiplier");
    winAgain["objectId"] = Value("anotherWin");
    expectParseViolation({Value(offerRow("WinMultiplier")), Value(winAgain)},
                         "Offer with the same type already exists!! Should be unique");

    ValueMap xpUnderWinId = offerRow("XPMultiplier", 5, 10);
    xpUnderWinId["objectId"] = Value("offerWinMultiplier");
    const auto offers = parse({Value(offerRow("WinMultiplier", 3, 10)), Value(xpUnderWinId)});
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers.at("offerWinMultiplier").getType(), SpecialOfferType::WIN_MULTIPLIER);
    // The factor 3 belongs to the first row. With 5 the later row would have replaced it.
    EXPECT_EQ(offers.at("offerWinMultiplier").getMultiplier(), 3);
}

// Without ranges in the row the gift offers 1 to 10 for coins and 1 to 5 for gems. A range whose
// two ends are equal, such as 3 to 3, is allowed and stands for a fixed amount.
TEST_F(SpecialOfferModelParserTest, TheMysteryGiftIsUntimedAndHasDefaultRanges) {
    ValueMap ranged = offerRow("MysteryGift");
    ranged["objectId"] = Value("rangedGift");
    ranged["Type"] = Value("mysterygift");
    ranged["RewardCoinsMultiplier"] = Value(ValueVector{Value(2), Value(8)});
    ranged["RewardGems"] = Value(ValueVector{Value(3), Value(3)});
    ranged["RewardCoinsProbability"] = Value(70);
    for (const auto& [row, coins, gems] : {std::tuple{offerRow("MysteryGift"), std::pair{1, 10}, std::pair{1, 5}},
                                           std::tuple{ranged, std::pair{2, 8}, std::pair{3, 3}}}) {
        const auto offers = parse({Value(row)});
        ASSERT_EQ(offers.size(), 1u);
        // The two gifts have different ids, so the single offer is taken from the start of the map
        // and not looked up by key.
        const SpecialOfferDataModel& gift = offers.begin()->second;
        SCOPED_TRACE(gift.m_objectId);
        EXPECT_EQ(gift.getType(), SpecialOfferType::MYSTERY_GIFT);
        EXPECT_FALSE(gift.m_isTimed);
        EXPECT_EQ(std::pair(gift.m_rewardCoinsMultiplierMin, gift.m_rewardCoinsMultiplierMax), coins);
        EXPECT_EQ(std::pair(gift.m_rewardGemsMin, gift.m_rewardGemsMax), gems);
    }
}

// The kind is found regardless of case, but m_name keeps the text as written, so the two rows here
// give the same kind with different names. The match is on the whole text: "spins" is only a part
// of a kind's name and gives NONE, as does an empty text.
TEST_F(SpecialOfferModelParserTest, TypeTextsMatchInAnyCaseAndTheNameKeepsItsCase) {
    for (const char* text : {"WinMultiplier", "winmultiplier"}) {
        ValueMap row = offerRow("WinMultiplier");
        row["Type"] = Value(text);
        const auto offers = parse({Value(row)});
        EXPECT_EQ(offers.at("offerWinMultiplier").getType(), SpecialOfferType::WIN_MULTIPLIER);
        EXPECT_EQ(offers.at("offerWinMultiplier").m_name, text);
    }
    EXPECT_EQ(SpecialOfferModelParser::getSpecialOfferTypeFromString("MysteryGift"), SpecialOfferType::MYSTERY_GIFT);
    EXPECT_EQ(SpecialOfferModelParser::getSpecialOfferTypeFromString(""), SpecialOfferType::NONE);
    EXPECT_EQ(SpecialOfferModelParser::getSpecialOfferTypeFromString("spins"), SpecialOfferType::NONE);
}

// An empty result can mean an empty table or no table, and only the flag tells them apart. A
// caller that looked just at the returned map could not decide whether another table should be
// read instead.
TEST_F(SpecialOfferModelParserTest, ATableIsParsedWhenItHasResultsEvenEmpty) {
    bool parsed = false;
    EXPECT_TRUE(parse({}, &parsed).empty());
    EXPECT_TRUE(parsed);

    // The same map is parsed twice on purpose. The first look-up of the absent key adds it with a
    // null value, so the second call meets a key that is present but null, and both must count as
    // nothing parsed.
    ValueMap withoutResults;
    bool untouched = false;
    EXPECT_TRUE(parser.parse(withoutResults, untouched).empty());
    EXPECT_FALSE(untouched);
    EXPECT_TRUE(withoutResults.at("results").isNull()) << "the look-up leaves a null member";
    EXPECT_TRUE(parser.parse(withoutResults, untouched).empty());
    EXPECT_FALSE(untouched) << "null results: nothing parsed";
    // This overload takes a file name. A file that does not exist gives no offers and leaves the
    // flag false, without a violation.
    EXPECT_TRUE(parser.parse(std::string("NoSuchTable.plist"), untouched).empty());
    EXPECT_FALSE(untouched);
}

// The settings are a single record, so both no row and two rows are violations, unlike the offers,
// where an empty table is fine. Each of the two keys is required, and the messages tell which one
// is absent.
TEST_F(SpecialOfferModelParserTest, TheSettingsTableHasExactlyOneRowWithBothKeys) {
    SpecialOfferSettingsParser settingsParser;
    // Leaves out the parsed flag, since these cases are told apart by the returned setting or by
    // the violation.
    const auto settingsOf = [&](const ValueVector& rows) {
        ValueMap table = tableOf(rows);
        bool parsed = false;
        return settingsParser.parse(table, parsed);
    };
    const ValueMap row{{"objectId", Value("s1")}, {"ShowCancellationPopup", Value(true)}};
    EXPECT_TRUE(settingsOf({Value(row)}).m_showCancellationPopup);
    expectViolation([&] { settingsOf({Value(row), Value(row)}); },
                    "'SpecialOfferSettings' parse table should contain 1 record only sharp");
    expectViolation([&] { settingsOf({}); }, "'SpecialOfferSettings' parse table should contain 1 record only sharp");
    expectViolation([&] { settingsOf({Value(ValueMap{{"ShowCancellationPopup", Value(true)}})}); },
                    "Settings should contain 'objectId' field (default by parse)");
    expectViolation([&] { settingsOf({Value(ValueMap{{"objectId", Value("s1")}})}); },
                    "Settings should contain 'ShowCancellationPopup' field");
    // Null results are no table rather than an empty one, so the rule of one row is not applied.
    // The settings come back with the popup off and the flag stays false.
    ValueMap nullResults{{"results", Value()}};
    bool parsed = false;
    EXPECT_FALSE(settingsParser.parse(nullResults, parsed).m_showCancellationPopup);
    EXPECT_FALSE(parsed);
}

}  // namespace
