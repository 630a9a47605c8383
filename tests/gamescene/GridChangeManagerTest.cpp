/*
 * Tests how the grid change manager swaps one grid for another when the game mode changes. An
 * update records the current grid as the previous one and, if that grid is in the scene, has the
 * provider build a new one; hiding and removing then act on the recorded grid. Both depend on an
 * in-use flag, which is separate from the recorded pointers: the pointers can be set while the
 * flag is false. The tests therefore differ mainly in whether the grid is in the scene when a call
 * is made.
 */
#include <string>

#include "GridProviderTestSupport.h"
#include "engine/actions/IntervalActions.h"
#include "gamescene/GridChangeManager.h"
#include "hud/BannerAdManager.h"
#include "hud/BonusWheelManager.h"
#include "lobby/tiles/MoreGamesBanner.h"
#include "store/SpecialOfferHandler.h"

namespace {

using gridprovidertest::GridWithHudTest;

// Level 1 in "Default"; "FreeSpins" has a grid scene of its own. No banner is shown (banners are
// not allowed); the banner manager's moves of the grid are counted. The grid is not in the scene
// until a test adds it.
class GridChangeManagerTest : public GridWithHudTest {
protected:
    // The grid is detached first so that each test chooses whether it has a parent. The banner
    // manager must exist before the change manager, which is built on it.
    GridChangeManagerTest() {
        provider->getGridLayer()->removeFromParent(false);
        provider->getGridLayerCsb()->removeFromParent(false);
        BannerAdManager::GridShift shift;
        // These callbacks only count. The grid is not really shifted, so the tests can tell how
        // often an offset was applied or taken off.
        shift.adjustForBannerView = [this](const engine::Vec2&) { ++bannerAdjustments; };
        shift.discardBannerViewAdjustment = [this] { ++bannerDiscards; };
        banners.emplace(*hud, shift, wheel, player, false);
        changes.emplace(*provider, *banners, modes);
    }
    // Uses the recorded pointers, which may be null after a removal or may name a grid that was
    // never added to the scene; both cases are skipped. The cast gives the two list elements one
    // common type, which the braced list needs.
    ~GridChangeManagerTest() override {
        // The game scene removes what stays on screen.
        for (engine::Node* node : {static_cast<engine::Node*>(changes->getPreviousGridLayer()),
                                   changes->getPreviousGridNode()}) {
            if (node != nullptr && node->getParent() != nullptr) node->removeFromParent(true);
        }
        SpecialOfferHandler::destroyInstance();
    }

    // Declaration order matters: members are destroyed in reverse, so the change manager goes
    // before the banner manager, and that one before the wheel it was given.
    BonusWheelManager wheel{hud};
    std::optional<BannerAdManager> banners;
    std::optional<GridChangeManager> changes;
    int bannerAdjustments = 0;
    int bannerDiscards = 0;
};

TEST_F(GridChangeManagerTest, AnUpdateWhileTheGridIsOffTheSceneRecordsItAndBuildsNothing) {
    GridLayer* first = provider->getGridLayer();
    changes->updateGridWithStopGridActions(gameMode("FreeSpins"));
    EXPECT_EQ(provider->getCurrentGameMode()->getName(), "FreeSpins") << "stored for the game scene's own build";
    EXPECT_EQ(provider->getGridLayer(), first);
    // The pointer is recorded although the flag stays false, so a non-null previous grid does not
    // by itself mean that there is one to hide or remove.
    EXPECT_EQ(changes->getPreviousGridLayer(), first);
    EXPECT_FALSE(changes->isPreviousGridExistsAndInUse());
    EXPECT_EQ(bannerDiscards, 0);
    changes->hidePreviousAndShowCurrentGrid();
    changes->removePreviousGrid();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(changes->getPreviousGridLayer(), first) << "remove does nothing for a grid not in use";
}

TEST_F(GridChangeManagerTest, TheStoppingUpdateBuildsAHiddenGridAndMovesTheBannerOffsetToIt) {
    addGridToScene();
    GridLayer* old = provider->getGridLayer();
    engine::Node* oldScene = provider->getGridLayerCsb();
    // A long delay serves as a running animation. The test steps no frames, so the count checked
    // below can fall to zero only because the update stopped it.
    old->runAction(engine::Delay::create(10));
    changes->updateGridWithStopGridActions(gameMode("FreeSpins"));
    EXPECT_TRUE(changes->isPreviousGridExistsAndInUse());
    EXPECT_EQ(changes->getPreviousGridLayer(), old);
    EXPECT_EQ(changes->getPreviousGridNode(), oldScene);
    EXPECT_EQ(old->getNumberOfRunningActions(), 0u);
    EXPECT_NE(provider->getGridLayer(), old);
    EXPECT_EQ(provider->getGridLayerCsb(), sceneOf("FreeSpins"));
    // The new grid stays hidden until the explicit switch below, so the old one remains the
    // visible grid in the meantime.
    EXPECT_FALSE(provider->getGridLayer()->isVisible());
    EXPECT_FALSE(provider->getGridLayerCsb()->isVisible());
    EXPECT_EQ(bannerDiscards, 1) << "the offset (none without a banner) taken off and applied again";
    EXPECT_EQ(bannerAdjustments, 0);
    // The update builds the new grid without putting it in the scene, so it is added here. Old and
    // new are then both children until the old one is removed.
    addGridToScene();

    changes->hidePreviousAndShowCurrentGrid();
    EXPECT_FALSE(old->isVisible());
    EXPECT_FALSE(oldScene->isVisible());
    EXPECT_TRUE(provider->getGridLayer()->isVisible());
    EXPECT_TRUE(provider->getGridLayerCsb()->isVisible());

    old->retain();  // kept to look at it after its removal
    changes->removePreviousGrid();
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(oldScene->getParent(), nullptr);
    EXPECT_FALSE(changes->isPreviousGridExistsAndInUse());
    EXPECT_EQ(changes->getPreviousGridLayer(), nullptr);
    changes->removePreviousGrid();  // a second call does nothing
    EXPECT_EQ(changes->getPreviousGridNode(), nullptr);
    old->release();
    // The destructor removes only the previous grid, whose pointers are null by now, so the
    // current one is taken down here.
    provider->getGridLayer()->removeFromParent(true);
    provider->getGridLayerCsb()->removeFromParent(true);
}

TEST_F(GridChangeManagerTest, TheOtherUpdateBuildsAVisibleGridAndLeavesTheOldOnesActionsRunning) {
    addGridToScene();
    GridLayer* old = provider->getGridLayer();
    old->runAction(engine::Delay::create(10));
    // Same start as the stopping update, with three differences in the result: the old action
    // still runs, the new grid is visible at once and the banner offset is not touched.
    changes->updateGridWithoutStopGridActions(gameMode("FreeSpins"));
    EXPECT_EQ(old->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(provider->getGridLayer()->isVisible());
    EXPECT_TRUE(provider->getGridLayerCsb()->isVisible());
    EXPECT_EQ(bannerDiscards, 0);
    old->stopAllActions();
}

TEST_F(GridChangeManagerTest, StoppingTheActionsOfAGridOffTheSceneClearsTheFlagSoHideAndRemoveDoNothing) {
    addGridToScene();
    changes->updateGridWithStopGridActions(gameMode("FreeSpins"));
    ASSERT_TRUE(changes->isPreviousGridExistsAndInUse());
    GridLayer* old = changes->getPreviousGridLayer();
    // The check looks at the current grid, which is the newly built one without a parent, and not
    // at the old grid still on screen. That clears the flag, so the old grid stays visible and the
    // new one hidden.
    changes->stopGridActions();  // the new grid is not in the scene yet
    EXPECT_FALSE(changes->isPreviousGridExistsAndInUse());
    changes->hidePreviousAndShowCurrentGrid();
    EXPECT_TRUE(old->isVisible());
    EXPECT_FALSE(provider->getGridLayer()->isVisible());
    changes->removePreviousGrid();
    // The old grid is still in the scene, and the kept pointers let the destructor remove it.
    EXPECT_NE(old->getParent(), nullptr);
    EXPECT_EQ(changes->getPreviousGridLayer(), old) << "the pointers stay";
}

TEST_F(GridChangeManagerTest, StoppingTheActionsOfTheGridOnScreenStopsThemAndKeepsTheRecord) {
    addGridToScene();
    GridLayer* grid = provider->getGridLayer();
    grid->runAction(engine::Delay::create(10));
    changes->stopGridActions();
    EXPECT_EQ(grid->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(changes->isPreviousGridExistsAndInUse()) << "nothing recorded yet";
    // Recording works without a mode change: for a grid in the scene, saving alone sets the flag.
    changes->savePreviousGrid();
    EXPECT_TRUE(changes->isPreviousGridExistsAndInUse());
}

}  // namespace
