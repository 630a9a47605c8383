/*
 * Checks the tiles and banners that advertise other games, from creation to the effect of a tap.
 * The tests promote a list of games, create a MoreGameButton or MoreGamesBanner from it and tap
 * its button; an installed game ends as a "launchApp" message to the Java part, one not installed
 * as a store page opened by the application. Promotion comes before creation, because the list and
 * its banner settings decide what is created. The list and the device state live in shared
 * instances, which the fixture's destructor clears.
 */
#include <set>
#include <string>
#include <vector>

#include "TileTestSupport.h"
#include "ads/InstallationDetection/InstallationDetectionHandler.h"
#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "commonui/ResolutionSelector.h"
#include "engine/app/Application.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/Button.h"
#include "lobby/tiles/MoreGameButton.h"
#include "lobby/tiles/MoreGamesBanner.h"
#include "platform/Device.h"
#include "support/PromotedGames.h"

namespace {

using namespace tiletest;
using promotedgames::game;

// A minimal application for the fixture: its callbacks do nothing, and the base class's list of
// opened URLs is what storePages() reads.
class OpenedUrls : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Promoted games with their pictures among the downloaded resources, on a device that may be
// offline; the Java part answers which of them are installed.
class MoreGamesTest : public TileTest {
protected:
    // One shipped picture serves as both icon and banner, stored under the names that promote()
    // gives to its games.
    MoreGamesTest() {
        test_support::chooseResolution();
        const engine::Bytes picture = files()->readBytes(std::string(SLOT_RESOURCES_DIR) + "gfx/LevelButton_Body.png");
        promotedgames::placeDownloadedFile("icon.png", picture);
        promotedgames::placeDownloadedFile("banner.png", picture);
        setOnline(true);
    }
    // These are process-wide, so without the reset a later test would start with this one's games,
    // connection and resolution.
    ~MoreGamesTest() override {
        MoreGamesHandler::destroyInstance();
        InstallationDetectionHandler::destroyInstance();
        platform::Device::reset();
        ResolutionSelector::reset();
    }

    static MoreGamesHandler* handler() { return MoreGamesHandler::getInstance(); }
    // The games in this order; the installed ones are listed after the others.
    static void promote(const std::vector<std::string>& packages, const std::set<std::string>& installed = {},
                        engine::ValueMap extra = {}) {
        ValueVector games;
        for (size_t i = 0; i < packages.size(); ++i) {
            // The number given to game() falls from the list's size to 1, so two packages get 2
            // and 1 and the list keeps its order. The extra values go to the first game alone, the
            // one the banner tests look at.
            games.push_back(game(packages[i], static_cast<int>(packages.size() - i), "icon.png", "banner.png",
                                 i == 0 ? extra : engine::ValueMap{}));
        }
        promotedgames::promote(games, installed);
    }
    // Starts from default device settings, so anything set on the device earlier is replaced along
    // with the connection.
    static void setOnline(bool online) {
        platform::DeviceSettings settings;
        settings.connectedToInternet = online;
        platform::Device::setSettings(std::move(settings));
    }
    // The packages the Java part was asked to launch.
    std::vector<std::string> launched() const {
        std::vector<std::string> packages;
        for (const auto& message : javaPart->messagesNamed("launchApp")) {
            // Checked here so that a test comparing package names also covers who received the
            // message.
            EXPECT_EQ(message.receiver, InstallationDetectionHandler::kJavaReceiver);
            packages.push_back(message.params.asValueMap().at("packageName").asString());
        }
        return packages;
    }
    // The store pages opened, by package.
    std::vector<std::string> storePages() const {
        std::vector<std::string> packages;
        for (const std::string& url : application.getOpenedUrls()) {
            // The + 3 skips "id=" itself and the rest of the URL is taken, so an address ending in
            // "id=com.b" gives "com.b".
            packages.push_back(url.substr(url.find("id=") + 3));
        }
        return packages;
    }
    engine::ui::Button* button(engine::Node* root, const std::string& path) {
        return harness.findAs<engine::ui::Button>(path, root);
    }
    // The picture button is the banner's first child. Gives null if the banner has no children or
    // if that child is not a button.
    static engine::ui::Button* picture(MoreGamesBanner* banner) {
        return banner->getChildren().empty() ? nullptr : dynamic_cast<engine::ui::Button*>(banner->getChildren().at(0));
    }

    OpenedUrls application;
};

TEST_F(MoreGamesTest, ATileIsRefusedWithoutAnIndexAPictureOrAScene) {
    promote({"com.a"});
    EXPECT_EQ(MoreGameButton::create(-1, handler()->getImagePathForIndex(0)), nullptr);
    EXPECT_EQ(MoreGameButton::create(0, ""), nullptr);
    // The tile gets no parent here, so the RefPtr is what keeps it alive during the checks.
    engine::RefPtr<MoreGameButton> tile(MoreGameButton::create(0, handler()->getImagePathForIndex(0)));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getContentSize(), engine::Size(400, 300));
}

TEST_F(MoreGamesTest, ATileLaunchesAGameInstalledAtCreationAndOtherwiseOpensTheStore) {
    // Not installed games come first: com.b at 0, the installed com.a at 1.
    promote({"com.a", "com.b"}, {"com.a"});
    MoreGameButton* missing = MoreGameButton::create(0, handler()->getImagePathForIndex(0));
    MoreGameButton* installed = MoreGameButton::create(1, handler()->getImagePathForIndex(1));
    // A tile is 400 wide, so positions 500 apart leave a gap of 100 and a tap reaches just the
    // tile it is meant for.
    installed->setPosition(engine::Vec2(0, 0));
    missing->setPosition(engine::Vec2(500, 0));
    scene->addChild(installed);
    scene->addChild(missing);

    ASSERT_TRUE(harness.tap(button(installed, "**/PlayButton")));
    ASSERT_TRUE(harness.tap(button(missing, "**/PlayButton")));
    // The second tap shows that a tile stays usable after opening the store: two taps, two pages.
    ASSERT_TRUE(harness.tap(button(missing, "**/PlayButton")));

    EXPECT_EQ(launched(), std::vector<std::string>{"com.a"});
    EXPECT_EQ(storePages(), (std::vector<std::string>{"com.b", "com.b"}));
    // Both handlers demand the button itself as sender; passing the tile breaks that contract even
    // with a valid touch phase.
    engine::testing::expectViolation(
        [installed] { installed->playButtonPressed(installed, engine::ui::TouchEventType::Ended); },
        "Sender should only be Button");
    engine::testing::expectViolation(
        [missing] { missing->installButtonPressed(missing, engine::ui::TouchEventType::Ended); },
        "Sender should only be Button");
    installed->removeFromParent();
    missing->removeFromParent();
}

TEST_F(MoreGamesTest, OfflineTheDefaultBannerShowsForFiveSecondsAndIgnoresTouches) {
    // The game is promoted and installed, so the empty lists after the tap come from the default
    // banner ignoring touches and not from a lack of something to launch.
    promote({"com.a"}, {"com.a"});
    setOnline(false);
    MoreGamesBanner* banner = MoreGamesBanner::create(engine::Size(600, 50));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getBannerMode(), MoreGamesBanner::Mode::DefaultBanner);
    EXPECT_FALSE(banner->isVisible());
    int timeouts = 0;
    // Showing the banner reports the area it takes up, here the size it was created with.
    EXPECT_EQ(banner->showWithTimeout(scene, [&] { ++timeouts; }), engine::Size(600, 50));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->getLocalZOrder(), 1);
    ASSERT_TRUE(harness.tap(picture(banner)));
    EXPECT_TRUE(launched().empty());
    EXPECT_TRUE(storePages().empty());

    // 4.9 seconds stay below the limit of five and the further 0.2 make 5.1, past it. The callback
    // then runs once and the banner leaves the scene by itself, without a call to hide().
    harness.stepSeconds(4.9);
    EXPECT_EQ(timeouts, 0);
    harness.stepSeconds(0.2);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MoreGamesTest, ThePromotedBannerIsScaledToTheAreaAndPlaysOrInstallsTheFirstGame) {
    // The passes differ only in whether com.a is installed: the first must end in a launch, the
    // second in the store. hide() takes the banner off the scene, so the second pass does not tap
    // the first one's picture.
    for (const bool installed : {true, false}) {
        promote({"com.a"}, installed ? std::set<std::string>{"com.a"} : std::set<std::string>{});
        MoreGamesBanner* banner = MoreGamesBanner::create(engine::Size(600, 50));
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getBannerMode(), MoreGamesBanner::Mode::PromotedGame);
        banner->show(scene);
        engine::ui::Button* shown = picture(banner);
        ASSERT_NE(shown, nullptr);
        // The height decides the scale: a picture 200 high would need 0.25 to fill the 50 of the
        // area. The anchor is the middle of the bottom edge.
        EXPECT_FLOAT_EQ(shown->getContentSize().height * shown->getScale(), 50);
        EXPECT_EQ(shown->getAnchorPoint(), engine::Vec2(0.5f, 0));
        ASSERT_TRUE(harness.tap(shown));
        banner->hide();
    }
    EXPECT_EQ(launched(), std::vector<std::string>{"com.a"});
    EXPECT_EQ(storePages(), std::vector<std::string>{"com.a"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MoreGamesTest, BannerTimesDecideBetweenNoBannerATimedOneAndOneShownUntilHidden) {
    // The sign of the time picks the case: zero means no banner at all, a negative value a banner
    // without a time limit.
    promote({"com.a"}, {}, {{InstallationDetectionManager::kGameBannerTimeoutKey, Value(0.0)}});
    EXPECT_EQ(MoreGamesBanner::create(engine::Size(600, 50)), nullptr);

    promote({"com.a"}, {}, {{InstallationDetectionManager::kGameBannerTimeoutKey, Value(-0.01)}});
    MoreGamesBanner* banner = MoreGamesBanner::create(engine::Size(600, 50));
    ASSERT_NE(banner, nullptr);
    int timeouts = 0;
    banner->showWithTimeout(scene, [&] { ++timeouts; });
    // Thirty seconds is far beyond the default banner's five, so a limit applied by mistake would
    // show up as a timeout.
    harness.stepSeconds(30);
    EXPECT_EQ(timeouts, 0);
    EXPECT_EQ(banner->getParent(), scene);
    banner->hide();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MoreGamesTest, ABannerWhosePictureIsMissingIsNotCreated) {
    // Two ways to have no picture: a name with no file behind it, then an empty name. Neither
    // falls back to the default banner while the device is online.
    promote({"com.a"}, {}, {{InstallationDetectionManager::kGameBannerFileKey, Value("gone.png")}});
    EXPECT_EQ(MoreGamesBanner::create(engine::Size(600, 50)), nullptr);
    promotedgames::promote({game("com.a", 1, "icon.png", "")});
    EXPECT_EQ(MoreGamesBanner::create(engine::Size(600, 50)), nullptr);
}

TEST_F(MoreGamesTest, ShowingABannerWithoutAParentBreaksTheRule) {
    // No game is promoted in this test and create still returns a banner. The RefPtr holds it, as
    // it never gets a parent.
    engine::RefPtr<MoreGamesBanner> banner(MoreGamesBanner::create(engine::Size(600, 50)));
    ASSERT_NE(banner, nullptr);
    engine::testing::expectViolation([&] { banner->show(nullptr); }, "Parent should be not null");
    engine::testing::expectViolation([&] { banner->showWithTimeout(nullptr, {}); }, "Parent should be not null");
}

}  // namespace
