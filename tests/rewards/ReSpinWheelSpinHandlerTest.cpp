/*
 * Checks when the re-spin handler makes its offer under limits per UTC day, per session and per
 * row, on a clock moved by hand. Most tests put a parsed offer into the model, which the handler
 * consults at each question, then count re-spins through showWheelSpinGame or recordReSpinLimits
 * and ask shouldShowReSpinOffer. That question changes state: a refusal sets the row count back to
 * zero, so the number and order of calls matter.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/testing/Harness.h"
#include "rewards/wheel/BonusGameWheelSpinModel.h"
#include "rewards/wheel/ReSpinWheelSpinHandler.h"
#include "rewards/wheel/WheelSpinOfferParser.h"

namespace {

// A re-spin offer of the given limits, as the table's row gives it.
std::unique_ptr<WheelSpinOfferModel> reSpinOffer(int limitPerDay, int limitPerSession, bool enabled = true) {
    // The activation parameters are JSON inside a text value; a "SpinsInRow" of 1 means that one
    // re-spin is followed by a refusal.
    WheelSpinOfferParser parser;
    return parser.parse({{"Offer", engine::Value("Respin")},
                         {"IsEnabled", engine::Value(enabled)},
                         {"LimitPerDay", engine::Value(limitPerDay)},
                         {"LimitPerSession", engine::Value(limitPerSession)},
                         {"ActivationMethod", engine::Value("SecondaryCurrency")},
                         {"ActivationMethodParams", engine::Value(R"({"SecondaryCurrency": {"SpinsInRow": 1}})")}});
}

// On a harness clock that starts at 22:13:20 UTC; each re-spin the handler starts is counted.
class ReSpinWheelSpinHandlerTest : public ::testing::Test {
protected:
    void offer(int limitPerDay, int limitPerSession, bool enabled = true) {
        model.addOffer(reSpinOffer(limitPerDay, limitPerSession, enabled));
    }

    engine::testing::Harness harness;
    BonusGameWheelSpinModel model;
    int wheelsOpened = 0;
    // Declared last because it takes the model and counts into wheelsOpened; members are built in
    // order, so both exist by then.
    ReSpinWheelSpinHandler handler{model, [this] { ++wheelsOpened; }};
};

TEST_F(ReSpinWheelSpinHandlerTest, TheDayLimitCountsPerUtcDay) {
    offer(2, 5);
    for (int spin = 0; spin < 2; ++spin) {
        ASSERT_TRUE(handler.shouldShowReSpinOffer()) << spin;
        handler.showWheelSpinGame();
        handler.shouldShowReSpinOffer();  // the row of one ends and starts over
    }
    EXPECT_EQ(wheelsOpened, 2);
    EXPECT_FALSE(handler.shouldShowReSpinOffer()) << "the third of the day";
    // Two hours after 22:13:20 it is 00:13:20 of the next day, so the two re-spins counted before
    // no longer fill the limit.
    harness.advanceClock(2 * 3600.0);  // past UTC midnight
    EXPECT_TRUE(handler.shouldShowReSpinOffer());
}

TEST_F(ReSpinWheelSpinHandlerTest, TheSessionLimitStartsOverWhenTheAppComesBack) {
    offer(5, 1);
    handler.recordReSpinLimits();
    EXPECT_FALSE(handler.shouldShowReSpinOffer());
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EventNames::RESPIN_SESSION_RESET);
    EXPECT_TRUE(handler.shouldShowReSpinOffer());
    EXPECT_EQ(handler.getSessionCount(), 0);
}

TEST_F(ReSpinWheelSpinHandlerTest, AnOfferNotMadeStartsTheRowOver) {
    offer(5, 5);
    handler.showWheelSpinGame();
    EXPECT_EQ(handler.getRowCount(), 1);
    EXPECT_FALSE(handler.shouldShowReSpinOffer()) << "one re-spin in a row before any was bought";
    EXPECT_EQ(handler.getRowCount(), 0);
    EXPECT_TRUE(handler.shouldShowReSpinOffer());
}

TEST_F(ReSpinWheelSpinHandlerTest, NoEnabledOfferIsNeverMade) {
    EXPECT_FALSE(handler.shouldShowReSpinOffer()) << "no offer at all";
    offer(5, 5, false);
    EXPECT_FALSE(handler.shouldShowReSpinOffer());
}

}  // namespace
