#include <string>
#include <vector>

#include "TileTestSupport.h"
#include "ads/AdsHandler.h"
#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/Button.h"
#include "lobby/tiles/MoreGameButton.h"
#include "lobby/tiles/MoreGamesBanner.h"
#include "platform/Device.h"

namespace {

using namespace tiletest;

constexpr const char* kPlay = "launchMoreGame";
constexpr const char* kInstall = "openMoreGameStorePage";

// Promoted games with their pictures in the writable path, on a device that may be offline and
// may have some of them installed.
class MoreGamesTest : public TileTest {
protected:
    MoreGamesTest() {
        const engine::Bytes picture = files()->readBytes(std::string(SLOT_RESOURCES_DIR) + "gfx/LevelButton_Body.png");
        files()->writeBytes(harness.writablePath() + "icon.png", picture);
        files()->writeBytes(harness.writablePath() + "banner.png", picture);
        setDevice(true, {});
    }
    ~MoreGamesTest() override {
        MoreGamesHandler::destroyInstance();
        platform::Device::reset();
    }

    static Value game(const std::string& package, ValueMap extra = {}) {
        ValueMap fields{{MoreGamesHandler::kPackageKey, Value(package)},
                        {MoreGamesHandler::kIconFileKey, Value("icon.png")},
                        {MoreGamesHandler::kBannerFileKey, Value("banner.png")}};
        for (auto& [key, value] : extra) {
            fields[key] = std::move(value);
        }
        return Value(std::move(fields));
    }
    static MoreGamesHandler* handler() { return MoreGamesHandler::getInstance(); }
    static void promote(ValueVector games) { handler()->setMoreGamesData(std::move(games)); }
    static void setDevice(bool online, std::optional<std::vector<std::string>> installed) {
        platform::DeviceSettings settings;
        settings.connectedToInternet = online;
        settings.installedApps = std::move(installed);
        platform::Device::setSettings(std::move(settings));
    }
    // The packages the bridge was asked to launch (kPlay) or to show in the store (kInstall).
    std::vector<std::string> asked(const char* method) const {
        std::vector<std::string> packages;
        for (const auto& message : javaPart->messagesNamed(method)) {
            EXPECT_EQ(message.receiver, AdsHandler::kJavaReceiver);
            packages.push_back(message.params.asValueMap().at("package").asString());
        }
        return packages;
    }
    engine::ui::Button* button(engine::Node* root, const std::string& path) {
        return harness.findAs<engine::ui::Button>(path, root);
    }
    static engine::ui::Button* picture(MoreGamesBanner* banner) {
        return banner->getChildren().empty() ? nullptr : dynamic_cast<engine::ui::Button*>(banner->getChildren().at(0));
    }
};

TEST_F(MoreGamesTest, TheInstalledTestAnswersFromTheDeviceListAndRefusesIndexesOutsideTheData) {
    EXPECT_FALSE(handler()->isGameInstalled(0)) << "not ready while empty";
    promote({game("com.a"), game("com.b"), Value(ValueMap{})});
    struct Case {
        std::optional<std::vector<std::string>> installed;
        int index;
        bool expected;
    };
    const std::vector<Case> cases{{std::nullopt, 0, false},
                                  {std::vector<std::string>{"com.b"}, 0, false},
                                  {std::vector<std::string>{"com.b"}, 1, true},
                                  {std::vector<std::string>{""}, 2, false}};
    for (const Case& c : cases) {
        setDevice(true, c.installed);
        EXPECT_EQ(handler()->isGameInstalled(c.index), c.expected) << "index " << c.index;
    }
    engine::testing::expectViolation([] { handler()->isGameInstalled(3); }, "Index is out of Range");
    engine::testing::expectViolation([] { handler()->isGameInstalled(-1); }, "Index is out of Range");
}

TEST_F(MoreGamesTest, EntriesGiveTheirPicturesAndBannerTimesWithDefaultsForWhatTheyLack) {
    promote({game("com.a", {{MoreGamesHandler::kBannerTimeKey, Value(2.5)}}),
             Value(ValueMap{{MoreGamesHandler::kPackageKey, Value("com.b")}})});
    EXPECT_EQ(handler()->getImagePathForIndex(0), harness.writablePath() + "icon.png");
    EXPECT_EQ(handler()->getImagePathForIndex(1), "");
    EXPECT_EQ(handler()->getImagePathForIndex(-1), "");
    EXPECT_EQ(handler()->getImagePathForIndex(2), "");
    EXPECT_EQ(handler()->getBannerImagePathForIndex(1), "");
    EXPECT_FLOAT_EQ(handler()->getBannerTimeoutForIndex(0), 2.5f);
    EXPECT_FLOAT_EQ(handler()->getBannerTimeoutForIndex(1), 5);
    EXPECT_FLOAT_EQ(handler()->getDefaultBannerTimeout(), 5);
    EXPECT_TRUE(files()->fileExists(handler()->getDefaultBannerImagePath()));
}

TEST_F(MoreGamesTest, APendingRefreshReplacesTheDataOnceAndOnlyWhenChecked) {
    promote({game("com.a")});
    handler()->checkAndRefreshData();
    EXPECT_EQ(handler()->getMoreGamesData().size(), 1u) << "nothing pending";
    handler()->setPendingData({game("com.b"), game("com.c")});
    EXPECT_EQ(handler()->getMoreGamesData().size(), 1u);
    handler()->checkAndRefreshData();
    EXPECT_EQ(handler()->getMoreGamesData().size(), 2u);
    handler()->checkAndRefreshData();
    EXPECT_EQ(handler()->getMoreGamesData().size(), 2u);
}

TEST_F(MoreGamesTest, ATileIsRefusedWithoutAnIndexAPictureOrAScene) {
    promote({game("com.a")});
    EXPECT_EQ(MoreGameButton::create(-1, handler()->getImagePathForIndex(0)), nullptr);
    EXPECT_EQ(MoreGameButton::create(0, ""), nullptr);
    engine::RefPtr<MoreGameButton> tile(MoreGameButton::create(0, handler()->getImagePathForIndex(0)));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getContentSize(), engine::Size(400, 300));
}

TEST_F(MoreGamesTest, ATileLaunchesAGameInstalledAtCreationAndOtherwiseKeepsOpeningTheStore) {
    promote({game("com.a"), game("com.b")});
    setDevice(true, std::vector<std::string>{"com.a"});
    MoreGameButton* installed = MoreGameButton::create(0, handler()->getImagePathForIndex(0));
    MoreGameButton* missing = MoreGameButton::create(1, handler()->getImagePathForIndex(1));
    installed->setPosition(engine::Vec2(0, 0));
    missing->setPosition(engine::Vec2(500, 0));
    scene->addChild(installed);
    scene->addChild(missing);

    ASSERT_TRUE(harness.tap(button(installed, "**/PlayButton")));
    ASSERT_TRUE(harness.tap(button(missing, "**/PlayButton")));
    setDevice(true, std::vector<std::string>{"com.a", "com.b"});
    ASSERT_TRUE(harness.tap(button(missing, "**/PlayButton")));

    EXPECT_EQ(asked(kPlay), std::vector<std::string>{"com.a"});
    EXPECT_EQ(asked(kInstall), (std::vector<std::string>{"com.b", "com.b"}));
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
    promote({game("com.a")});
    setDevice(false, std::vector<std::string>{"com.a"});
    MoreGamesBanner* banner = MoreGamesBanner::create(engine::Size(600, 50));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getBannerMode(), MoreGamesBanner::Mode::DefaultBanner);
    EXPECT_FALSE(banner->isVisible());
    int timeouts = 0;
    EXPECT_EQ(banner->showWithTimeout(scene, [&] { ++timeouts; }), engine::Size(600, 50));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->getLocalZOrder(), 1);
    ASSERT_TRUE(harness.tap(picture(banner)));
    EXPECT_TRUE(asked(kPlay).empty());
    EXPECT_TRUE(asked(kInstall).empty());

    harness.stepSeconds(4.9);
    EXPECT_EQ(timeouts, 0);
    harness.stepSeconds(0.2);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MoreGamesTest, ThePromotedBannerIsScaledToTheAreaAndPlaysOrInstallsTheFirstGame) {
    promote({game("com.a"), game("com.b")});
    for (const bool installed : {true, false}) {
        setDevice(true, installed ? std::optional<std::vector<std::string>>{{"com.a"}} : std::nullopt);
        MoreGamesBanner* banner = MoreGamesBanner::create(engine::Size(600, 50));
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getBannerMode(), MoreGamesBanner::Mode::PromotedGame);
        banner->show(scene);
        engine::ui::Button* shown = picture(banner);
        ASSERT_NE(shown, nullptr);
        EXPECT_FLOAT_EQ(shown->getContentSize().height * shown->getScale(), 50);
        EXPECT_EQ(shown->getAnchorPoint(), engine::Vec2(0.5f, 0));
        ASSERT_TRUE(harness.tap(shown));
        banner->hide();
    }
    EXPECT_EQ(asked(kPlay), std::vector<std::string>{"com.a"});
    EXPECT_EQ(asked(kInstall), std::vector<std::string>{"com.a"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MoreGamesTest, BannerTimesDecideBetweenNoBannerATimedOneAndOneShownUntilHidden) {
    promote({game("com.a", {{MoreGamesHandler::kBannerTimeKey, Value(0.0)}})});
    EXPECT_EQ(MoreGamesBanner::create(engine::Size(600, 50)), nullptr);

    promote({game("com.a", {{MoreGamesHandler::kBannerTimeKey, Value(-0.01)}})});
    MoreGamesBanner* banner = MoreGamesBanner::create(engine::Size(600, 50));
    ASSERT_NE(banner, nullptr);
    int timeouts = 0;
    banner->showWithTimeout(scene, [&] { ++timeouts; });
    harness.stepSeconds(30);
    EXPECT_EQ(timeouts, 0);
    EXPECT_EQ(banner->getParent(), scene);
    banner->hide();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MoreGamesTest, ABannerWhosePictureIsMissingIsNotCreated) {
    promote({game("com.a", {{MoreGamesHandler::kBannerFileKey, Value("gone.png")}})});
    EXPECT_EQ(MoreGamesBanner::create(engine::Size(600, 50)), nullptr);
    promote({Value(ValueMap{{MoreGamesHandler::kPackageKey, Value("com.a")}})});
    EXPECT_EQ(MoreGamesBanner::create(engine::Size(600, 50)), nullptr);
}

TEST_F(MoreGamesTest, ShowingABannerWithoutAParentBreaksTheRule) {
    engine::RefPtr<MoreGamesBanner> banner(MoreGamesBanner::create(engine::Size(600, 50)));
    ASSERT_NE(banner, nullptr);
    engine::testing::expectViolation([&] { banner->show(nullptr); }, "Parent should be not null");
    engine::testing::expectViolation([&] { banner->showWithTimeout(nullptr, {}); }, "Parent should be not null");
}

}  // namespace
