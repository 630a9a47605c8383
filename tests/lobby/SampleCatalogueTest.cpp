/*
 * Loads the game's own catalogue and checks through LevelConfigHandler that its levels are listed,
 * bundled and unlocked as shipped. Levels locked by days depend on the harness clock, and a change
 * of day is taken in by refreshLevelConfig().
 */
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"

namespace {

using namespace cataloguetest;

// The catalogue the game ships: levels 1 to 4, bundled; level 2 asks for stars, level 3 for two
// days; level 4 is open.
class SampleCatalogueTest : public CatalogueTest {
protected:
    SampleCatalogueTest() : CatalogueTest(onTheGamesResources()) {}
};

TEST_F(SampleCatalogueTest, TheShippedGamesOpenByStarsAndDays) {
    initialize();
    EXPECT_EQ(lobbyList(), (std::vector<int>{1, 2, 3, 4}));
    // This total is not the length of the lobby list, which has four entries.
    EXPECT_EQ(LevelConfigHandler::getTotalLevelCount(), 5);
    for (int id : {1, 2, 3, 4}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(LevelConfigHandler::isLevelLocal(id));
        EXPECT_FALSE(LevelConfigHandler::isLevelBundleDownloadNeeded(id));
        EXPECT_FALSE(LevelConfigHandler::isComingSoonEnabled(id));
        EXPECT_EQ(LevelConfigHandler::getMinRequiredEngineVersion(id), "1.0.0");
        const std::string picture = LevelConfigHandler::getLevelButtonImagePath(id);
        EXPECT_EQ(picture, "levels/level" + std::to_string(id) + "/gfx/HDR/level_button.png");
        EXPECT_TRUE(files()->fileExists(picture));
    }
    // The second argument is the player's star count: level 2 is locked at 0 and opens at 1.
    EXPECT_EQ(LevelConfigHandler::getLevelUnlockStatus(1, 0), LevelUnlockStatus::Unlocked);
    EXPECT_EQ(LevelConfigHandler::getLevelUnlockStatus(4, 0), LevelUnlockStatus::Unlocked);
    EXPECT_EQ(LevelConfigHandler::getLevelUnlockStatus(2, 0), LevelUnlockStatus::LockedByStars);
    EXPECT_EQ(LevelConfigHandler::getLevelUnlockStatus(2, 1), LevelUnlockStatus::Unlocked);
    EXPECT_EQ(LevelConfigHandler::getLevelUnlockStatus(3, 0), LevelUnlockStatus::LockedByDays);
    EXPECT_EQ(LevelConfigHandler::getTotalUnlockDaysForLevel(3), 2);
    EXPECT_EQ(LevelConfigHandler::getRemainingUnlockDaysForLevel(3), 1);

    // One day is 86400 seconds, and one of level 3's two days was still to go.
    harness.clock().advance(86400.0);
    LevelConfigHandler::refreshLevelConfig();
    EXPECT_EQ(LevelConfigHandler::getLevelUnlockStatus(3, 0), LevelUnlockStatus::Unlocked);
    // Lists level 3, which the refresh opened, but not levels 1 and 4, open from the start.
    EXPECT_EQ(LevelConfigHandler::getUnlockedLevels(), (std::vector<int>{3}));
}

}  // namespace
