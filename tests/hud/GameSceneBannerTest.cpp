#include <gtest/gtest.h>

#include "../support/AdFill.h"
#include "ads/AdsHandler.h"
#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/scene/Node.h"
#include "gamescene/GameScene.h"
#include "hud/BannerAdManager.h"
#include "hud/HudLayer.h"
#include "hud/PopupLayer.h"
#include "hud/topbar/DropDownMenu.h"
#include "hud/topbar/TopBar.h"
#include "platform/Device.h"
#include "support/GameSceneFixture.h"

namespace {

using BannerType = BannerAdManager::BannerType;

// Level 1's own scene, entered on an online device with a banner ready, for a player who never
// bought: the scene shows its banner whenever no popup hides it.
class GameSceneBannerTest : public gamescenetest::GameSceneTest {
protected:
    void SetUp() override {
        platform::DeviceSettings settings;
        settings.connectedToInternet = true;
        platform::Device::setSettings(std::move(settings));
        adfill::reportBanner("admob", engine::Size(640, 100));
        enterScene();
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        destroyScene();
        SingletonRegistry::destroyAll();
        platform::Device::setSettings({});
    }
    // The network's banner is a view of its own above the whole app, popups included; ours sits
    // in the HUD, below them. A showing starts with ours for a while, then the network's.
    bool networkBannerShown() { return scene->getBannerAdManager().getShownBannerType() == BannerType::AdMob; }
    void waitForTheNetworksTurn() { harness.stepSeconds(MoreGamesHandler::getInstance()->getDefaultBannerTimeout() + 1); }
    DropDownMenu* menu() const { return scene->getHudLayer()->getTopBar()->getDropDownMenu(); }
};

// The menu announces its opening and closing as a popup does; closing it over a popup that is
// still open must keep the network's banner away, and only the popup's own closing brings it back.
TEST_F(GameSceneBannerTest, ClosingTheMenuOverAnOpenPopupKeepsTheNetworksBannerAway) {
    scene->showBannerAd();
    waitForTheNetworksTurn();
    ASSERT_TRUE(networkBannerShown());
    struct Case {
        const char* label;
        bool popupOpen;
    };
    for (const Case& c : {Case{"a popup stays open", true}, Case{"nothing else is open", false}}) {
        SCOPED_TRACE(c.label);
        engine::Node* popup = engine::Node::create();
        if (c.popupOpen) {
            scene->getPopupLayer()->addChild(popup);
            EXPECT_FALSE(networkBannerShown());
        }
        menu()->setVisibleState(true);
        harness.step(40);
        EXPECT_FALSE(networkBannerShown());
        menu()->setVisibleState(false);
        waitForTheNetworksTurn();
        EXPECT_EQ(networkBannerShown(), !c.popupOpen);
        if (c.popupOpen) {
            scene->getPopupLayer()->removeChild(popup);
            waitForTheNetworksTurn();
            EXPECT_TRUE(networkBannerShown()) << "the popup's closing brings it back";
        }
    }
}

}  // namespace
