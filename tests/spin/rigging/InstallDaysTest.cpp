/*
 * Checks that the days since installation are counted from one stored timestamp in seconds, which
 * is written on first use, read back after a restart and replaced when it is unusable.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayerTestSupport.h"
#include "engine/base/Clock.h"

namespace {

constexpr int64_t kDay = 86400;

class InstallDaysTest : public PlayerTest {
protected:
    int64_t now() const { return engine::Clock::nowTime(); }
};

TEST_F(InstallDaysTest, TheFirstStartIsDay0AndIsStoredOnce) {
    EXPECT_EQ(CommonModule::getDaysPassedFromInstallation(), 0);
    const std::string stored = store().getString("GAME_COMMON_INSTALL_TIME");
    EXPECT_EQ(stored, std::to_string(now()));
    // The clock now stands 259,199 seconds after the start, one short of three days, and only full
    // days count.
    harness.advanceClock(3.0 * kDay - 1);
    EXPECT_EQ(CommonModule::getDaysPassedFromInstallation(), 2);
    harness.advanceClock(1);
    EXPECT_EQ(CommonModule::getDaysPassedFromInstallation(), 3);
    CommonModule::destroyInstance();  // a restart reads the stored time
    EXPECT_EQ(CommonModule::getDaysPassedFromInstallation(), 3);
    EXPECT_EQ(store().getString("GAME_COMMON_INSTALL_TIME"), stored);
}

TEST_F(InstallDaysTest, StoredInstallTimes) {
    struct Case {
        std::string stored;  // relative to now when numeric
        int days;
        bool replaced;
    };
    const std::string past = std::to_string(now() - 10 * kDay - 5);
    const std::string future = std::to_string(now() + kDay / 2);  // a clock set back: truncated to 0
    // A numeric zero counts as no time at all, and "17e3" is refused as a whole although it begins
    // with digits.
    const Case cases[] = {
        {past, 10, false}, {future, 0, false}, {"0", 0, true}, {"", 0, true}, {"last week", 0, true}, {"17e3", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new instance is needed for each case, so that the next query reads the value stored
        // below.
        CommonModule::destroyInstance();
        store().setString("GAME_COMMON_INSTALL_TIME", c.stored);
        EXPECT_EQ(CommonModule::getDaysPassedFromInstallation(), c.days);
        // The future time stays in the store even though it reports 0 days; only unusable values
        // give way to the current time.
        EXPECT_EQ(store().getString("GAME_COMMON_INSTALL_TIME"), c.replaced ? std::to_string(now()) : c.stored);
    }
}

}  // namespace
