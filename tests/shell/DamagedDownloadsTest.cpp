#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../lobby/CatalogueTestSupport.h"
#include "OpeningTestSupport.h"
#include "commonui/ViewManager.h"
#include "core/EventNames.h"
#include "engine/editor/SceneLoader.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/LogCapture.h"
#include "gamescene/GameScene.h"
#include "level/bundles/BundleManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "lobby/LevelBundleDownloader.h"
#include "shell/GameSceneFactory.h"
#include "shell/LoadingChain.h"
#include "support/HttpTestSupport.h"
#include "support/ShippedLevelBundle.h"
#include "support/ZipWriter.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using shelltest::OpeningTest;

constexpr int kServedLevel = 9;
// Listed too, but the server has none of its parts: its download always fails.
constexpr int kUnservedLevel = 10;

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// The error lines of a capture, one a line, for a failure's message.
std::string errorLines(const engine::testing::LogCapture& log) {
    std::string text;
    for (const auto& line : log.lines()) {
        if (line.level == engine::LogLevel::Error) {
            text += line.message + "\n";
        }
    }
    return text;
}

// The first half of a text: a file cut short by a broken transfer or a full disk.
std::string cut(const std::string& text) { return text.substr(0, text.size() / 2); }

// The launched game in its lobby with a downloadable game 9 whose parts the loopback server
// answers as `serve` set them; the download results are recorded among the events
// ("download 9 ok", "download 9 failed").
class DamagedDownloadsTest : public OpeningTest {
protected:
    void SetUp() override {
        OpeningTest::SetUp();
        server.setScript([table = m_answers](const http_test::RecordedRequest& request) {
            const auto found = table->find(request.path);
            return found != table->end() ? found->second : http_test::reply(404, "missing");
        });
        record(EventNames::LEVEL_BUNDLE_DOWNLOAD_EVENT, [](engine::CustomEvent* event) {
            const auto* result = static_cast<const LevelDownloadResult*>(event->getUserData());
            return "download " + std::to_string(result->levelId) + (result->success ? " ok" : " failed");
        });
        listServedLevel();
    }

    // The shipped catalogue and games 9 and 10, stored as the remote table's copy so that every return
    // to the lobby, which loads the catalogue again, keeps it.
    void listServedLevel() {
        ValueMap shipped = files()->readValueMap(LevelConfigHandler::kTableFileName);
        ValueVector rows = shipped.at("results").asValueVector();
        for (int level : {kServedLevel, kUnservedLevel}) {
            const std::string base = "/l" + std::to_string(level) + "/";
            ValueMap extra{{"bundle_version", Value(4)},
                           {"LevelBundle_HDR", cataloguetest::fileObject(server.url(base + "gfx.zip"))},
                           {"LevelBundle_Common", cataloguetest::fileObject(server.url(base + "common.zip"))},
                           {"sfx_android", cataloguetest::fileObject(server.url(base + "sfx.zip"))}};
            rows.push_back(cataloguetest::row(level, extra));
        }
        files()->createDirectory(harness.writablePath() + LevelConfigHandler::kStoredFolder);
        ASSERT_TRUE(files()->writeValueMap(cataloguetest::table(rows).asValueMap(),
                                           LevelConfigHandler::getStoredTablePath()));
        ASSERT_TRUE(LevelConfigHandler::parseLevelConfig(LevelConfigHandler::getStoredTablePath()));
    }
    void serve(const test_support::BundleParts& parts) {
        for (const auto& [tag, entries] : parts) {
            (*m_answers)["/l" + std::to_string(kServedLevel) + "/" + tag + ".zip"] =
                http_test::reply(200, test_support::zipBytes(entries), "application/zip");
        }
    }
    // No bundle of game 9 on the device.
    void forgetServedLevel() {
        files()->removeDirectory(levelFolder());
        engine::KeyValueStore::getInstance()->remove(LevelBundleDownloader::kBundleVersionKeyPrefix +
                                                     std::to_string(kServedLevel));
    }
    std::string levelFolder() const { return LevelConfigHandler::getLevelPathByIndex(kServedLevel); }
    static int storedVersion() { return LevelBundleDownloader::getStoredBundleVersion(kServedLevel); }

    // Opens the level from the lobby and steps until the game scene runs or the lobby is back and
    // has shown what it was left to show; true when a game scene runs.
    bool openFromLobby(int level) {
        events.clear();
        scenes().createIngameScene(level, false);
        EXPECT_TRUE(http_test::pumpUntil(harness, [this] {
            return !scenes().getLoadingChain().isRunning() &&
                   (runningLevel() != nullptr ||
                    (ViewManager::isMainMenuSceneLoaded() && !scenes().getBundleManager().hasPendingLobbyAction()));
        }));
        harness.step();
        return runningLevel() != nullptr;
    }
    void backToLobby() {
        dispatcher()->dispatchCustomEvent(EventNames::OPEN_MAIN_MENU_SCENE);
        EXPECT_TRUE(http_test::pumpUntil(harness, [] { return ViewManager::isMainMenuSceneLoaded(); }));
        harness.step();
    }

private:
    std::shared_ptr<std::map<std::string, http_test::ScriptedResponse>> m_answers =
        std::make_shared<std::map<std::string, http_test::ScriptedResponse>>();
};

// Game 9 is shipped level 3 (or level 2 with its meters, level 4 with its bonus games) downloaded
// with one file damaged:
// each open fetches it, the check refuses it with the file and the reason, the download fails,
// nothing of it stays and the lobby shows the download-failed popup, twice alike.
TEST_F(DamagedDownloadsTest, ADamagedDownloadFailsEachTimeAndTheLobbyStaysUsable) {
    const struct {
        const char* what;
        int shippedLevel;
        const char* part;
        const char* file;  // in the part; null: the part loses every entry but one
        std::function<std::string(const std::string&)> change;
        std::string refusal;  // in the log line, after the level's folder
    } cases[] = {
        {"level definition cut short", 3, "common", "LevelConfig.json", cut,
         "LevelConfig.json: Levels JSON file contains error."},
        {"level definition with a win line too short", 3, "common", "LevelConfig.json",
         [](std::string text) {
             const std::string lines = "\"Winlines\": { \"Default\": [ [1, 1, 1] ] }";
             return text.replace(text.find(lines), lines.size(), "\"Winlines\": { \"Default\": [ [1, 1] ] }");
         },
         "LevelConfig.json: Win line length should be equal to number of reels"},
        // A text where the reader takes a number: refused like a broken rule, never an abort.
        {"level definition with a text for a number", 3, "common", "LevelConfig.json",
         [](std::string text) { return text.insert(text.find('{') + 1, "\"RewardMultiplier\": \"lots\", "); },
         "LevelConfig.json: JSON: IsNumber()"},
        // A rule the data classes keep for themselves, met while the definition is read.
        {"meter exit point out of range", 2, "common", "LevelConfig.json",
         [](std::string text) {
             const std::string point = "\"ExitPoint\": 50";
             return text.replace(text.find(point), point.size(), "\"ExitPoint\": 150");
         },
         "LevelConfig.json: Exit point must be less then 100"},
        {"assets file cut short", 3, "common", "LevelAssetsConfig.json", cut,
         "LevelAssetsConfig.json: Levels JSON file contains error."},
        {"grid scene cut short", 3, "common", "GridLayer.csb", cut, "GridLayer.csb: the scene cannot be built"},
        {"bonus file cut short", 4, "common", "BonusGame/WheelBonus.json", cut, "BonusGame/WheelBonus.json: "},
        {"no level files", 3, "common", nullptr, nullptr, "LevelConfig.json: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        forgetServedLevel();
        test_support::BundleParts parts = test_support::shippedLevelParts(c.shippedLevel, kServedLevel);
        if (c.file != nullptr) {
            ASSERT_TRUE(test_support::changeEntry(parts, c.part, c.file, c.change));
        } else {
            parts[c.part] = {{"readme.txt", "a valid archive without the level"}};
        }
        serve(parts);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE(attempt);
            engine::testing::LogCapture log;
            EXPECT_FALSE(openFromLobby(kServedLevel));
            EXPECT_EQ(events, (std::vector<std::string>{"download 9 failed", "OPEN_MAIN_MENU_SCENE",
                                                        "OPEN_DOWNLOAD_FAILURE_POPUP:9"}));
            EXPECT_EQ(log.errorsContaining("bundle of level 9 refused: " + levelFolder() + c.refusal), 1u)
                << errorLines(log);
            EXPECT_TRUE(ViewManager::isMainMenuSceneLoaded());
            EXPECT_EQ(storedVersion(), LevelBundleDownloader::kNeverStoredVersion);
            EXPECT_FALSE(files()->directoryExists(levelFolder()));
            EXPECT_TRUE(LevelConfigHandler::isLevelBundleDownloadNeeded(kServedLevel)) << "the tile offers it again";
        }
    }
    EXPECT_EQ(stops, std::vector<std::string>{});
    // The lobby still opens a game.
    EXPECT_TRUE(openFromLobby(1));
    EXPECT_EQ(player().currentLevelIndex, 1);
}

// A bundle that arrived whole and was damaged on the device afterwards (or by an app without the
// check) is read again before it opens: refused, marked for a new fetch, and the next open fetches
// it whole and plays it.
TEST_F(DamagedDownloadsTest, ABundleDamagedAfterItArrivedIsFetchedAgainBeforeItOpens) {
    forgetServedLevel();
    serve(test_support::shippedLevelParts(3, kServedLevel));
    ASSERT_TRUE(openFromLobby(kServedLevel));
    EXPECT_EQ(player().currentLevelIndex, kServedLevel);
    EXPECT_EQ(storedVersion(), 4);
    backToLobby();

    const std::string definition = levelFolder() + "LevelConfig.json";
    ASSERT_TRUE(files()->writeText(definition, cut(files()->readText(definition))));
    engine::testing::LogCapture log;
    EXPECT_FALSE(openFromLobby(kServedLevel));
    EXPECT_EQ(events, (std::vector<std::string>{"OPEN_MAIN_MENU_SCENE", "OPEN_DOWNLOAD_FAILURE_POPUP:9"}));
    EXPECT_EQ(log.errorsContaining("downloaded level 9 refused: " + definition +
                                   ": Levels JSON file contains error."),
              1u);
    EXPECT_TRUE(LevelConfigHandler::isLevelBundleUpdateNeeded(kServedLevel)) << "marked for a new fetch";

    EXPECT_TRUE(openFromLobby(kServedLevel));
    EXPECT_EQ(events.front(), "download 9 ok");
    EXPECT_EQ(player().currentLevelIndex, kServedLevel);
    EXPECT_EQ(storedVersion(), 4);
    EXPECT_EQ(stops, std::vector<std::string>{});
}

// A shipped level whose grid scene is damaged (a broken install): one log line, the lobby back with
// the unsupported-level popup, and another game still opens.
TEST_F(DamagedDownloadsTest, AShippedLevelWithADamagedSceneLeavesTheLobbyUsable) {
    const std::string damaged = harness.writablePath() + "GridLayer.csb";
    ASSERT_TRUE(files()->writeText(damaged, cut(files()->readText(std::string(SLOT_RESOURCES_DIR) +
                                                                  "levels/level3/GridLayer.csb"))));
    scenes().getBundleManager().setSceneNodeCreator([damaged](const std::string& path) {
        const bool level3 = path.find("levels/level3/GridLayer.csb") != std::string::npos;
        return engine::SceneLoader::createNode(level3 ? damaged : path);
    });
    engine::testing::LogCapture log;
    EXPECT_FALSE(openFromLobby(3));
    EXPECT_EQ(events, (std::vector<std::string>{"OPEN_MAIN_MENU_SCENE", "UNSUPPORTED_LEVEL_SELECTED"}));
    EXPECT_EQ(log.errorsContaining("shipped level 3 cannot be opened: its scene GridLayer.csb cannot be built"), 1u);
    EXPECT_TRUE(ViewManager::isMainMenuSceneLoaded());
    EXPECT_TRUE(openFromLobby(1));
    EXPECT_EQ(player().currentLevelIndex, 1);
    EXPECT_EQ(stops, std::vector<std::string>{});
}

// Game 9 is damaged while it plays; a game that then fails to download from its scene cannot lead
// back to game 9 either: the player lands in the lobby, which shows the failure.
TEST_F(DamagedDownloadsTest, AFailedDownloadFromADamagedDownloadedGameLeadsToTheLobby) {
    forgetServedLevel();
    serve(test_support::shippedLevelParts(3, kServedLevel));
    ASSERT_TRUE(openFromLobby(kServedLevel));
    const std::string definition = levelFolder() + "LevelConfig.json";
    ASSERT_TRUE(files()->writeText(definition, cut(files()->readText(definition))));

    engine::testing::LogCapture log;
    EXPECT_FALSE(openFromLobby(kUnservedLevel));
    EXPECT_TRUE(ViewManager::isMainMenuSceneLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"download 10 failed", "OPEN_MAIN_MENU_SCENE",
                                                "OPEN_DOWNLOAD_FAILURE_POPUP:10"}));
    EXPECT_EQ(log.errorsContaining("downloaded level 9 refused: " + definition), 1u);
    EXPECT_TRUE(LevelConfigHandler::isLevelBundleUpdateNeeded(kServedLevel)) << "marked for a new fetch";
    EXPECT_EQ(player().currentLevelIndex, -1);
    EXPECT_TRUE(openFromLobby(1));
    EXPECT_EQ(stops, std::vector<std::string>{});
}

// An open request for a game the catalogue does not list is refused where it arrives, in the
// lobby and in a game scene alike: one log line, the scene stays, nothing loads.
TEST_F(DamagedDownloadsTest, AnOpenRequestForAnUnlistedGameIsRefusedAndTheSceneStays) {
    for (const bool inGame : {false, true}) {
        SCOPED_TRACE(inGame ? "in a game scene" : "in the lobby");
        if (inGame) {
            ASSERT_TRUE(openFromLobby(1));
        }
        engine::Scene* before = engine::Director::getInstance()->getRunningScene();
        before->setTag(0x5ce4e);
        for (int level : {0, -3, 77}) {
            SCOPED_TRACE(level);
            engine::testing::LogCapture log;
            dispatcher()->dispatchCustomEvent(EventNames::OPEN_INGAME_SCENE, &level);
            EXPECT_FALSE(scenes().getLoadingChain().isRunning());
            harness.step(3);
            EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTag(), 0x5ce4e);
            EXPECT_EQ(log.countContaining("level " + std::to_string(level) +
                                          " not opened: the catalogue does not list it"),
                      1u);
        }
    }
    EXPECT_EQ(stops, std::vector<std::string>{});
}

}  // namespace
