/*
 * Checks when the speed-up button is offered and how long a bought speed-up lasts, on a clock
 * moved by hand. The fixture adds one enabled offer whose session limit of 1 is reached before its
 * day limit of 5. The tests then record a use, buy a speed-up or set a stored flag, and ask the
 * handler again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "hud/BonusWheelManager.h"
#include "rewards/wheel/BonusGameWheelSpinModel.h"
#include "rewards/wheel/SpeedUpWheelSpinHandler.h"
#include "rewards/wheel/WheelSpinOfferParser.h"

namespace {

class SpeedUpWheelSpinHandlerTest : public ::testing::Test {
protected:
    SpeedUpWheelSpinHandlerTest() {
        WheelSpinOfferParser parser;
        model.addOffer(parser.parse(
            {{"Offer", engine::Value("SpeedUp")},
             {"IsEnabled", engine::Value(true)},
             {"LimitPerDay", engine::Value(5)},
             {"LimitPerSession", engine::Value(1)},
             {"ActivationMethod", engine::Value("SecondaryCurrency")},
             {"ActivationMethodParams", engine::Value(R"({"SecondaryCurrency": {"Timer": 15, "Duration": 2}})")}}));
    }

    engine::testing::Harness harness;
    BonusGameWheelSpinModel model;
    SpeedUpWheelSpinHandler handler{model};
};

TEST_F(SpeedUpWheelSpinHandlerTest, TheSessionCountOutlivesTheForeground) {
    EXPECT_TRUE(handler.shouldShowSpeedUpButton());
    handler.recordSpeedUpLimits();
    EXPECT_FALSE(handler.shouldShowSpeedUpButton());
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EventNames::RESPIN_SESSION_RESET);
    // One use of five leaves room in the day, so the refusal comes from the session count, which
    // this event leaves at 1.
    EXPECT_FALSE(handler.isSpeedUpValidForLimits()) << "only the re-spin session starts over";
    EXPECT_EQ(handler.getSessionCount(), 1);
    EXPECT_EQ(SpeedUpWheelSpinHandler::getTodayCount(), 1);
}

TEST_F(SpeedUpWheelSpinHandlerTest, ABoughtSpeedUpLastsItsHoursToTheSecond) {
    EXPECT_FALSE(handler.isSpeedUpActive()) << "none bought";
    // Takes the hours first, then the timer value that is stored under kTimerKey. Two hours are
    // 7200 seconds: active at 7199, over at 7200.
    handler.activateSpeedUp(2, 15);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt(SpeedUpWheelSpinHandler::kTimerKey), 15);
    EXPECT_TRUE(handler.isSpeedUpActive());
    harness.advanceClock(2 * 3600.0 - 1);
    EXPECT_TRUE(handler.isSpeedUpActive()) << "a second before its end";
    harness.advanceClock(1);
    EXPECT_FALSE(handler.isSpeedUpActive()) << "at its end";
}

TEST_F(SpeedUpWheelSpinHandlerTest, APeriodOnASpeedUpOffersNoOther) {
    // No use is recorded, so the limits would allow the button; the stored flag alone hides it.
    engine::KeyValueStore::getInstance()->setBool(BonusWheelManager::kSpeedUpActiveKey, true);
    EXPECT_FALSE(handler.shouldShowSpeedUpButton());
}

}  // namespace
