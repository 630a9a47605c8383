/*
 * Covers the start-up of the common module and the settings table behind it. Values start as
 * built-in defaults, are overlaid by the shipped or cached table, and change again when a fetched
 * table arrives, which is then cached and announced by an event. Start-up is tested through
 * CommonModule, whose shared instance is destroyed between looped cases, while the rules for
 * single rows are mostly tested on separate GameCommonSettings objects. The server and the record
 * of Java calls are inherited from the base fixture.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "RemoteTableTestSupport.h"
#include "commonui/CommonModule.h"
#include "commonui/GameCommonSettings.h"
#include "commonui/LocalizationHandler.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/KeyValueStore.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/testing/LogCapture.h"

namespace {

using commonuitest::tableOf;
using engine::Value;
using engine::ValueMap;

class CommonModuleTest : public commonuitest::RemoteTableTest {
protected:
    // One of the folders that initialize adds to the search paths is named after the resolution,
    // so the resolution has to be chosen first.
    CommonModuleTest() { ResolutionSelector::setResolution(); }  // as the launch does
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    static engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }

    // Applies one settings row as a cached table would.
    bool apply(GameCommonSettings& settings, ValueMap row) {
        // The row becomes the only entry of a table written to a file, so the normal loading code
        // runs. The result tells whether a row was found, not whether each of its values was
        // accepted.
        return settings.loadParseLocalConfiguration(writeTable("row.plist", tableOf({Value(std::move(row))})));
    }
    // Lines of other levels are left out, so a warning or an information line does not disturb the
    // expected count.
    size_t errorLines(const engine::testing::LogCapture& log) const {
        size_t count = 0;
        for (const auto& line : log.lines()) {
            count += line.level == engine::LogLevel::Error ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CommonModuleTest, InitializeSetsUpTheCommonResourcesTextsJavaSideInstallTimeAndSettings) {
    const std::vector<std::string> before = files()->getSearchPaths();
    ASSERT_TRUE(CommonModule::initialize());

    const std::vector<std::string> after = files()->getSearchPaths();
    // The paths present before keep their places at the front, and the five module folders follow
    // them in a fixed order.
    ASSERT_EQ(after.size(), before.size() + 5);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    const std::string root = files()->getResourceRoot() + "ModuleCommonResources/";
    EXPECT_EQ(std::vector<std::string>(after.end() - 5, after.end()),
              (std::vector<std::string>{root + "CSB/", root + ResolutionSelector::getResultionString() + "/", root,
                                        root + "ModuleCommonFiles/", root + "particles/"}));

    // Every frame of every start-up sheet there is survives a purge of unused frames.
    const char* pinned[] = {"Common_Coin.png", "Common_Star.png", "Common_Badge.png", "Common_Arrow.png"};
    // A purge drops frames that nothing holds, as the test of the level-time reload shows. Frames
    // still there afterwards must therefore have been pinned during start-up.
    engine::Director::getInstance()->purgeCachedData();
    for (const char* name : pinned) {
        EXPECT_TRUE(frames()->hasSpriteFrame(name)) << name;
    }

    EXPECT_EQ(LocalizationHandler::getDefaultLanguage(), "en");
    EXPECT_EQ(LocalizationHandler::getLocalizedValue("common_module_retry", 0), "Retry");
    EXPECT_EQ(LocalizationHandler::getLocalizedValue("update_title", 0), "Update available");  // both files

    // Each call is flattened to one string, with " static" added for static methods. One
    // comparison then covers the number, the order and the kind of the calls; the expected one is
    // an instance call.
    std::vector<std::string> javaCalls;
    for (const auto& call : javaPart->methodCalls()) {
        javaCalls.push_back(call.classPath + "." + call.method + (call.isStatic ? " static" : ""));
    }
    EXPECT_EQ(javaCalls, std::vector<std::string>{"com/modules/common/ModuleCommon.initialize"});

    // The store keeps the time as text, so the expected value is converted the same way before it
    // is compared.
    const std::string installTime = std::to_string(engine::Clock::nowTime());
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getString(CommonModule::kGameInstallTimeKey), installTime);
    EXPECT_EQ(CommonModule::getGameInstallTime(), engine::Clock::nowTime());

    // The shipped settings apply until the remote table answers.
    EXPECT_EQ(CommonModule::getMaxConcurrentTransfers(), 4);
    EXPECT_TRUE(CommonModule::isFreeCoinsButtonNeeded());
    EXPECT_EQ(CommonModule::getPrivacyPolicyPath(), "https://slots.example.com/privacy");
    // The request is only pumped here, so the checks above saw the settings before the server had
    // any say.
    pumpRequests(1);
    EXPECT_EQ(server.requests().front().target, "/parse/classes/Settings?limit=100");
    EXPECT_EQ(CommonModule::getMaxConcurrentTransfers(), 4);  // the failure changes nothing

    // A second start-up keeps the install time of the first.
    harness.advanceClock(100);
    // The clock is now 100 seconds further on, so overwriting the stored time would show as a
    // different text.
    CommonModule::configureGameInstallTime();
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getString(CommonModule::kGameInstallTimeKey), installTime);
    EXPECT_TRUE(CommonModule::isVersionCompatible(CommonModule::getVersion()));
}

TEST_F(CommonModuleTest, DaysSinceInstallCountWholeDaysTowardZero) {
    // The day count is cut toward zero. 86399 seconds are just under a day and give 0; -86401
    // seconds are just over one day back and give -1, where rounding down would give -2. Negative
    // rows stand for a clock that was set back after the install.
    const struct {
        double seconds;
        int days;
    } cases[] = {{0, 0}, {86399, 0}, {86400, 1}, {3 * 86400 - 1, 2}, {-86399, 0}, {-86401, -1}, {-2 * 86400, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Both the instance and the stored key have to go, because configureGameInstallTime keeps
        // a time that is already stored.
        CommonModule::destroyInstance();
        engine::KeyValueStore::getInstance()->remove(CommonModule::kGameInstallTimeKey);
        CommonModule::configureGameInstallTime();
        // The install time is recorded before the clock moves, so the distance between the two is
        // exactly the seconds of the case.
        harness.advanceClock(c.seconds);
        EXPECT_EQ(CommonModule::getDaysPassedFromInstallation(), c.days);
    }
}

TEST_F(CommonModuleTest, AFetchedTableIsCachedAppliedAndAnnounced) {
    // The reply is set up before initialize, since that call starts the request.
    server.answer(http_test::reply(
        200, R"({"results": [{"objectId": "r1", "FreeCoins": false, "MaxConcurrentTransfers": 7}]})",
        "application/json"));
    int announced = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::EventListener* listener = dispatcher->addCustomEventListener(
        GameCommonSettings::kLoadedEvent, [&announced](engine::CustomEvent*) { ++announced; });

    CommonModule::initialize();
    EXPECT_EQ(CommonModule::getMaxConcurrentTransfers(), 4);
    // Waits for the event, not just for the reply, because listeners may read the settings as soon
    // as it arrives: the new values must be in place by then.
    EXPECT_TRUE(http_test::pumpUntil(harness, [&] { return announced == 1; }));
    EXPECT_EQ(CommonModule::getMaxConcurrentTransfers(), 7);
    EXPECT_FALSE(CommonModule::isFreeCoinsButtonNeeded());
    // Keys the fetched row lacks keep what the shipped copy gave.
    EXPECT_EQ(CommonModule::getAndroidWatchDogTimer(), 5000);
    // The listener's callback refers to a local counter, so it has to be removed before the test
    // returns.
    dispatcher->removeEventListener(listener);

    // The next start reads the cached table.
    const std::string cached = harness.writablePath() + "ModuleCommonFiles/Settings.plist";
    EXPECT_EQ(GameCommonSettings::getCachedPath("Settings"), cached);
    // A new object holds none of the values applied above. Reading 7 and not the shipped 4 shows
    // that the cached file takes precedence.
    GameCommonSettings next;
    next.loadParseConfiguration("Settings");
    EXPECT_EQ(next.getMaxConcurrentTransfers(), 7);
    EXPECT_EQ(javaPart->customKeyValues("FileWriteContext"), std::vector<std::string>{cached});
}

TEST_F(CommonModuleTest, ARowAppliesOverTheValuesAlreadyHeld) {
    GameCommonSettings settings;
    // Rank values change only together.
    EXPECT_TRUE(apply(settings, {{"RankSystem", Value(false)}, {"RankSystemSpinCountMax", Value(30)}}));
    EXPECT_TRUE(settings.isRankSystemEnabled());
    EXPECT_EQ(settings.getRankSystemSpinCountMax(), 10);
    EXPECT_EQ(settings.getRankSystemSpinCountMin(), 5);
    apply(settings, {{"RankSystem", Value(false)},
                     {"RankSystemSpinCountMax", Value(30)},
                     {"RankSystemSpinCountMin", Value(20)},
                     {"ANRTimer", Value(7000)},
                     {"FreeCoins", Value(true)},
                     {"AutoDownload", Value(true)}});
    EXPECT_FALSE(settings.isRankSystemEnabled());
    EXPECT_EQ(settings.getRankSystemSpinCountMin(), 20);
    // The ANRTimer key of the table is what this getter returns.
    EXPECT_EQ(settings.getAndroidWatchDogTimer(), 7000);
    EXPECT_TRUE(settings.isFreeCoinsButtonNeeded());

    // Without them: the optional groups keep their values, the plain switches read as off.
    apply(settings, {{"MoreGamesPath", Value("https://more.example")}});
    EXPECT_EQ(settings.getAndroidWatchDogTimer(), 7000);
    EXPECT_EQ(settings.getRankSystemSpinCountMax(), 30);
    // AutoDownload and FreeCoins are both absent from this row but behave differently: the first
    // stays on, the second falls back to off. A table has to repeat FreeCoins in its row to keep
    // it on.
    EXPECT_TRUE(settings.isAutoDownloadEnabled());
    EXPECT_FALSE(settings.isFreeCoinsButtonNeeded());
    EXPECT_EQ(settings.getMoreGamesPath(), "https://more.example");

    // Without a shipped copy the built-in defaults show through: 5000 for the timer, and -1 for
    // the transfers where the shipped table gives 4.
    GameCommonSettings fresh;
    apply(fresh, {{"FreeCoins", Value(true)}});
    EXPECT_EQ(fresh.getAndroidWatchDogTimer(), 5000);
    EXPECT_EQ(fresh.getMaxConcurrentTransfers(), -1);
}

TEST_F(CommonModuleTest, TheFileServerIsOnlyUsedWithAWebAddress) {
    const struct {
        const char* name;
        ValueMap row;
        bool on;
        const char* path;
        size_t errors;
    } cases[] = {
        {"no path", {{"UseFileServer", Value(true)}}, false, "", 1},
        {"empty path", {{"UseFileServer", Value(true)}, {"FileServerPath", Value("")}}, false, "", 1},
        {"local file", {{"UseFileServer", Value(true)}, {"FileServerPath", Value("file:///etc/")}}, false, "", 1},
        {"bare host", {{"UseFileServer", Value(true)}, {"FileServerPath", Value("files.example/")}}, false, "", 1},
        {"https", {{"UseFileServer", Value(true)}, {"FileServerPath", Value("https://files.example/")}}, true,
         "https://files.example/", 0},
        {"HTTP", {{"UseFileServer", Value(true)}, {"FileServerPath", Value("HTTP://files.example/")}}, true,
         "HTTP://files.example/", 0},
        {"off", {{"FileServerPath", Value("https://files.example/")}}, false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from default settings, so that a path or switch accepted in one case
        // cannot leak into the next.
        CommonModule::destroyInstance();
        engine::testing::LogCapture log;
        // A refused file server does not make the load fail: the row itself was found, so the
        // result is true in each case.
        EXPECT_TRUE(apply(CommonModule::getCommonSettings(), c.row));
        EXPECT_EQ(CommonModule::useFileServer(), c.on);
        EXPECT_EQ(CommonModule::getFileServerPath(), c.path);
        EXPECT_EQ(errorLines(log), c.errors);
    }
}

TEST_F(CommonModuleTest, TransferSizeLimitsComeFromTheRowAndStayPositive) {
    GameCommonSettings settings;
    EXPECT_EQ(settings.getMaxResponseBytes(), GameCommonSettings::kDefaultMaxResponseBytes);
    EXPECT_EQ(settings.getMaxDownloadBytes(), GameCommonSettings::kDefaultMaxDownloadBytes);
    apply(settings, {{"MaxResponseBytes", Value(65536)}, {"MaxDownloadBytes", Value(1048576)}});
    EXPECT_EQ(settings.getMaxResponseBytes(), 65536);
    EXPECT_EQ(settings.getMaxDownloadBytes(), 1048576);
    // A limit that would refuse every transfer is not taken.
    apply(settings, {{"MaxResponseBytes", Value(0)}, {"MaxDownloadBytes", Value(-5)}});
    // The refused 0 and -5 leave the last accepted limits in force; they do not bring back the
    // defaults.
    EXPECT_EQ(settings.getMaxResponseBytes(), 65536);
    EXPECT_EQ(settings.getMaxDownloadBytes(), 1048576);
}

TEST_F(CommonModuleTest, DocumentsWithoutARowChangeNothing) {
    GameCommonSettings settings;
    // Both values differ from what an empty row would leave: the timer's default is 5000, and
    // FreeCoins reads as off when its key is missing. Treating a bad document as an empty row
    // would therefore be noticed.
    apply(settings, {{"ANRTimer", Value(9000)}, {"FreeCoins", Value(true)}});
    // In order: no results key, an empty list, results that are not a list, and an entry that is
    // not a map.
    const Value documents[] = {
        Value(ValueMap{}), tableOf({}), Value(ValueMap{{"results", Value("rows")}}), tableOf({Value("not a row")})};
    for (const Value& document : documents) {
        SCOPED_TRACE(document.getDescription());
        EXPECT_FALSE(settings.loadParseLocalConfiguration(writeTable("bad.plist", document)));
        EXPECT_EQ(settings.getAndroidWatchDogTimer(), 9000);
        EXPECT_TRUE(settings.isFreeCoinsButtonNeeded());
    }
    // A missing file is reported by the same false as a document without a row.
    EXPECT_FALSE(settings.loadParseLocalConfiguration(harness.writablePath() + "missing.plist"));

    // A fetched reply without a row is neither cached nor applied nor announced.
    int announced = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::EventListener* listener = dispatcher->addCustomEventListener(
        GameCommonSettings::kLoadedEvent, [&announced](engine::CustomEvent*) { ++announced; });
    // The two reply handlers are called directly, so this part needs no server. The failure
    // arrives as JSON text, the success as a parsed table.
    settings.parseDataRetrievedSuccess("Settings", tableOf({}));
    settings.parseDataRetrievedFailed(R"({"error": "timeout", "tag": "Settings"})");
    dispatcher->removeEventListener(listener);
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(files()->fileExists(GameCommonSettings::getCachedPath("Settings")));
    EXPECT_EQ(settings.getAndroidWatchDogTimer(), 9000);
}

TEST_F(CommonModuleTest, ACachedTableWithoutRowsFallsBackToTheShippedCopy) {
    CommonModule::addSearchPath();
    // This is the place under the writable path where the cached table is kept, so the load meets
    // the empty table before the shipped one.
    writeTable("ModuleCommonFiles/Settings.plist", tableOf({}));
    GameCommonSettings settings;
    settings.loadParseConfiguration("Settings");
    // 4 is the shipped value. An object that had loaded nothing would answer -1, so this shows
    // that the fallback took place.
    EXPECT_EQ(settings.getMaxConcurrentTransfers(), 4);
    EXPECT_TRUE(settings.isAchievementSystemEnabled());
}

TEST_F(CommonModuleTest, TheLevelTimeReloadRegistersTheSheetsOnTheNextFrameWithoutPinningThem) {
    CommonModule::addSearchPath();
    CommonModule::preLoadLevelGraphics();
    // preLoadLevelGraphics returns before the sheets are registered, so code that needs their
    // frames has to wait for the next step.
    EXPECT_FALSE(frames()->hasSpriteFrame("Common_Star.png"));
    harness.step();
    EXPECT_TRUE(frames()->hasSpriteFrame("Common_Star.png"));
    EXPECT_TRUE(frames()->hasSpriteFrame("Common_Arrow.png"));
    // Unlike the frames loaded by initialize, these are held by nothing, so the purge takes them
    // away again.
    engine::Director::getInstance()->purgeCachedData();
    EXPECT_FALSE(frames()->hasSpriteFrame("Common_Star.png"));
}

TEST_F(CommonModuleTest, ImagesWithoutASheetRegisterNothing) {
    // A null texture has to be tolerated: the call simply returns.
    CommonModule::imageLoadedCallback(nullptr);
    const std::string before = frames()->listLoadedSheets();
    // The picture is loaded as a plain image, and the list of sheets must read the same before and
    // after the callback has seen it.
    CommonModule::imageLoadedCallback(engine::TextureCache::getInstance()->addImage("gfx/CommonPopup_skin.png"));
    EXPECT_EQ(frames()->listLoadedSheets(), before);
}

}  // namespace
