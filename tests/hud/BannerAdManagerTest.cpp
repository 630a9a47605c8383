/*
 * Runs a BannerAdManager over a game scene HUD and checks which banner it reports, what it asks of
 * the ad network and how far the views move to make room. The fixture prepares the player, the
 * connection and the ad fill, then makeManager builds the manager around callbacks that record the
 * grid's shifts. Once init has measured the banner, a showing starts with our own banner, and
 * harness time brings the network's in its place. The connection has to be there before init,
 * since going online later does not help that manager.
 */
#include <memory>
#include <string>
#include <vector>

#include "../support/AdFill.h"
#include "GameSceneHudSupport.h"
#include "ads/AdsHandler.h"
#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "core/SingletonRegistry.h"
#include "hud/BannerAdManager.h"
#include "hud/BonusWheelManager.h"
#include "lobby/tiles/MoreGamesBanner.h"
#include "engine/services/KeyValueStore.h"
#include "platform/Device.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "store/SpecialOfferHandler.h"

namespace hudtest {
namespace {

using BannerType = BannerAdManager::BannerType;

// The network's 100 pixels of height become 100 * 0.5 = 50 scene units, the shift expected
// wherever a banner is up. The width is not scaled: getBannerSize gives 640 x 50.
constexpr float kProportion = 0.5f;  // scene units per screen pixel
const engine::Size kNetworkBanner(640, 100);

// The game scene's banner manager over the HUD of level 1, on a player who never bought, an
// online device and an ad network with a banner of 640 x 100 pixels ready. The grid's shift is
// recorded, with what the other views had been given at that moment.
class BannerAdManagerTest : public GameSceneHudTest {
protected:
    BannerAdManagerTest() {
        setOnline(true);
        adfill::reportBanner("admob", kNetworkBanner);
        engine::KeyValueStore::getInstance()->setBool(BonusWheelManager::kSpeedUpActiveKey, true);
        wheel = std::make_unique<BonusWheelManager>(hud);
        // The rest positions are read before a manager exists, so wheelShift and hudShift measure
        // from a layout that no banner has moved yet.
        wheelAtRest = BonusGameWheelSpinHandler::getGameSceneButton()->getWorldPosition();
        bottomPanel = hudNode<engine::Node>("bottomPanel");
        panelAtRest = bottomPanel->getPosition();
    }
    ~BannerAdManagerTest() override {
        // The manager was handed a reference to the wheel manager, so it goes first, and both go
        // before the singletons are destroyed.
        manager.reset();
        wheel.reset();
        SingletonRegistry::destroyAll();
        // Device settings are static and would otherwise carry an offline setting into the next
        // test.
        platform::Device::setSettings({});
    }

    static void setOnline(bool online) {
        platform::DeviceSettings settings;
        settings.connectedToInternet = online;
        platform::Device::setSettings(std::move(settings));
    }
    // Builds the new manager before the assignment destroys an earlier one; a test that must not
    // have two at once resets manager first. The fixture keeps ownership, so the returned
    // reference is good until the next call or reset.
    BannerAdManager& makeManager(bool allowed = true) {
        // Samples the other views at the moment of the grid's shift, which lets a test prove the
        // order of the moves. Both callbacks capture the fixture, so the manager must not outlive
        // it.
        BannerAdManager::GridShift grid{[this](const engine::Vec2& offset) {
                                            gridShifts.push_back(offset.y);
                                            hudShiftAtGrid = hudShift();
                                            wheelShiftAtGrid = wheelShift();
                                            offersShiftAtGrid = SpecialOfferHandler::getInstance()->getOfferAdjustment().y;
                                        },
                                        [this] { ++gridDiscards; }};
        manager = std::make_unique<BannerAdManager>(*hud, std::move(grid), *wheel, *player, allowed);
        return *manager;
    }
    float wheelShift() const { return BonusGameWheelSpinHandler::getGameSceneButton()->getWorldPosition().y - wheelAtRest.y; }
    float hudShift() const { return bottomPanel->getPosition().y - panelAtRest.y; }
    float offersShift() const { return SpecialOfferHandler::getInstance()->getOfferAdjustment().y; }
    // Looks for nodes among the root's direct children instead of asking the manager, so a banner
    // it has let go of but left there still counts.
    std::vector<MoreGamesBanner*> customBanners() const {
        std::vector<MoreGamesBanner*> found;
        for (engine::Node* child : hud->getRootNode()->getChildren()) {
            if (auto* banner = dynamic_cast<MoreGamesBanner*>(child)) {
                found.push_back(banner);
            }
        }
        return found;
    }
    // The networks named by the bridge messages of that name.
    std::vector<std::string> networkMessages(const char* name) const {
        std::vector<std::string> networks;
        for (const auto& message : javaPart->messagesNamed(name)) {
            EXPECT_EQ(message.receiver, AdsHandler::kJavaReceiver);
            networks.push_back(message.params.asValueMap().at("network").asString());
        }
        return networks;
    }

    std::unique_ptr<BonusWheelManager> wheel;
    std::unique_ptr<BannerAdManager> manager;
    engine::Node* bottomPanel = nullptr;
    engine::Vec2 panelAtRest;
    std::vector<float> gridShifts;
    int gridDiscards = 0;
    engine::Vec2 wheelAtRest;
    // Starts at a value that is neither 0 nor 50, so a grid callback that never ran cannot pass
    // for a correct reading.
    float wheelShiftAtGrid = -1;
    float hudShiftAtGrid = -1;
    float offersShiftAtGrid = -1;
};

// The first case meets all conditions and each further case breaks exactly one, which pins a
// failure to that condition.
TEST_F(BannerAdManagerTest, OnlyAnOnlineNonPayingPlayerWithFillInAnAllowingSceneSeesABanner) {
    struct Case {
        const char* what;
        bool purchased;
        bool online;
        bool fill;
        bool allowed;
        BannerType shown;
    };
    for (const Case& c : {Case{"all hold", false, true, true, true, BannerType::Custom},
                          Case{"one purchase", true, true, true, true, BannerType::None},
                          Case{"offline", false, false, true, true, BannerType::None},
                          Case{"no fill", false, true, false, true, BannerType::None},
                          Case{"not allowed", false, true, true, false, BannerType::None}}) {
        SCOPED_TRACE(c.what);
        player->m_playerData.purchases = c.purchased ? std::vector<std::string>{"coins_1"} : std::vector<std::string>{};
        setOnline(c.online);
        adfill::reportBanner(c.fill ? "admob" : "", kNetworkBanner);
        javaPart->clear();
        BannerAdManager& banners = makeManager(c.allowed);
        banners.init(kProportion);
        banners.showBannerAd();
        const bool shows = c.shown != BannerType::None;
        EXPECT_EQ(banners.getShownBannerType(), c.shown);
        EXPECT_EQ(customBanners().size(), shows ? 1u : 0u);
        EXPECT_EQ(hudShift(), shows ? 50.0f : 0.0f);
        // Measuring asks the network to show its banner and hides it at once.
        EXPECT_EQ(networkMessages("showBannerAd").size(), shows ? 1u : 0u);
        EXPECT_EQ(networkMessages("hideBannerAd").size(), shows ? 1u : 0u);
        // A hide while banners are enabled can leave our own banner up with the shift still
        // applied. The HUD is therefore expected back at 0 only after banners are switched off and
        // a second hide has run.
        banners.hideBannerAd();
        banners.enableBanners(false);
        banners.hideBannerAd();
        EXPECT_EQ(hudShift(), 0.0f);
        manager.reset();
    }
}

// The connection is judged no later than init: coming online afterwards brings no banner, and the
// grid is not called at all, not even with a shift of 0.
TEST_F(BannerAdManagerTest, OfflineAtTheStartMeansNoBannerInThisSceneEvenOnceOnline) {
    setOnline(false);
    BannerAdManager& banners = makeManager();
    banners.init(kProportion);
    setOnline(true);
    banners.showBannerAd();
    banners.hideBannerAd();
    EXPECT_EQ(banners.getShownBannerType(), BannerType::None);
    EXPECT_TRUE(customBanners().empty());
    EXPECT_TRUE(gridShifts.empty());
    EXPECT_TRUE(networkMessages("showBannerAd").empty());
}

TEST_F(BannerAdManagerTest, AShowingStartsWithOurBannerForItsTimeThenTheNetworksTakesItsPlace) {
    BannerAdManager& banners = makeManager();
    banners.init(kProportion);
    EXPECT_EQ(banners.getBannerSize(), engine::Size(640, 50));
    // Removes the messages that measuring in init caused, which would otherwise be taken for the
    // real showing checked later.
    javaPart->clear();
    banners.showBannerAd();
    ASSERT_EQ(customBanners().size(), 1u);
    EXPECT_EQ(banners.getCustomBanner(), customBanners()[0]);
    // Wheel button and HUD first, then the grid, then the offer views.
    EXPECT_EQ(gridShifts, std::vector<float>{50});
    // The samples show the order by value: at the grid callback the wheel and HUD already stand at
    // 50 while the offers still read 0, and they reach 50 only after it.
    EXPECT_EQ(wheelShiftAtGrid, 50.0f);
    EXPECT_EQ(hudShiftAtGrid, 50.0f);
    EXPECT_EQ(offersShiftAtGrid, 0.0f);
    EXPECT_EQ(offersShift(), 50.0f);

    // Stops 0.1 seconds short of the timeout, then steps 0.2 to land 0.1 past it, so the swap has
    // to happen within that gap.
    harness.stepSeconds(MoreGamesHandler::getInstance()->getDefaultBannerTimeout() - 0.1);
    EXPECT_EQ(banners.getShownBannerType(), BannerType::Custom);
    EXPECT_TRUE(networkMessages("showBannerAd").empty());
    harness.stepSeconds(0.2);
    EXPECT_EQ(banners.getShownBannerType(), BannerType::AdMob);
    EXPECT_EQ(networkMessages("showBannerAd"), std::vector<std::string>{"admob"});
    EXPECT_TRUE(customBanners().empty());
    EXPECT_EQ(banners.getCustomBanner(), nullptr);
    EXPECT_EQ(hudShift(), 50.0f);  // applied once, with the height measured at the start
    EXPECT_EQ(offersShift(), 50.0f);
}

// A repeated showing calls the grid again but must not add to the HUD: two showings give two grid
// shifts and a HUD at 50, not 100. The rebuilt grid gets a third shift while the HUD stays put.
TEST_F(BannerAdManagerTest, ASecondShowingReplacesOurBannerAndShiftsOnce) {
    BannerAdManager& banners = makeManager();
    banners.init(kProportion);
    banners.showBannerAd();
    MoreGamesBanner* first = banners.getCustomBanner();
    banners.showBannerAd();
    ASSERT_EQ(customBanners().size(), 1u);
    EXPECT_NE(customBanners()[0], first);
    EXPECT_EQ(hudShift(), 50.0f);
    EXPECT_EQ(gridShifts.size(), 2u);
    EXPECT_EQ(gridDiscards, 2);
    banners.reAdjustUI();  // the grid rebuilt itself
    EXPECT_EQ(hudShift(), 50.0f);
    EXPECT_EQ(gridShifts.size(), 3u);
}

TEST_F(BannerAdManagerTest, HidingTheNetworksBannerPutsOursInTheHudAndKeepsTheShift) {
    BannerAdManager& banners = makeManager();
    banners.init(kProportion);
    banners.showBannerAd();
    // Long enough only while the default banner timeout is below 5.1 seconds; a longer one would
    // stop the test at the next line.
    harness.stepSeconds(5.1);
    ASSERT_EQ(banners.getShownBannerType(), BannerType::AdMob);
    javaPart->clear();
    banners.hideBannerAd();
    EXPECT_EQ(networkMessages("hideBannerAd"), std::vector<std::string>{"admob"});
    EXPECT_EQ(banners.getShownBannerType(), BannerType::Custom);
    EXPECT_EQ(customBanners().size(), 1u);
    EXPECT_EQ(hudShift(), 50.0f);
    harness.stepSeconds(10);  // shown without a timeout
    EXPECT_EQ(customBanners().size(), 1u);
    EXPECT_TRUE(networkMessages("showBannerAd").empty());
}

TEST_F(BannerAdManagerTest, SwitchedOffBannersStayAsTheyAreUntilSwitchedOnAgain) {
    BannerAdManager& banners = makeManager();
    banners.init(kProportion);
    banners.enableBanners(false);
    // Still enabled while hiding: our banner takes the place of the hidden one.
    EXPECT_EQ(banners.getShownBannerType(), BannerType::Custom);
    // The banner is marked rather than remembered by address: a new one may take a freed one's.
    banners.getCustomBanner()->setName("kept");
    // Ignored while banners are off: the marked banner is neither replaced nor timed, so 10
    // seconds later it is still the one in the HUD.
    banners.showBannerAd();
    harness.stepSeconds(10);
    ASSERT_EQ(customBanners().size(), 1u);
    EXPECT_EQ(customBanners().front()->getName(), "kept");
    EXPECT_EQ(banners.getShownBannerType(), BannerType::Custom);
    javaPart->clear();
    // Switching on begins a new showing by itself, without a call to showBannerAd: a fresh banner
    // for its time, then the network's.
    banners.enableBanners(true);
    ASSERT_EQ(customBanners().size(), 1u);
    EXPECT_NE(customBanners().front()->getName(), "kept");
    harness.stepSeconds(5.1);
    EXPECT_EQ(banners.getShownBannerType(), BannerType::AdMob);
}

TEST_F(BannerAdManagerTest, ABannerAreaWithoutHeightShowsNothingAndLeavesNothingBehind) {
    adfill::reportBanner("admob", engine::Size(640, 0));
    BannerAdManager& banners = makeManager();
    banners.init(kProportion);
    banners.showBannerAd();
    EXPECT_EQ(banners.getShownBannerType(), BannerType::None);
    EXPECT_EQ(banners.getCustomBanner(), nullptr);
    EXPECT_TRUE(customBanners().empty());
    EXPECT_EQ(hudShift(), 0.0f);
    harness.stepSeconds(6);  // no timer of a dropped banner fires
    // Hiding must not put our banner into the empty area either, and a second showing must fare
    // like the first.
    banners.hideBannerAd();
    banners.showBannerAd();
    EXPECT_EQ(banners.getCustomBanner(), nullptr);
    EXPECT_TRUE(customBanners().empty());
    harness.stepSeconds(6);
    EXPECT_EQ(banners.getShownBannerType(), BannerType::None);
}

TEST_F(BannerAdManagerTest, WithNoBannerShownARebuiltGridIsNotShifted) {
    BannerAdManager& banners = makeManager();
    banners.init(kProportion);
    // No shift is in force here, so the grid must not be called, unlike a rebuild under a shown
    // banner.
    banners.reAdjustUI();
    EXPECT_TRUE(gridShifts.empty());
    EXPECT_EQ(hudShift(), 0.0f);
}

TEST_F(BannerAdManagerTest, TheProportionMustBePositive) {
    BannerAdManager& banners = makeManager();
    expectViolation([&] { banners.adjustUI(); }, "m_parentToScreenHeightProportion should be initialized");
    // Zero is rejected along with negative values, since it would turn any banner height into 0.
    for (float proportion : {0.0f, -1.0f}) {
        expectViolation([&] { banners.init(proportion); }, "Invalid value for parentToScreenHeightProportion");
    }
}

}  // namespace
}  // namespace hudtest
