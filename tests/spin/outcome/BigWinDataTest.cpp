/*
 * Exercises the small value types that describe a spin's outcome: three rising win thresholds, a
 * pair of threshold sets picked by RTP, and a number-of-kind value held within 5 to 10. They are
 * asked with plain numbers, so no level or spin is opened. Broken preconditions surface as
 * engine::ContractViolation, and the tests look for the expected message inside its text.
 */
#include <gtest/gtest.h>

#include <string>

#include "../SpinTestSupport.h"
#include "engine/base/Assert.h"
#include "spin/outcome/BigWinData.h"
#include "spin/outcome/BigWinDataPerRtp.h"
#include "spin/outcome/FivePlusOfKind.h"

namespace {

class OutcomeValueTest : public ContractTest {};

// An action that completes yields an empty string, so a check that did not fire makes the caller's
// search for its message fail. Being a plain function pointer, the parameter takes only lambdas
// without captures.
std::string failureOf(void (*action)()) {
    try {
        action();
    } catch (const engine::ContractViolation& violation) {
        return violation.what();
    }
    return {};
}

TEST_F(OutcomeValueTest, ThresholdsMustRiseStrictly) {
    struct Case {
        float big, mega, megarama;
        const char* message;
    };
    // Zero is refused as a big win value just like a negative one. The second row also breaks the
    // order of the last two values (-2 after 0), yet the big win message is expected, so that
    // value is judged first.
    static const Case cases[] = {
        {0.0f, 20.0f, 30.0f, "Big win value should be non negative."},
        {-1.0f, 0.0f, -2.0f, "Big win value should be non negative."},
        {10.0f, 10.0f, 30.0f, "Mega win value should be greater than big win value."},
        {10.0f, 20.0f, 20.0f, "Win value should be greater than mega win value."},
    };
    for (const Case& c : cases) {
        BigWinData data;
        try {
            data.setBigWinData(c.big, c.mega, c.megarama);
            ADD_FAILURE() << "accepted " << c.big << " " << c.mega << " " << c.megarama;
        } catch (const engine::ContractViolation& violation) {
            EXPECT_NE(std::string(violation.what()).find(c.message), std::string::npos) << violation.what();
        }
        // A refused set leaves the data as it was.
        EXPECT_FALSE(data.isConfigured());
    }
}

TEST_F(OutcomeValueTest, ARatioOnAThresholdBelongsToTheLowerTier) {
    BigWinData data;
    data.setBigWinData(10.0f, 20.0f, 30.0f);
    struct Case {
        float ratio;
        bool big, mega, megarama, any;
    };
    // Tiers exclude each other and start above their threshold: with 10, 20, 30 a ratio of 20 is
    // still a big win, 20.01 is a mega win and no longer a big one.
    static const Case cases[] = {
        {0.0f, false, false, false, false},  {10.0f, false, false, false, false},
        {10.5f, true, false, false, true},   {20.0f, true, false, false, true},
        {20.01f, false, true, false, true},  {30.0f, false, true, false, true},
        {30.5f, false, false, true, true},   {1000.0f, false, false, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data.isBigWin(c.ratio), c.big) << c.ratio;
        EXPECT_EQ(data.isMegaWin(c.ratio), c.mega) << c.ratio;
        EXPECT_EQ(data.isMegaramaWin(c.ratio), c.megarama) << c.ratio;
        EXPECT_EQ(data.isAnyOfBigWins(c.ratio), c.any) << c.ratio;
    }
}

TEST_F(OutcomeValueTest, UnsetDataReportsNoTier) {
    const BigWinData unset;
    // A ratio of a million would pass thresholds left at zero, so the answer has to depend on the
    // data being configured.
    for (float ratio : {0.0f, 1.0f, 1.0e6f}) {
        EXPECT_FALSE(unset.isBigWin(ratio));
        EXPECT_FALSE(unset.isMegaWin(ratio));
        EXPECT_FALSE(unset.isMegaramaWin(ratio));
        EXPECT_FALSE(unset.isAnyOfBigWins(ratio));
    }
}

TEST_F(OutcomeValueTest, HighRtpPicksItsOwnThresholds) {
    BigWinData regular;
    regular.setBigWinData(10.0f, 20.0f, 30.0f);
    BigWinData high;
    high.setBigWinData(15.0f, 25.0f, 35.0f);
    // The order of the arguments matters: the regular set comes first and is returned for false.
    const BigWinDataPerRtp perRtp(regular, high);
    EXPECT_FLOAT_EQ(perRtp.getBigWinData(false).bigWin, 10.0f);
    EXPECT_FLOAT_EQ(perRtp.getBigWinData(true).bigWin, 15.0f);
    EXPECT_FALSE(BigWinDataPerRtp().getBigWinData(true).isConfigured());
}

TEST_F(OutcomeValueTest, NumberOfKindIsClampedToFiveThroughTen) {
    // The calculation clamps where the constructor refuses: 4 becomes 5 here, while
    // FivePlusOfKind(4, false) below is a violation.
    const std::pair<int, int> cases[] = {{-1, 5}, {3, 5}, {4, 5}, {5, 5}, {7, 7}, {10, 10}, {12, 10}};
    for (const auto& [reels, expected] : cases) {
        EXPECT_EQ(FivePlusOfKind::calculateFivePlusOfKindValue(reels), expected) << reels;
    }
    const FivePlusOfKind five(5, true);
    EXPECT_EQ(five.getNumberOfKind(), 5);
    EXPECT_TRUE(five.isOccurred());
    // The unary plus turns each lambda into a function pointer; two lambdas have different types,
    // and the braced list could not be deduced from them.
    for (auto outside : {+[] { FivePlusOfKind(4, false); }, +[] { FivePlusOfKind(11, true); }}) {
        EXPECT_NE(failureOf(outside).find("Number of kind must be in 5 to 10 range"), std::string::npos);
    }
}

}  // namespace
