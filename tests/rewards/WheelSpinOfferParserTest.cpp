/*
 * Checks how one row of the offers table becomes an offer record, or null with a logged reason.
 * row() and enabled() build the input, and the fixture's parse() runs the parser under a log
 * capture and keeps the message of a refused rule in `refusal`. Null therefore has two meanings,
 * told apart by that text: a row that names no known offer leaves it empty, and a row that breaks
 * a rule fills it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/services/Value.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "rewards/wheel/WheelSpinOfferParser.h"
#include "rewards/wheel/WheelSpinRespinOffer.h"
#include "rewards/wheel/WheelSpinSpeedUpOffer.h"

namespace {

using Method = WheelSpinOfferModel::ActivationMethod;
using Type = WheelSpinOfferModel::OfferType;

// A row as the table has it: the given offer text and fields over a disabled offer.
engine::ValueMap row(const std::string& offer, engine::ValueMap fields = {}) {
    // emplace keeps an entry that is already there, so an "Offer" passed in `fields` would win
    // over the argument. The map is taken by value, which leaves the caller's copy unchanged.
    fields.emplace("Offer", engine::Value(offer));
    return fields;
}

// The three fields an enabled offer is judged by; row() adds the offer name to them.
engine::ValueMap enabled(const std::string& method, const std::string& params) {
    return {{"IsEnabled", engine::Value(true)},
            {"ActivationMethod", engine::Value(method)},
            {"ActivationMethodParams", engine::Value(params)}};
}

class WheelSpinOfferParserTest : public ::testing::Test {
protected:
    // The record, or null with the refused rule's message in `refusal`.
    std::unique_ptr<WheelSpinOfferModel> parse(const engine::ValueMap& fields) {
        // The capture has to exist before the parser runs, or the message would be missed.
        engine::testing::LogCapture log;
        std::unique_ptr<WheelSpinOfferModel> offer = parser.parse(fields);
        // Cleared on each call, so a valid row after a refused one does not show the old message.
        // Should the parser log several lines under its tag, the last one is kept.
        refusal.clear();
        for (const auto& line : log.lines()) {
            if (line.tag == WheelSpinOfferParser::kLogTag) refusal = line.message;
        }
        return offer;
    }

    engine::testing::Harness harness;
    WheelSpinOfferParser parser;
    std::string refusal;
};

// Letter case is ignored but punctuation and spaces are not: "RESPIN" is a re-spin, "re-spin" is
// nothing. The record keeps the name as the table spells it.
TEST_F(WheelSpinOfferParserTest, OfferNamesInAnyLetterCaseGiveTheirKindAndOtherSpellingsNone) {
    const struct {
        const char* offer;
        Type type;
    } cases[] = {{"Respin", Type::RESPIN}, {"RESPIN", Type::RESPIN}, {"speedUp", Type::SPEEDUP},
                 {"re-spin", Type::NONE},  {"re spin", Type::NONE},  {"", Type::NONE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        const std::unique_ptr<WheelSpinOfferModel> offer = parse(row(c.offer));
        if (c.type == Type::NONE) {
            EXPECT_EQ(offer, nullptr);
            EXPECT_EQ(refusal, "") << "a row naming no offer is no error";
            continue;
        }
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->m_offerType, c.type);
        EXPECT_EQ(offer->m_offerName, c.offer);
        // These rows have no "IsEnabled" field, and a missing flag counts as disabled.
        EXPECT_FALSE(offer->m_bEnabled);
    }
    EXPECT_EQ(parse({{"IsEnabled", engine::Value(true)}}), nullptr) << "no \"Offer\": no record";
}

// Each refused row is meant to break the one rule whose message it expects. The purchase row
// without gems has its video entry, for instance, and the one without a video has its gems entry,
// so neither message can stand in for the other.
TEST_F(WheelSpinOfferParserTest, EachRuleRefusesItsRowWithItsMessage) {
    const std::string videoAdOnly = R"({"VideoAd": {"SpinsInRow": 2}})";
    const struct {
        const char* what;
        engine::ValueMap row;
        const char* message;  // "" when the row is valid
    } cases[] = {
        {"disabled without a method", row("Respin"), ""},
        {"enabled without a method", row("Respin", {{"IsEnabled", engine::Value(true)}}),
         "Activation method is not set for offer but offer is enabled. Disable offer or set activation method!!"},
        {"video without gems", row("Respin", enabled("VideoAd", videoAdOnly)),
         "'VideoAd' falls back to 'SecondaryCurrency' if videoAd isn't available, but it's not configured in "
         "ActivationMethodParams!"},
        {"video with gems",
         row("Respin", enabled("VideoAd", R"({"VideoAd": {"SpinsInRow": 2}, "SecondaryCurrency": {"SpinsInRow": 1}})")),
         ""},
        {"params not JSON", row("Respin", enabled("SecondaryCurrency", "{SecondaryCurrency: 3")),
         "JSON file contains error."},
        {"no SpinsInRow", row("Respin", enabled("SecondaryCurrency", R"({"SecondaryCurrency": {"Spins": 3}})")),
         "JSON must have 'SpinsInRow' to be set for activation method"},
        {"no Duration", row("SpeedUp", enabled("SecondaryCurrency", R"({"SecondaryCurrency": {"Timer": 15}})")),
         "JSON must have 'Timer' and 'Duration' values to be set for activation method"},
        {"no Timer", row("SpeedUp", enabled("SecondaryCurrency", R"({"SecondaryCurrency": {"Duration": 2}})")),
         "JSON must have 'Timer' and 'Duration' values to be set for activation method"},
        // The popup may end a purchase with gems or a video: an enabled offer has their entries.
        {"purchase without gems", row("Respin", enabled("IAP", R"({"IAP": {"SpinsInRow": 1}, "VideoAd": {"SpinsInRow": 1}})")),
         "'IAP' falls back to 'SecondaryCurrency', but it's not configured in ActivationMethodParams!"},
        {"purchase without video",
         row("Respin", enabled("IAP", R"({"IAP": {"SpinsInRow": 1}, "SecondaryCurrency": {"SpinsInRow": 1}})")),
         "'IAP' falls back to 'VideoAd', but it's not configured in ActivationMethodParams!"},
        {"gems without their entry", row("SpeedUp", enabled("SecondaryCurrency", R"({"VideoAd": {"Timer": 1, "Duration": 1}})")),
         "An enabled offer needs ActivationMethodParams for its own method"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<WheelSpinOfferModel> offer = parse(c.row);
        if (std::string(c.message).empty()) {
            EXPECT_NE(offer, nullptr);
            EXPECT_EQ(refusal, "");
        } else {
            EXPECT_EQ(offer, nullptr);
            // Looks for the message as a part of the logged line, so text around it does not
            // matter.
            EXPECT_NE(refusal.find(c.message), std::string::npos) << refusal;
        }
    }
}

// Two kinds of lookup meet here. Field names of the row must match exactly, so "isEnabled" set to
// false does not switch the offer off, while method names match in any letter case, both in
// "ActivationMethod" and as keys of the parameters.
TEST_F(WheelSpinOfferParserTest, FieldsAreReadByTheirExactKeysAndMethodsByNameInAnyCase) {
    engine::ValueMap fields = enabled(
        "secondaryCURRENCY",
        R"({"VideoAd": {"Timer": 10, "Duration": 1}, "VIDEOAD": {"Timer": 99, "Duration": 9}, "SecondaryCurrency": {"Timer": 15, "Duration": 24}})");
    fields.emplace("LimitPerDay", engine::Value(3));
    fields.emplace("LimitPerSession", engine::Value(2));
    fields.emplace("GemsPrice", engine::Value(20));
    fields.emplace("IAP", engine::Value(""));
    fields.emplace("isEnabled", engine::Value(false));  // another letter case: not the enabled flag
    const std::unique_ptr<WheelSpinOfferModel> offer = parse(row("SpeedUp", fields));
    ASSERT_NE(offer, nullptr) << refusal;
    // The cast shows that the record is of the speed-up class and gives access to its timer and
    // duration.
    const auto* speedUp = dynamic_cast<const WheelSpinSpeedUpOffer*>(offer.get());
    ASSERT_NE(speedUp, nullptr);
    EXPECT_TRUE(speedUp->m_bEnabled);
    EXPECT_EQ(speedUp->m_activationMethod, Method::SECONDARY_CURRENCY);
    EXPECT_EQ(speedUp->m_limitPerDay, 3);
    EXPECT_EQ(speedUp->m_limitPerSession, 2);
    EXPECT_EQ(speedUp->m_gemsPrice, 20);
    EXPECT_EQ(speedUp->m_iap, "") << "an empty purchase id is valid here";
    // The parameters hold three objects but two methods: "VideoAd" and "VIDEOAD" name the same
    // one. The first is kept, so the timer is 10 and not 99.
    ASSERT_EQ(speedUp->m_params.size(), 2u);
    EXPECT_EQ(speedUp->m_params.at(Method::VIDEO_AD).timer, 10) << "the first object of a method counts";
    EXPECT_EQ(speedUp->m_params.at(Method::SECONDARY_CURRENCY).duration, 24);
}

// Each method carries its own row length, here 3 for a video and 1 for gems, so the two must not
// share a value.
TEST_F(WheelSpinOfferParserTest, AReSpinRowKeepsItsRowLengthPerMethod) {
    const std::unique_ptr<WheelSpinOfferModel> offer = parse(
        row("Respin", enabled("VideoAd", R"({"VideoAd": {"SpinsInRow": 3}, "SecondaryCurrency": {"SpinsInRow": 1}})")));
    // dynamic_cast of a null pointer gives null, so the assertion below catches a refused row as
    // well as a record of another class, and prints the refusal.
    const auto* reSpin = dynamic_cast<const WheelSpinRespinOffer*>(offer.get());
    ASSERT_NE(reSpin, nullptr) << refusal;
    EXPECT_EQ(reSpin->m_params.at(Method::VIDEO_AD).spinsInRow, 3);
    EXPECT_EQ(reSpin->m_params.at(Method::SECONDARY_CURRENCY).spinsInRow, 1);
}

}  // namespace
