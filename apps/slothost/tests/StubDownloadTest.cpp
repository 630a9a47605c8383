#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LevelArchive.h"
#include "LoopbackStub.h"
#include "StubTestSupport.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "commonui/LocalizationHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Value.h"
#include "engine/testing/Harness.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/AbstractGameSettingsJsonPathProvider.h"
#include "level/bundles/BundleManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/parser/LevelManager.h"
#include "level/parser/LevelParser.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/LevelAssetsManager.h"
#include "lobby/LevelBundleDownloader.h"
#include "lobby/LevelConfigHandler.h"
#include "platform/Device.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/GameAnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"
#include "services/http/CHttpManager.h"
#include "minigames/BonusGamesManager.h"
#include "support/HttpTestSupport.h"

namespace {

using namespace stubtest;
using slothost::LoopbackStub;

// Gives one file for both the current and the default settings, so the shipped values apply
// whichever path is asked for.
class ShippedSettings : public AbstractGameSettingsJsonPathProvider {
public:
    std::string getGameSettingsJsonPath() const override { return path(); }
    std::string getDefaultGameSettingsJsonPath() const override { return path(); }
    static std::string path() { return (resources() / "data/GameSettings.json").string(); }
};

// The managers the game selects a level with, at the resolution the stub packs.
struct LevelSelection {
    // The order of these members matters: each is built from ones declared above it, and they are
    // destroyed in reverse, so a manager never outlives what it was given.
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    GameSettingsManager settings{std::make_shared<ShippedSettings>()};
    LevelManager levels{parser, settings.getProgressionMechanic()};
    LevelAssetsManager assets{settings.getGameplaySettingsData()};
    PlayerProgressManager player{settings, AbstractExperienceManager::create(settings), nullptr, false};
    BonusGamesManager bonusGames{bonusGameParser};
    BundleManager bundles{"HDR", levels, assets, player, bonusGames};
};

engine::testing::HarnessOptions onTheGamesResources() {
    engine::testing::HarnessOptions options;
    // The root is given with its trailing slash, as in the other harness tests.
    options.resourceRoot = resources().string() + "/";
    return options;
}

// The game on its own resources, talking to a stub that offers level 9 for download: the
// configuration store, the backend client and the catalogue as the start-up sets them up.
class StubDownloadTest : public ::testing::Test {
protected:
    StubDownloadTest() : harness(onTheGamesResources()), javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        // The platform side comes first, so that the game code used from here on finds a Java part
        // and a device with a connection.
        platform::JavaPart::install(javaPart);
        platform::DeviceSettings device;
        device.connectedToInternet = true;
        platform::Device::setSettings(device);
        slothost::StubOptions options;
        options.resources = resources();
        options.downloadLevel = 9;
        options.workFolder = work.path();
        options.clockSeconds = [] { return 1700000000.0; };
        // An optional, because the stub can be built only once its options are filled in, after
        // the members have been initialized.
        stub.emplace(std::move(options));
        log.attach(*stub);
        std::string error;
        // An EXPECT, since a fatal gtest assertion returns from its function and cannot be used in
        // a constructor.
        EXPECT_TRUE(stub->start(error)) << error;
        const std::string configuration = harness.writablePath() + "Configurations-host.plist";
        // Values of the game's own that the stub's addresses must later leave alone; one test
        // reads both back.
        files()->writeValueMap({{"APP_VERSION", engine::Value("1.0.0")}, {"GA_KEY", engine::Value("game-key")}},
                               configuration);
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile(configuration);
        // The harness clock counts in milliseconds and the store takes seconds, so the game looks
        // installed just now.
        store()->setString("GAME_COMMON_INSTALL_TIME", std::to_string(harness.clock().now() / 1000));
    }
    ~StubDownloadTest() override {
        // Asks first, so that a test which never used the manager, or has already destroyed it,
        // does not get a new one made here.
        if (CHttpManager::hasInstance()) {
            EXPECT_TRUE(http_test::pumpUntil(harness, [] { return LevelConfigHandler::getRunningDownloadCount() == 0; }));
            EXPECT_TRUE(http_test::pumpUntilDelivered(harness));
        }
        SingletonRegistry::destroyAll();
        LocalizationHandler::reset();
        NDKHelper::removeAllSelectors();
        platform::JavaPart::install(nullptr);
        platform::Device::reset();
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

    // What the start-up does with the stub's addresses: the merged plist, then the backend client.
    void pointTheGameAtTheStub() {
        const fs::path plist = fs::path(harness.writablePath()) / "stub.plist";
        ASSERT_TRUE(stub->writeConfigurationPlist(plist));
        // Loaded on top of the file from the constructor: its entries are added to the store, and
        // the values already there stay.
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile(plist.string());
        // The client takes its keys and address from the store and not from the stub, so the path
        // through the configuration is tested too.
        ParseHandler::initialize(ConfigurationStorageHandler::getValueForKey("PARSE_APP_ID_RELEASE"),
                                 ConfigurationStorageHandler::getValueForKey("PARSE_REST_API_KEY_RELEASE"),
                                 ConfigurationStorageHandler::getValueForKey("PARSE_BASE_URL_RELEASE"));
    }

    TempFolder work;
    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    RouteLog log;
    std::optional<LoopbackStub> stub;
};

TEST_F(StubDownloadTest, TheConfigurationStoreTakesTheStubsAddressesAndKeepsItsOtherValues) {
    pointTheGameAtTheStub();
    EXPECT_EQ(ConfigurationStorageHandler::getValueForKey("GA_BASE_URL"), stub->baseUrl() + "/ga/");
    EXPECT_EQ(ConfigurationStorageHandler::getValueForKey("PARSE_BASE_URL_RELEASE"), stub->baseUrl() + "/parse/");
    // These two come from the constructor's file and show that the second load did not clear the
    // store.
    EXPECT_EQ(ConfigurationStorageHandler::getValueForKey("GA_KEY"), "game-key");
    EXPECT_EQ(ConfigurationStorageHandler::getValueForKey("APP_VERSION"), "1.0.0");
}

// The server's clock is the game's own: no offset is applied to the events it then sends.
TEST_F(StubDownloadTest, TheGamesAnalyticsClientIsEnabledAndItsEventsAccepted) {
    pointTheGameAtTheStub();
    {
        GameAnalyticsHandler analytics;
        analytics.initGA("device-1");
        analytics.postCustomEvent("HostCheck", "1", true);
        // Waits for both the init and the event to be answered; the state below is settled only
        // then.
        ASSERT_TRUE(http_test::pumpUntil(harness, [&analytics] { return analytics.getPendingRequestCount() == 0; }));
        EXPECT_TRUE(analytics.isEnabled());
        EXPECT_EQ(analytics.getServerOffset(), 0);
        CHttpManager::destroyInstance();  // it joins its worker before the client goes
    }
    EXPECT_EQ(log.count("ga init"), 1);
    // At least one, because how the events are spread over requests is not fixed here, whereas
    // init must be sent exactly once.
    EXPECT_GE(log.count("ga events"), 1);
    for (const RouteLog::Entry& entry : log.entries()) {
        EXPECT_EQ(entry.second, 200) << entry.first;
    }
}

// The catalogue asks for the table at start-up and stores the stub's answer; the refresh back in
// the lobby takes it, and the game's own bundle and button downloads bring level 1's files as
// level 9.
TEST_F(StubDownloadTest, TheCatalogueDownloadsLevelNineFromTheStub) {
    pointTheGameAtTheStub();
    LevelConfigHandler::initializeLevelConfig("HDR", "levels/level%d/gfx/%s/", "level_button.png");
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    EXPECT_EQ(log.count("levels"), 1);
    EXPECT_EQ(LevelConfigHandler::getTotalLevelCount(), 5);  // the shipped copy until the refresh

    LevelConfigHandler::refreshLevelConfig();
    // The count is the highest index plus one, not the number of rows: the shipped levels 1 to 4
    // give 5, and adding 9 gives 10 although 5 to 8 have no row.
    ASSERT_EQ(LevelConfigHandler::getTotalLevelCount(), 10);
    EXPECT_FALSE(LevelConfigHandler::isLevelLocal(9));
    EXPECT_TRUE(LevelConfigHandler::isLevelBundleDownloadNeeded(9));
    EXPECT_EQ(LevelConfigHandler::getLevelUnlockStatus(9, 0), LevelUnlockStatus::Unlocked);

    // Collects each call of the callback instead of setting a flag, so a second report for the
    // same download would show in the comparison below.
    std::vector<std::pair<bool, bool>> results;
    LevelConfigHandler::downloadLevelBundle(
        9, [&results](int, bool success, bool downloaded) { results.emplace_back(success, downloaded); },
        LevelConfigHandler::kTappedPriority);
    // The callback reports on the bundle alone, so a second wait is needed for the picture.
    ASSERT_TRUE(http_test::pumpUntil(harness, [&results] { return !results.empty(); }));
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));  // the button picture too
    EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{true, true}}));
    // The stored version is what marks the bundle as present: a download is no longer needed once
    // it is there.
    EXPECT_EQ(LevelBundleDownloader::getStoredBundleVersion(9), 1);
    EXPECT_FALSE(LevelConfigHandler::isLevelBundleDownloadNeeded(9));
    // Exactly one request each: no part is fetched twice, and the button is not fetched again with
    // the bundle.
    for (const char* route : {"part 1/3", "part 2/3", "part 3/3", "button"}) {
        EXPECT_EQ(log.count(route), 1) << route;
    }

    // Collected without another id, so this lists level 1's files under their own names, and the
    // extra sheet under level 9's name is not among them.
    slothost::LevelArchive level1(resources(), 1, "HDR");
    std::string error;
    ASSERT_TRUE(level1.collect(error)) << error;
    const fs::path level9 = LevelConfigHandler::getLevelPathByIndex(9);
    // Where each part lands below the level's folder; the common files go directly into it.
    const std::map<std::string, std::string> folders{{"gfx", "gfx/HDR/"}, {"common", ""}, {"sfx", "sfx/"}};
    for (const slothost::LevelPart& part : level1.parts()) {
        for (const slothost::ArchiveEntry& entry : part.entries) {
            SCOPED_TRACE(entry.name);
            EXPECT_EQ(readBytes(level9 / (folders.at(part.tag) + entry.name)), readBytes(entry.source));
        }
    }
    // The button is fetched on its own route, so it is compared at the path the catalogue gives
    // for it.
    EXPECT_EQ(readBytes(LevelConfigHandler::getLevelButtonImagePath(9)),
              readBytes(resources() / "levels/level1/gfx/HDR/level_button.png"));

    // The game selects it from the downloaded folder, and finds every animation it preloads there.
    LevelSelection selection;
    ASSERT_TRUE(selection.bundles.selectLevel(9));
    EXPECT_EQ(selection.bundles.getCurrentLevelPath(), level9.string());
    // A reference into the assets manager, good for as long as selection lives.
    const std::vector<std::string>& spines = selection.assets.getLevelAssetsData(9).preloadingSpineAnimationFileNames;
    // With an empty list the loop below would check nothing and still pass.
    EXPECT_FALSE(spines.empty());
    for (const std::string& name : spines) {
        // An animation needs all three: its skeleton data, its atlas and its texture.
        for (const char* extension : {".json", ".atlas", ".png"}) {
            EXPECT_TRUE(fs::is_regular_file(level9 / "gfx/HDR" / (name + extension))) << name << extension;
        }
    }
}

}  // namespace
