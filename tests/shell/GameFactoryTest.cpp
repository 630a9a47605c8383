/*
 * Launches the game on a test harness, moves it on frame by frame and checks what the factory does
 * from its construction to its destruction: the first messages to the Java part, the start-up
 * chain, the shared textures, the lobby, level opening and the removal of its listeners. The tests
 * judge by traces: messages held by javaPart, the director's running and pending scenes, the
 * key-value store and the modules' own getters. Whatever the construction reads has to be in place
 * before launch(), and a scene that was asked for shows as pending first and as running one step
 * later. Several tests clear the recorder right before the action they judge, so that start-up
 * messages are not counted with it.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../support/AdFill.h"
#include "LaunchTestSupport.h"
#include "ads/SubscriptionManager.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/ViewManager.h"
#include "core/EventNames.h"
#include "core/IEngineDelegate.h"
#include "core/ModuleNames.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "platform/GameReceiver.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/LogCapture.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture.h"
#include "level/settings/GameSettingsJsonPathProvider.h"
#include "level/experience/LinearExperienceManager.h"
#include "level/experience/NonlinearExperienceManager.h"
#include "platform/DesktopJavaPart.h"
#include "shell/GameLogoNode.h"
#include "shell/LoadingChain.h"
#include "shell/LoadingSceneWithNativeUI.h"
#include "shell/PopUpTask.h"
#include "shell/startup/InitializeAnalytics.h"
#include "shell/startup/PreloadGameCommonAssets.h"
#include "store/CurrencyHandler/LowCurrencyHandler.h"

namespace {

using shelltest::LaunchTest;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }
// A replacement scene waits here until the next harness.step() makes it the running one. Tests
// look here right after an event and at runningScene() a frame later; mixing the two up would
// compare against the old scene.
engine::Scene* pendingScene() { return engine::Director::getInstance()->getPendingScene(); }

// A popup task that only records that it was started and never ends by itself.
class StartedTask : public PopUpTask {
public:
    // Keeps a reference to the test's own counter. The popup queue shares ownership of the task,
    // so the counter must stay alive for as long as the queue can still start it.
    explicit StartedTask(int& starts) : m_starts(starts) {}
    // Counts the start and reports no completion, so a task behind this one stays waiting and the
    // queue still has something to drop when a new lobby is built.
    void process() override { ++m_starts; }

private:
    int& m_starts;
};

class GameFactoryTest : public LaunchTest {
protected:
    // Runs the whole start-up chain and the switch to the lobby. A failed ASSERT_TRUE in here
    // leaves only this helper, not the calling test, which then goes on without a lobby and fails
    // at its own checks too.
    void launchToLobby() {
        launch();
        harness.step(kFramesToLobby);
        ASSERT_TRUE(ViewManager::isMainMenuSceneLoaded());
    }
    std::vector<std::string> crashLinesSince(size_t first) const {
        const std::vector<std::string> lines = javaPart->crashLogLines();
        return {lines.begin() + static_cast<long>(std::min(first, lines.size())), lines.end()};
    }
};

// ---- Construction ------------------------------------------------------------------------------

TEST_F(GameFactoryTest, ConstructionGreetsTheJavaPartThenRegistersTheAnswerBeforeAskingForIt) {
    // Each entry pairs a message to the game receiver with the number of selectors registered at
    // that moment, which turns the order of registering and asking into something that can be
    // compared.
    std::vector<std::string> greetings;
    javaPart->setOnMessage([&](const platform::RecordingJavaPart::Message& message) {
        if (message.receiver == ModuleNames::GAME) {
            greetings.push_back(message.method + ":" + std::to_string(NDKHelper::getSelectorCount()));
        }
    });
    const size_t selectorsBefore = NDKHelper::getSelectorCount();
    launch();
    // The callback holds greetings by reference, so it is taken off before that vector goes out of
    // scope.
    javaPart->setOnMessage(nullptr);

    // The launch itself registers the routes' selector before the factory exists.
    ASSERT_GE(greetings.size(), 2u);
    // Takes the count after the colon of the first greeting as the base for the second. With
    // "removeSplashScreen:1" the next entry has to be "getGameLoadStartTime:2": exactly one
    // selector was added between the two messages, so the answer already had a receiver when the
    // question went out.
    const size_t atGreeting = std::stoul(greetings[0].substr(greetings[0].find(':') + 1));
    EXPECT_EQ(greetings[0], "removeSplashScreen:" + std::to_string(atGreeting));
    EXPECT_EQ(greetings[1], "getGameLoadStartTime:" + std::to_string(atGreeting + 1));
    EXPECT_GE(atGreeting, selectorsBefore);
}

TEST_F(GameFactoryTest, ConstructionSetsTheCancelableKeyInitialisesTheStoreAndRunsTheUpdatesOnce) {
    launch();
    // Read from the loaded settings instead of being fixed here, so the test holds for either
    // value and checks only that the key follows the setting, spelled "True" or "False".
    const bool isCancelable =
        factory().getGameSettingsManager().getGameplaySettingsData().delayBeforeWinAnimations.isCancelable;
    EXPECT_EQ(javaPart->customKeyValues("IsDelayBeforeWinAnimationsCancelable"),
              (std::vector<std::string>{isCancelable ? "True" : "False"}));
    EXPECT_TRUE(ConfigurationStorageHandler::getInstance()->isInitialized());
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getString("GAME_LAST_UPDATED_VERSION"), "1.0.0");
    // 25 tasks of weight 3 give 75, three of weight 5 give 15 and the ads task adds 7: 75 + 15 + 7
    // = 97. A task added, removed or given another weight changes these numbers and the table of
    // the frame-by-frame test below.
    EXPECT_EQ(factory().getLoadingChain()->getTotalWeight(), 97);
    EXPECT_EQ(factory().getLoadingChain()->getTaskCount(), 29u);
}

TEST_F(GameFactoryTest, TheDesktopAnswerGivesTheLoadStartTimeAndAnAnswerWithoutANumberKeepsIt) {
    // This Java part really answers, by handing its JSON to the native entry point. It is
    // installed before launch() because the question is asked during construction; installed
    // later, it would not hear it.
    auto desktop = std::make_shared<platform::DesktopJavaPart>(
        [](const std::string& json) { Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(json.c_str()); });
    desktop->game().setGameLoadStartTime(1700000000123);
    platform::JavaPart::install(desktop);
    launch();
    EXPECT_EQ(factory().getGameLoadStartTime(), 0.0);
    harness.step();  // answers reach the main thread at the start of a frame

    EXPECT_DOUBLE_EQ(factory().getGameLoadStartTime(), 1700000000123.0);
    // Three answers without a usable number: the key is absent, the key holds text, and the value
    // is no map at all. After each of them the time already known has to stand.
    for (const engine::Value& answer : {engine::Value(engine::ValueMap{{"other", engine::Value(5)}}),
                                        engine::Value(engine::ValueMap{{"gameLoadStartTime", engine::Value("soon")}}),
                                        engine::Value()}) {
        // With two arguments this is the handler of the Java part's answer; without arguments the
        // same name reads the stored time.
        factory().getGameLoadStartTime(nullptr, answer);
        EXPECT_DOUBLE_EQ(factory().getGameLoadStartTime(), 1700000000123.0);
    }
    // Puts the fixture's recorder back, so that messages sent from here on reach it again and not
    // the desktop part.
    platform::JavaPart::install(javaPart);
}

// ---- Start-up chain ----------------------------------------------------------------------------

// One task a frame in the table's order: task k's module starts in frame k and its weight shows
// in frame k + 1; the last report is 100 in frame 30, with the lobby, running in frame 31.
TEST_F(GameFactoryTest, TheStartUpTasksRunOneAFrameInOrderWithTheirWeights) {
    using Seen = std::function<bool()>;
    // Builds a check for one table's request, found among the values recorded under the
    // "ParseServiceContext" key. The table name is captured by value because the returned function
    // outlives this call, and with it the parameter.
    const auto parseRequest = [this](const std::string& table) {
        return [this, table] {
            const auto values = javaPart->customKeyValues("ParseServiceContext");
            return std::find(values.begin(), values.end(), "Get Request" + table) != values.end();
        };
    };
    // One row per task in running order. A row's check has to fail before its frame and hold right
    // after it, so it must look at something that no earlier task brings about. Rows with nullptr
    // are still covered by their weight, through the percentage shown a frame later.
    const struct Task {
        const char* name;
        int weight;
        Seen started;  // empty: the module's start leaves nothing to see here
    } tasks[] = {
        {"LoadLocalizationFile", 3, [] { return LocalizationHandler::hasLocalizedValue("Close_button"); }},
        {"InitializeParser", 3, [] { return ParseHandler::getInstance()->isInitialized(); }},
        {"InitializeInstallationDetection", 3,
         [this] { return calledJava("com/modules/installationdetection/ModuleInstallationDetection"); }},
        {"PreloadGameCommonAssets", 3, nullptr},
        {"InitializeCommonModule", 5, [this] { return calledJava("com/modules/common/ModuleCommon"); }},
        {"InitializeAnalytics", 3, [this] { return !javaPart->messagesNamed("initializeAnalytics").empty(); }},
        {"InitializePurchaseShop", 3, [this] { return calledJava("com/modules/inapppurchase/InAppPurchaseHandler"); }},
        {"InitializeLocalNotification", 3,
         [this] { return calledJava("com/modules/localnotification/ModuleLocalNotification"); }},
        {"InitializeLevelConfiguration", 5, [] { return !LevelConfigHandler::getResolution().empty(); }},
        {"InitializeSounds", 5,
         [this] {
             const auto ops = harness.audio().ops();
             return std::find(ops.begin(), ops.end(), "preload") != ops.end();
         }},
        {"InitializeAds", 7, [this] { return calledJava("com/modules/ads/ModuleAds"); }},
        {"InitializeXPlatformShare", 3, [this] { return calledJava("com/modules/xplatformshare/ModuleXPlatformShare"); }},
        {"InitializeFacebook", 3, [this] { return calledJava("com/modules/facebook/ModuleFacebook"); }},
        {"InitializeRate", 3, [] { return RateModule::hasInstance(); }},
        {"InitializePlacement", 3, [] { return PlacementHandler::getEngineDelegate() != nullptr; }},
        {"InitializeConsecutiveXDayBonus", 3, parseRequest(ConsecutiveXDayBonusHandler::kParseClassName)},
        {"InitializeDuziZeviGame", 3, nullptr},
        {"InitializeBonusGame", 3, [] { return BonusGameHandler::getInstance()->isInitialized(); }},
        {"InitializeVersionUpdate", 3, [] { return VersionUpdateModule::isForceUpdateEnabled(); }},
        {"InitializeBonusGameWheelSpin", 3, [] { return BonusGameWheelSpinHandler::getEngineDelegate() != nullptr; }},
        {"InitializeJackpotSystem", 3, nullptr},
        {"InitializeAchievements", 3, [] { return AchievementsHandler::isInitialized(); }},
        {"InitializeFreeSpins", 3,
         [this] { return FreeSpinsHandler::getInstance()->getDelegate() == &factory().getGameSceneFactory(); }},
        {"InitializeLeaderboard", 3, [] { return LeaderboardHandler::isInitialized(); }},
        {"InitializeSpecialOffer", 3, [] { return SpecialOfferHandler::getInstance()->getEngineDelegate() != nullptr; }},
        {"InitializeBRGame", 3, [] { return BRGameHandler::isInitialized(); }},
        {"InitializeModule2xWin", 3, [] { return Module2xWinHandler::getInstance() != nullptr; }},
        {"InitializeTapATile", 3, parseRequest(TapATileHandler::kClassName)},
        {"InitializeGameSettingsParse", 3, parseRequest("GameSettings")},
    };
    ASSERT_EQ(std::size(tasks), 29u);

    launch();
    // No frame has run yet, so the loading scene is still pending. The pointer stays usable up to
    // frame 30, because the lobby does not replace this scene before frame 31.
    auto* loading = dynamic_cast<LoadingSceneWithEngineUI*>(pendingScene());
    ASSERT_NE(loading, nullptr);
    // Weight of the tasks finished before the current frame, raised only after the caption check.
    // The division drops the fraction: frame 1 shows 0%, frame 2 shows 3 * 100 / 97 = 3%, and
    // frame 6, after 3 + 3 + 3 + 3 + 5 = 17, shows 17%.
    int doneWeight = 0;
    for (int k = 1; k <= 29; ++k) {
        const Task& task = tasks[k - 1];
        SCOPED_TRACE(task.name);
        if (task.started) {
            EXPECT_FALSE(task.started()) << "before frame " << k;
        }
        harness.step();
        if (task.started) {
            EXPECT_TRUE(task.started()) << "in frame " << k;
        }
        // The frame reports the task before, whose weight the chain counts now.
        EXPECT_EQ(caption(loading), "LOADING... " + std::to_string(doneWeight * 100 / 97) + "%");
        doneWeight += task.weight;
    }
    EXPECT_EQ(doneWeight, 97);
    EXPECT_EQ(factory().getListenerCount(), 0u);  // nothing answered while loading

    // No task is left for this frame: it reports 97 * 100 / 97 = 100 and completes the chain. Only
    // now does the factory listen, which is why the count goes from 0 to 36 here, and the lobby is
    // created as the pending scene while the loading scene still runs.
    harness.step();  // frame 30
    EXPECT_EQ(caption(loading), "LOADING... 100%");
    EXPECT_EQ(factory().getListenerCount(), 36u);
    EXPECT_TRUE(factory().getLeaderboardManager().isInForeground());
    auto* lobby = dynamic_cast<MainMenuScene*>(pendingScene());
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->isAppLaunch());
    EXPECT_EQ(runningScene(), loading);

    harness.step();  // frame 31
    EXPECT_TRUE(ViewManager::isMainMenuSceneLoaded());
    // After the switch the factory must no longer hand out the loading scene, which has been
    // replaced.
    EXPECT_EQ(factory().getLoadingScene(), nullptr);
}

TEST_F(GameFactoryTest, StartUpModulesGetTheirArguments) {
    launchToLobby();
    EXPECT_EQ(LocalizationHandler::getDefaultLanguage(), "en");
    const std::vector<std::string>& headers = ParseHandler::getInstance()->getHeaders();
    EXPECT_NE(std::find(headers.begin(), headers.end(), "X-Parse-Application-Id: dummy-parse-app-id-release"),
              headers.end());
    EXPECT_NE(std::find(headers.begin(), headers.end(), "X-Parse-REST-API-Key: dummy-parse-rest-api-key-release"),
              headers.end());
    EXPECT_EQ(ParseHandler::getInstance()->getBaseUrl(), "");
    EXPECT_EQ(LevelConfigHandler::getResolution(), "HDR");
    // The resolution becomes a folder of its own inside the level's graphics path, so a wrong
    // resolution would send every level graphic to another folder.
    EXPECT_EQ(LevelConfigHandler::getLocalLevelGfxPathByIndex(1), "levels/level1/gfx/HDR/");
    // Every game of the catalogue with a jackpot file runs its jackpot (the sample level 2 does).
    const std::map<int, std::string> jackpotFiles = LevelConfigHandler::getLevelsJackpotJsonMap();
    // Makes sure that the loop below has at least one entry to check; over an empty map it would
    // pass without testing anything.
    EXPECT_EQ(jackpotFiles.count(2), 1u);
    for (const auto& [level, path] : jackpotFiles) {
        EXPECT_TRUE(JackpotSystemHandler::isJackpotConfigured(level)) << path;
    }
    EXPECT_EQ(LeaderboardHandler::getCurrentPlayerId(), CommonModuleUtils::getDeviceUniqueIdentifier());
    // The first launch of a version counts from 1, and this launch is counted after the rules read it.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt(RateModule::kSessionCountKey), 2);
    // Each module got a wallet of its own over the factory's player.
    ASSERT_NE(AdsHandler::getInstance()->getEngineDelegate(), nullptr);
    EXPECT_EQ(AdsHandler::getInstance()->getEngineDelegate()->getCurrentCredits(),
              factory().getPlayerProgressManager().getCurrentCredits());
    // Compares addresses: two modules that shared one wallet object would give the same pointer
    // here.
    EXPECT_NE(AdsHandler::getInstance()->getEngineDelegate(), PlacementHandler::getEngineDelegate());
    EXPECT_NE(PurchaseShopHandler::getInstance()->getEngineDelegate(), nullptr);
    EXPECT_NE(FacebookHandler::getEngineDelegate(), nullptr);
}

TEST_F(GameFactoryTest, AfterTheSocialStartUpBusinessEventsReachTheJavaPartAsAppEventsUntilShutDown) {
    launchToLobby();
    javaPart->clear();
    // The event named "purchase" is expected at the social module's receiver as "logPurchase",
    // exactly once and with its amount of 2 still readable as an integer.
    AnalyticsHandler::Params params{{"event_name", engine::Value("purchase")}, {"amount", engine::Value(2)}};
    AnalyticsHandler::postBusinessEvent(params, true);
    const auto sent = javaPart->messagesNamed("logPurchase");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].receiver, FacebookHandler::kJavaReceiver);
    EXPECT_EQ(sent[0].params.asValueMap().at("amount").asInt(), 2);

    // Ends the modules while the factory still exists. The login question asked after that is
    // static, so it works without an instance and has to answer false.
    destroyStartedModules();
    EXPECT_FALSE(FacebookHandler::hasInstance());
    EXPECT_FALSE(SubscriptionManager::hasInstance());
    EXPECT_FALSE(FacebookHandler::isLoggedIn());
}

TEST_F(GameFactoryTest, TheLowCurrencyPopupCreditsThisLaunchsPlayerUntilTheModulesShutDown) {
    launchToLobby();
    const long long gems = factory().getPlayerProgressManager().getCurrentGems();
    // Closing the shop with 5 gems has to raise the player's gems by exactly 5, which shows that
    // the popup handler works on this launch's player and not on a copy of it.
    LowCurrencyHandler::onShopClosed(Currency::GEMS, 5, {});
    EXPECT_EQ(factory().getPlayerProgressManager().getCurrentGems(), gems + 5);
    destroyStartedModules();
    // Checked before the next call, since that call makes a handler again and would hide one that
    // had survived the shutdown.
    EXPECT_FALSE(LowCurrencyHandler::hasInstance());
    // A handler made after the shutdown has no delegate: it reaches no earlier launch's player.
    LowCurrencyHandler::onShopClosed(Currency::GEMS, 5, {});
    EXPECT_EQ(factory().getPlayerProgressManager().getCurrentGems(), gems + 5);
}

// The backend address is empty in the shipped configuration: every table request fails at once
// and each module keeps its shipped copy, without a transfer that would read "classes/..." as a host.
TEST_F(GameFactoryTest, WithoutABackendAddressTheModulesKeepTheirShippedTablesAndTheChainCompletes) {
    launchToLobby();
    // A request still waiting for a transfer would count here. Zero pending, together with a
    // reached lobby, shows that the failing requests do not hold up the chain.
    EXPECT_EQ(CHttpManager::getInstance()->getPendingCount(), 0u);
    EXPECT_GT(LevelConfigHandler::getTotalLevelCount(), 0);
    EXPECT_TRUE(FreeSpinsHandler::getInstance()->getDelegate() != nullptr);
}

TEST_F(GameFactoryTest, TheConfigurationValuesNeverReachTheLog) {
    // Starts capturing before the launch, so that the lines written while the configuration is
    // read and handed to the modules are included.
    engine::testing::LogCapture log;
    launchToLobby();
    const engine::ValueMap configuration =
        engine::FileUtils::getInstance()->readValueMap(std::string(SLOT_RESOURCES_DIR) + "Configurations.plist");
    // An unreadable file gives an empty map, and the loop below would then pass without having
    // searched for a single value.
    ASSERT_FALSE(configuration.empty());
    for (const auto& [key, value] : configuration) {
        const std::string text = value.asString();
        // A search limited to position 0 is a test for the prefix: "dummy-x" matches, "x-dummy-"
        // does not. Values without the prefix are not looked for. A failure names the key, so the
        // message does not itself print the value.
        if (text.rfind("dummy-", 0) == 0) {
            EXPECT_EQ(log.countContaining(text), 0u) << key;
        }
    }
}

// ---- Experience manager ------------------------------------------------------------------------

TEST_F(GameFactoryTest, TheProgressionMechanicChoosesOneExperienceManagerSharedByPlayerLobbyAndLevels) {
    const std::string bundled =
        engine::FileUtils::getInstance()->readText(std::string(SLOT_RESOURCES_DIR) + "data/GameSettings.json");
    const std::string mechanic = "\"ProgressionMechanic\": \"Nonlinear\"";
    // Has to hold before the replacement: if the text were not found, find() would return npos and
    // replace() would throw std::out_of_range instead of giving a readable failure.
    ASSERT_NE(bundled.find(mechanic), std::string::npos);
    std::string linear = bundled;
    linear.replace(linear.find(mechanic), mechanic.size(), "\"ProgressionMechanic\": \"Linear\"");
    // Writes the changed settings where a downloaded copy is expected, and does so before
    // launch(), because the factory chooses its experience manager while it is being constructed.
    engine::FileUtils::getInstance()->writeText(GameSettingsJsonPathProvider::getDownloadedGameSettingsJsonPath(),
                                                linear);

    launch();
    const std::shared_ptr<AbstractExperienceManager> experience = factory().getExperienceManager();
    EXPECT_NE(dynamic_cast<LinearExperienceManager*>(experience.get()), nullptr);
    EXPECT_EQ(factory().getGameSceneFactory().getExperienceManager(), experience);
    // The local pointer is part of both counts, so it cancels out. A higher count after the lobby
    // has loaded means that further owners now share this same manager instead of having made one
    // of their own.
    const long useBeforeLobby = experience.use_count();
    harness.step(kFramesToLobby);
    ASSERT_TRUE(ViewManager::isMainMenuSceneLoaded());
    EXPECT_GT(experience.use_count(), useBeforeLobby);
}

TEST_F(GameFactoryTest, TheShippedNonlinearMechanicGivesTheNonlinearManager) {
    launch();
    EXPECT_NE(dynamic_cast<NonlinearExperienceManager*>(factory().getExperienceManager().get()), nullptr);
    EXPECT_EQ(factory().getGameSceneFactory().getExperienceManager(), factory().getExperienceManager());
}

// ---- Shared textures ---------------------------------------------------------------------------

TEST(PreloadGameCommonAssetsNames, TheSheetIsTheTexturesFileNameWithoutFoldersOrExtension) {
    // The last row has its only dot in a folder name. Folders must be cut off before the extension
    // is looked for; otherwise "a.b/NoExtension" would be cut at the wrong dot.
    const struct {
        const char* texture;
        const char* sheet;
    } cases[] = {{"fonts/Foo.png", "Foo.plist"}, {"HUD.png", "HUD.plist"},
                 {"/abs/path/levelButtonGfx/Level1ButtonGraphics.png", "Level1ButtonGraphics.plist"},
                 {"a.b/NoExtension", "NoExtension.plist"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PreloadGameCommonAssets::sheetNameFor(c.texture), c.sheet) << c.texture;
    }
}

TEST_F(GameFactoryTest, SharedTexturesAreRequestedTogetherAndKeptWithTheirFramesThroughAPurge) {
    const std::vector<std::string>& names = PreloadGameCommonAssets::getTextureNames();
    // The size, both ends and one place in the middle pin the list, so a changed, added or moved
    // texture shows up here.
    ASSERT_EQ(names.size(), 18u);
    EXPECT_EQ(names.front(), "BebasNeue_WhiteBlack_font_128.png");
    EXPECT_EQ(names[8], "HUD.png");
    EXPECT_EQ(names.back(), "levelButtonGfx/Level4ButtonGraphics.png");

    launch();
    // The preload is the fourth task and only asks for the textures in its frame. They are absent
    // from the cache until the next step, and until then nothing is recorded as kept either.
    harness.step(4);  // frame 4 asks for the textures
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    EXPECT_EQ(textures->getTexture("HUD.png"), nullptr);
    EXPECT_TRUE(PreloadGameCommonAssets::getKeptAssets().empty());
    harness.step();  // they arrive; the chain goes on with the common module
    EXPECT_TRUE(calledJava("com/modules/common/ModuleCommon"));
    engine::Texture* hud = textures->getTexture("HUD.png");
    ASSERT_NE(hud, nullptr);

    // Every frame of the sheet stays, and so does the texture, when nothing else holds them.
    const engine::ValueMap sheet = engine::FileUtils::getInstance()->readValueMap("HUD.plist");
    // Checked first because at() throws when the sheet has no "frames" entry. The check for an
    // empty map after it keeps the loop over the frames from passing with nothing to look at.
    ASSERT_NE(sheet.find("frames"), sheet.end());
    const engine::ValueMap& frames = sheet.at("frames").asValueMap();
    ASSERT_FALSE(frames.empty());
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    textures->removeUnusedTextures();
    // Compared with the pointer from before the purge: the cache has to return the same texture,
    // not merely some texture of that name.
    EXPECT_EQ(textures->getTexture("HUD.png"), hud);
    for (const auto& [frameName, frame] : frames) {
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frameName)) << frameName;
    }
}

// ---- Analytics at start-up ---------------------------------------------------------------------

TEST_F(GameFactoryTest, TheFirstStartOfAVersionAndOfTheGameAreToldApart) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // The two flags act separately: the version's flag chooses between the "FirstEver" event and
    // the plain one, and the game's flag alone decides whether the resolution is reported. A new
    // version of a game that was played before is the combination not listed.
    const struct {
        bool versionFirst;
        bool gameFirst;
        std::vector<std::string> events;
    } cases[] = {
        {true, true, {"GameStartCrossPlatformFirstEver", "DebugResolution:HDR"}},
        {false, true, {"GameStartCrossPlatform", "DebugResolution:HDR"}},
        {false, false, {"GameStartCrossPlatform"}},
    };
    PlayerProgressManager* player = nullptr;
    launch();
    player = &factory().getPlayerProgressManager();
    // Lets the chain's own analytics task run first. Its messages are cleared in the loop, so each
    // case sees just what its own task sends.
    harness.step(kFramesToLobby);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.events.front());
        store->setBool("VersionFirstSessionEver_1.0.0", c.versionFirst);
        store->setBool("GameFirstSessionEver", c.gameFirst);
        javaPart->clear();
        // A separate task over the same player, run by hand outside the chain. It finishes within
        // process(), so no frame has to pass before its events are read.
        InitializeAnalytics task(*player, 3);
        task.process();
        EXPECT_EQ(customEvents(), c.events);
        EXPECT_TRUE(task.isTaskComplete());
    }
    // With no stored value the question has to be answered with yes, because a fresh install has
    // never written this key.
    store->remove("VersionFirstSessionEver_1.0.0");
    EXPECT_TRUE(InitializeAnalytics::isVersionFirstSessionEver());
    EXPECT_EQ(InitializeAnalytics::versionFirstSessionKey(), "VersionFirstSessionEver_1.0.0");
}

// ---- The lobby ---------------------------------------------------------------------------------

TEST_F(GameFactoryTest, TheLobbyEmptiesThePopupQueueAndSendsThePlayersTagsFirst) {
    launchToLobby();
    int starts = 0;
    // Two tasks are needed. The first may start as soon as it is added and then never ends, so the
    // second is sure to be waiting when the lobby is created.
    factory().getPopUpQue().addTask(std::make_shared<StartedTask>(starts));
    factory().getPopUpQue().addTask(std::make_shared<StartedTask>(starts));
    // Taken after both were added, since the first may have started already. Only starts after
    // this point would mean that a dropped link was shown.
    const int startsBefore = starts;
    javaPart->clear();

    factory().createMainMenuScene(false);

    EXPECT_EQ(factory().getPopUpQue().getTaskCount(), 0u);
    harness.step(3);
    EXPECT_EQ(starts, startsBefore);  // the waiting link never shows on the new lobby
    const auto tags = javaPart->messagesNamed("_sendTags");
    // One message carries all the player's tags, and the amounts in it are text, hence the
    // comparison with std::to_string().
    ASSERT_EQ(tags.size(), 1u);
    const PlayerProgressManager& player = factory().getPlayerProgressManager();
    EXPECT_EQ(tags[0].params.asValueMap().at("PLAYER_COINS").asString(), std::to_string(player.getCurrentCredits()));
    EXPECT_EQ(tags[0].params.asValueMap().at("PLAYER_GEMS").asString(), std::to_string(player.getCurrentGems()));
    EXPECT_EQ(tags[0].params.asValueMap().at("PLAYER_STARS").asString(), std::to_string(player.getCurrentStars()));
    ASSERT_FALSE(javaPart->crashLogLines().empty());
    EXPECT_EQ(javaPart->crashLogLines().front(), "Creating main menu scene");
    EXPECT_TRUE(ViewManager::isMainMenuSceneLoaded());
}

TEST_F(GameFactoryTest, TheWayBackThroughTheNativeLoadingSceneRebuildsTheLobbyOnceItHasEntered) {
    launchToLobby();
    // Held, so the new lobby cannot be built at the freed first one's address.
    const engine::RefPtr<engine::Scene> firstLobby(runningScene());
    int starts = 0;
    factory().getPopUpQue().addTask(std::make_shared<StartedTask>(starts));
    factory().getPopUpQue().addTask(std::make_shared<StartedTask>(starts));
    const int postsBefore = factory().getLeaderboardManager().getPostCount();
    // Reported before the recorder is cleared, so whatever the report itself sends is not counted
    // among the messages checked below.
    adfill::reportBanner("admob", engine::Size(320, 50));
    javaPart->clear();

    dispatcher()->dispatchCustomEvent(EventNames::OPEN_LOADING_SCENE_FOR_MAIN_MENU);

    EXPECT_EQ(javaPart->crashLogLines(), (std::vector<std::string>{"Creating loading scene for main menu scene"}));
    EXPECT_EQ(factory().getPopUpQue().getTaskCount(), 0u);
    auto* loading = dynamic_cast<LoadingSceneWithNativeUI*>(pendingScene());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(javaPart->messagesNamed("hideBannerAd").size(), 1u);
    // The event alone posts nothing. The post belongs to the loading scene's load step, which
    // cannot run before that scene has entered.
    EXPECT_EQ(factory().getLeaderboardManager().getPostCount(), postsBefore);
    // The scene enters and runs its load step in the frame of the switch (its scheduled step
    // comes after the switch): post, refresh, purge, then the lobby.
    harness.step();
    EXPECT_EQ(runningScene(), loading);
    EXPECT_EQ(countOf(methodsTo(ModuleNames::COMMON_MODULE), "showLoadingUI"), 1u);
    EXPECT_EQ(factory().getLeaderboardManager().getPostCount(), postsBefore + 1);
    // One step has done two things: the loading scene became the running one, and its load step
    // already put the new lobby behind it as pending.
    auto* lobby = dynamic_cast<MainMenuScene*>(pendingScene());
    ASSERT_NE(lobby, nullptr);
    EXPECT_NE(lobby, firstLobby.get());
    EXPECT_FALSE(lobby->isAppLaunch());
    EXPECT_EQ(countOf(methodsTo(ModuleNames::COMMON_MODULE), "removeLoadingUI"), 0u);
    harness.step();
    EXPECT_EQ(runningScene(), lobby);
    // The native loading display goes away only once the new lobby runs, so it covers the gap
    // between the scenes. Removing it a frame earlier would uncover the loading scene.
    EXPECT_EQ(countOf(methodsTo(ModuleNames::COMMON_MODULE), "removeLoadingUI"), 1u);
    EXPECT_EQ(countOf(javaPart->crashLogLines(), "Creating main menu scene"), 1u);
}

TEST_F(GameFactoryTest, OpenMainMenuPostsRefreshesAndShowsTheLobbyDirectly) {
    launchToLobby();
    // Held, so the new lobby cannot be built at the freed first one's address.
    const engine::RefPtr<engine::Scene> firstLobby(runningScene());
    const int postsBefore = factory().getLeaderboardManager().getPostCount();
    javaPart->clear();

    dispatcher()->dispatchCustomEvent(EventNames::OPEN_MAIN_MENU_SCENE);

    // Unlike the way through the loading scene, the post is made within the dispatch, so it is
    // counted without a step in between.
    EXPECT_EQ(factory().getLeaderboardManager().getPostCount(), postsBefore + 1);
    auto* lobby = dynamic_cast<MainMenuScene*>(pendingScene());
    ASSERT_NE(lobby, nullptr);
    EXPECT_NE(lobby, firstLobby.get());
    EXPECT_FALSE(lobby->isAppLaunch());
    EXPECT_EQ(javaPart->messagesNamed("showLoadingUI").size(), 0u);
    harness.step();
    EXPECT_EQ(runningScene(), lobby);
}

// ---- Opening a level ---------------------------------------------------------------------------

TEST_F(GameFactoryTest, BothOpenEventsOpenTheLevelWithoutForcedFreeSpinsAndTellAFirstSessionApart) {
    launchToLobby();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const struct {
        const char* event;
        bool versionFirstSession;
        const char* display;
    } cases[] = {{"OPEN_INGAME_SCENE", true, "DisplayLevelFirstEver"},
                 {"LEVEL_CONFIG_OPEN_INGAME_SCENE", true, "DisplayLevelFirstEver"},
                 {"OPEN_INGAME_SCENE", false, "DisplayLevel"},
                 {"LEVEL_CONFIG_OPEN_INGAME_SCENE", false, "DisplayLevel"}};
    // No frame passes between the cases, so the crash line, the forced free-spin flag and the
    // display event all have to be set within the dispatch itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.display);
        store->setBool(InitializeAnalytics::versionFirstSessionKey(), c.versionFirstSession);
        javaPart->clear();
        int level = 2;
        dispatcher()->dispatchCustomEvent(c.event, &level);
        EXPECT_EQ(javaPart->crashLogLines(), (std::vector<std::string>{"createIngameScene::Level:2,isForcedFreeSpin:0"}));
        EXPECT_FALSE(factory().getGameSceneFactory().isForcedFreeSpin());
        EXPECT_EQ(customEvents(), (std::vector<std::string>{c.display}));
    }
    // The key is read after the opening started, so a change made by it counts.
    store->remove(InitializeAnalytics::versionFirstSessionKey());
}

// The free-spins module asks the factory's game scene factory whether a trigger names a game.
TEST_F(GameFactoryTest, AFreeSpinTriggerIsValidWhenItNamesAConfiguredGame) {
    launchToLobby();
    IFreeSpinDelegate* judge = FreeSpinsHandler::getInstance()->getDelegate();
    ASSERT_NE(judge, nullptr);
    // Level 1 is configured and leaves no crash line, while level 99 is well formed but names no
    // game. Text that cannot be parsed ends up as level -1 and is turned down in the same way,
    // with its own line and without an exception.
    const struct {
        const char* trigger;
        bool valid;
        const char* crashLine;
    } cases[] = {
        {R"({"LevelIndex": 1, "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct", "ActionProperties": {}})",
         true, nullptr},
        {R"({"LevelIndex": 99, "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct", "ActionProperties": {}})",
         false, "throwAssertForInvalidValue::Level:99,isEmpty:0"},
        {"not json", false, "throwAssertForInvalidValue::Level:-1,isEmpty:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        javaPart->clear();
        EXPECT_EQ(judge->validateTriggerJSON(c.trigger), c.valid);
        EXPECT_EQ(javaPart->crashLogLines(),
                  c.crashLine == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.crashLine});
    }
}

// ---- Scenes that cannot be built ---------------------------------------------------------------

TEST_F(GameFactoryTest, WithoutAFirstLoadingSceneTheFactoryStillReachesTheLobby) {
    // This test builds the factory itself instead of calling launch(), so the resolution has to be
    // set by hand beforehand.
    ResolutionSelector::setResolution();
    auto lonely = std::make_unique<GameFactory>(nullptr);
    EXPECT_EQ(countOf(javaPart->crashLogLines(), "Start-up loading runs without a loading scene"), 1u);
    harness.step(kFramesToLobby);
    EXPECT_TRUE(ViewManager::isMainMenuSceneLoaded());
    // Replaces the lobby with an empty scene, and the step completes the switch, so the lobby is
    // gone before the factory that created it is destroyed.
    harness.runScene(engine::Scene::create());
    harness.step();
    lonely.reset();
}

// A logo that cannot be loaded leaves no native loading scene: the way back goes straight on
// with its steps to the new lobby.
TEST_F(GameFactoryTest, WithoutANativeLoadingSceneTheWayBackGoesStraightToTheLobby) {
    launchToLobby();
    const engine::RefPtr<engine::Scene> firstLobby(runningScene());
    const int postsBefore = factory().getLeaderboardManager().getPostCount();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string broken = harness.writablePath() + "broken/";
    files->createDirectory(broken);
    // A file with the logo's name but unreadable content, in a folder put at the front of the
    // search paths, is found before the shipped one. This is done after the launch, so the
    // start-up still has its proper logo.
    ASSERT_TRUE(files->writeText(broken + GameLogoNode::kSceneFile, "not a scene"));
    files->addSearchPath(broken, true);
    javaPart->clear();

    dispatcher()->dispatchCustomEvent(EventNames::OPEN_LOADING_SCENE_FOR_MAIN_MENU);

    const std::vector<std::string> lines = javaPart->crashLogLines();
    const std::vector<std::string> expected = {"Creating loading scene for main menu scene",
                                               "Loading scene for main menu scene could not be created",
                                               "Creating main menu scene"};
    // Keeps just the three expected lines in the order they were written, so lines that the failed
    // load itself may write do not disturb the comparison.
    std::vector<std::string> flow;
    for (const std::string& line : lines) {
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) {
            flow.push_back(line);
        }
    }
    EXPECT_EQ(flow, expected);
    // With no loading scene to wait for, the post and the new lobby both follow within the
    // dispatch, without a single step.
    EXPECT_EQ(factory().getLeaderboardManager().getPostCount(), postsBefore + 1);
    auto* lobby = dynamic_cast<MainMenuScene*>(pendingScene());
    ASSERT_NE(lobby, nullptr);
    EXPECT_NE(lobby, firstLobby.get());
    EXPECT_EQ(javaPart->messagesNamed("showLoadingUI").size(), 0u);
}

// ---- Destruction -------------------------------------------------------------------------------

TEST_F(GameFactoryTest, DestructionRemovesExactlyItsOwnListeners) {
    launchToLobby();
    // A foreign listener on a name that the factory listens to as well. If the factory removed
    // listeners by name instead of its own ones, this one would go too and heard would stay 0.
    int heard = 0;
    engine::CustomEventListener* other =
        dispatcher()->addCustomEventListener(EventNames::OPEN_MAIN_MENU_SCENE, [&](engine::CustomEvent*) { ++heard; });
    harness.runScene(engine::Scene::create());
    harness.step();
    app.reset();

    // Passed with every event, since the two level events carry a pointer to the level number; a
    // handler left behind would find a valid value and act on it.
    int level = 1;
    for (const char* name : {"OPEN_INGAME_SCENE", "LEVEL_CONFIG_OPEN_INGAME_SCENE", "OPEN_MAIN_MENU_SCENE",
                             "OPEN_LOADING_SCENE_FOR_MAIN_MENU", "APP_COMES_FOREGROUND", "APP_COMES_BACKGROUND"}) {
        dispatcher()->dispatchCustomEvent(name, &level);  // reaches nothing of the factory (ASan)
    }
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(ViewManager::isMainMenuSceneLoaded());
    EXPECT_EQ(pendingScene(), nullptr);
    // The listener's lambda refers to the local counter, so it has to leave the dispatcher before
    // the test returns.
    dispatcher()->removeEventListener(other);
}

}  // namespace
