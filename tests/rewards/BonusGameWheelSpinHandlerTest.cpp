#include <gtest/gtest.h>

#include "rewards/BonusGameWheelSpinHandler.h"

namespace {

class WheelActionTest : public ::testing::Test {
protected:
    ~WheelActionTest() override { BonusGameWheelSpinHandler::setBonusWheelStatus(0); }
};

TEST_F(WheelActionTest, OnlyAWheelThatCouldShowSomethingEndsItsAction) {
    // 0 and 2 would show the wheel game or the speed-up offer, not in this build; a waiting or
    // unavailable wheel shows nothing and never calls back, so callers ask only in 0 and 2.
    const struct {
        int status;
        int ends;
    } cases[] = {{0, 1}, {2, 1}, {1, 0}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        BonusGameWheelSpinHandler::setBonusWheelStatus(c.status);
        int ends = 0;
        BonusGameWheelSpinHandler::performWheelSpinAction(nullptr, nullptr, [&] { ++ends; });
        EXPECT_EQ(ends, c.ends);
    }
}

TEST_F(WheelActionTest, AnOfferPurchaseNoWheelOfferNamesEndsAtOnce) {
    int ends = 0;
    BonusGameWheelSpinHandler::startOfferByPendingIAPItemObjectId(nullptr, "wheel_speedup", [&] { ++ends; });
    EXPECT_EQ(ends, 1);
}

}  // namespace
