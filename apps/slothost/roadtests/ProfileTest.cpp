#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "CatalogueTestSupport.h"
#include "Profile.h"
#include "commonui/CommonModule.h"
#include "lobby/LevelUnlockHandler.h"
#include "lobby/LevelUnlockStatus.h"

namespace {

using namespace cataloguetest;

// The games that wait for days: each number of days any days (id 10 + days) and in a row (id 100 +
// days); game 7 waits for none.
constexpr int kWaits[] = {2, 3, 30};
constexpr int kNoDays = 7;
int anyDays(int days) { return 10 + days; }
int inARow(int days) { return 100 + days; }

ValueMap waits(int days, bool consecutive) {
    return {{"UnlockDaysIsConsecutive", Value(consecutive)}, {"UnlockDays", Value(days)}};
}

// The catalogue's start-up reads the written profile as it reads any player's store.
class ProfileTest : public CatalogueTest, public ::testing::WithParamInterface<int> {
protected:
    ProfileTest() {
        // 00:30 local, four days after the clocks went forward: the first day of play must still
        // lie one calendar day back per day of play.
        harness.clock().set(TimeZone::localMs(2026, 4, 2, 0, 30));
    }

    void startWith(const slothost::PlayerProfile& profile) {
        std::map<int, int> dayWaits;
        ValueVector rows{row(kNoDays)};
        for (const int days : kWaits) {
            dayWaits[anyDays(days)] = days;
            dayWaits[inARow(days)] = days;
            rows.push_back(row(anyDays(days), waits(days, false)));
            rows.push_back(row(inARow(days), waits(days, true)));
        }
        ASSERT_TRUE(slothost::writeProfile(profile, dayWaits, harness.clock().now() / 1000, *store()));
        CommonModule::destroyInstance();  // it reads the install time once
        initializeWith(rows);
    }

    static bool open(int levelId) {
        return LevelConfigHandler::getLevelUnlockStatus(levelId, 0) == LevelUnlockStatus::Unlocked;
    }

    TimeZone zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
};

// Days of play before the launch, and what the games that wait for days show after it.
TEST_P(ProfileTest, DaysOfPlayOpenTheGamesThatWaitForAsManyDaysOfEitherKind) {
    const int days = GetParam();
    slothost::PlayerProfile profile;
    profile.days = days;
    startWith(profile);
    EXPECT_EQ(CommonModule::getDaysPassedFromInstallation(), days - 1);
    for (const int waited : kWaits) {
        for (const int level : {anyDays(waited), inARow(waited)}) {
            EXPECT_EQ(LevelConfigHandler::getRemainingUnlockDaysForLevel(level), std::max(0, waited - days)) << level;
            EXPECT_EQ(open(level), days >= waited) << level;
        }
    }
    EXPECT_TRUE(open(kNoDays));
    EXPECT_FALSE(store()->hasKey(LevelUnlockHandler::kUnlockTimeKeyPrefix + std::to_string(kNoDays)));
}

// One day is a new player's; ten and forty reach back over a daylight-saving change.
INSTANTIATE_TEST_SUITE_P(Days, ProfileTest, ::testing::Values(1, 2, 3, 10, 40));

}  // namespace
