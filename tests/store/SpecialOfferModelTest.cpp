/*
 * Checks the special-offer record on its own, with no handler running: its defaults, the time left
 * before and after activation, which values are in force, the counting of appearances and the
 * setters' preconditions. The fixture's harness moves the clock, so durations are checked without
 * waiting. An offer is prepared in a fixed order: values are stored under a method, the method is
 * selected, and initValues brings that method's values into force.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "store/SpecialOfferDataModel.h"

namespace {

using engine::testing::expectViolation;
using Method = SpecialOfferActivationMethod;

class SpecialOfferModelTest : public ::testing::Test {
protected:
    // A timed offer whose video method gives `multiplier` for `minutes`, made current.
    static SpecialOfferDataModel videoOffer(int multiplier, int minutes) {
        SpecialOfferDataModel offer;
        offer.setValuesByActivationMethod(SpecialOfferValues(multiplier, minutes), Method::VIDEO_AD);
        // Storing values under a method does not select it; initValues goes by the selected
        // method, so this call has to come first.
        offer.setActivationMethod(Method::VIDEO_AD);
        offer.initValues();
        return offer;
    }

    engine::testing::Harness harness;
};

TEST_F(SpecialOfferModelTest, ANewRecordIsTimedInactiveAndUnlimited) {
    const SpecialOfferDataModel offer;
    EXPECT_EQ(offer.getTimeLeft(), 0);
    EXPECT_FALSE(offer.isActive());
    EXPECT_EQ(offer.m_limitPerDay, -1);
    EXPECT_EQ(offer.m_limitPerSession, -1);
    EXPECT_TRUE(offer.m_isTimed);
    EXPECT_EQ(offer.getType(), SpecialOfferType::NONE);
}

TEST_F(SpecialOfferModelTest, AnInactiveOfferReportsItsWholeDurationHoweverLongAgoItWasConfigured) {
    const SpecialOfferDataModel offer = videoOffer(2, 30);
    harness.advanceClock(5 * 86400);
    // 30 minutes are 30 * 60 = 1800 seconds; the five days do not count, because the countdown
    // runs from activation and not from initValues.
    EXPECT_EQ(offer.getTimeLeft(), 1800);
    EXPECT_EQ(offer.getMultiplier(), 2);
}

TEST_F(SpecialOfferModelTest, AnOfferActivatedThirtyOneMinutesAgoHasOverrunByAMinute) {
    SpecialOfferDataModel offer = videoOffer(2, 30);
    offer.activate();
    EXPECT_EQ(offer.m_startTime, 1700000000);
    harness.advanceClock(60);
    EXPECT_EQ(offer.getTimeLeft(), 1740);
    harness.advanceClock(30 * 60);
    // 60 + 1800 seconds have passed, so 1800 - 1860 = -60: the time left is not cut off at zero,
    // and callers have to expect a negative number.
    EXPECT_EQ(offer.getTimeLeft(), -60);
    EXPECT_TRUE(offer.isActive()) << "only the handler ends it";
}

TEST_F(SpecialOfferModelTest, AMethodWithoutValuesKeepsTheValuesInForce) {
    SpecialOfferDataModel offer = videoOffer(3, 20);
    offer.setActivationMethod(Method::IAP);
    // Nothing is stored under IAP yet, so the switch leaves the video values 3 and 20 in force
    // instead of clearing them.
    offer.initValues();
    EXPECT_EQ(offer.getMultiplier(), 3);
    EXPECT_EQ(offer.m_values.m_timeInMinutes, 20);
    offer.setValuesByActivationMethod(SpecialOfferValues(4, 45), Method::IAP);  // replaces nothing else
    offer.initValues();
    EXPECT_EQ(offer.getMultiplier(), 4);
    EXPECT_EQ(offer.getTimeLeft(), 45 * 60);
}

TEST_F(SpecialOfferModelTest, AnAppearanceCountsForTheDayAndTheSessionWhateverTheLimits) {
    SpecialOfferDataModel offer;
    offer.updateLimitsBy(1);
    offer.updateLimitsBy(2);
    EXPECT_EQ(offer.m_shownToday, 3);
    EXPECT_EQ(offer.m_shownThisSession, 3);
}

TEST_F(SpecialOfferModelTest, EverySetterHoldsItsRule) {
    SpecialOfferValues values;
    values.setTimeInMinutes(0);  // accepted: the offers table decides where 0 minutes is wrong
    EXPECT_EQ(values.getTimeInMinutes(), 0);
    values.setMultiplier(1);
    EXPECT_EQ(values.getMultiplier(), 1);

    SpecialOfferDataModel offer;
    // The lambdas capture by reference and run later in the loop, so values and offer have to
    // outlive the table. The last case passes acceptable values (2, 1), which leaves the method
    // NONE as the one broken rule.
    const struct {
        std::function<void()> set;
        const char* message;
    } cases[] = {
        {[&] { values.setMultiplier(0); }, "multiplier should be greater than zero."},
        {[&] { values.setTimeInMinutes(-1); }, "timeInMinutes should be positive"},
        {[&] { offer.setObjectId(""); }, "ObjectID can not be an empty string"},
        {[&] { offer.setType(SpecialOfferType::NONE); }, "Special offer type can not NONE"},
        {[&] { offer.setName(""); }, "name can not be an empty string"},
        {[&] { offer.setGemPrice(-1); }, "gemPrice should be greather or equal to 0"},
        {[&] { offer.setRewardCoinsProbability(101); }, "rewardCoinsProbability should be in 0 to 100 range"},
        {[&] { offer.setRewardCoinsProbability(-1); }, "rewardCoinsProbability should be in 0 to 100 range"},
        {[&] { offer.setStartTime(-5); }, "startTime should be greather or equal to 0"},
        {[&] { offer.setValuesByActivationMethod(SpecialOfferValues(2, 1), Method::NONE); },
         "activationMethod should not be NONE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        expectViolation(c.set, c.message);
    }
    // The ends of the ranges are accepted: 100 passes where 101 is refused, and 0 passes where -1
    // or -5 is.
    offer.setRewardCoinsProbability(100);
    offer.setGemPrice(0);
    offer.setStartTime(0);
    EXPECT_EQ(offer.m_rewardCoinsProbability, 100);
}

}  // namespace
