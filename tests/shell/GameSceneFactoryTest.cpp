/*
 * Drives the opening of levels from the lobby and from a game scene through the factory's loading
 * chain, stepping frames until the expected scene runs. A request picks a level, shows a loading
 * scene and runs weighted tasks; success ends in a new game scene, while failure or cancelling
 * leads back to the lobby or the previous level. Failure popups are left as a pending action that
 * the next scene runs as it enters, and the recorded events show that order. The later tests check
 * the configuration rules and the external triggers, which start an opening once the player
 * accepts a gift.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../lobby/CatalogueTestSupport.h"
#include "OpeningTestSupport.h"
#include "commonui/ViewManager.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/LogCapture.h"
#include "gamescene/GameScene.h"
#include "level/bundles/BundleManager.h"
#include "level/properties/EmptySpaceAboveAndBelowProperty.h"
#include "level/data/LevelData.h"
#include "level/parser/LevelManager.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/extraflags/MegaExtraFlag.h"
#include "levelassets/LevelAssetsData.h"
#include "level/progress/PlayerProgressManager.h"
#include "lobby/LevelBundleDownloader.h"
#include "rewards/FreeSpinsHandler.h"
#include "support/FreeSpinsFixtures.h"
#include "services/analytics/AnalyticsHandler.h"
#include "shell/GameSceneFactory.h"
#include "shell/LoadingChain.h"
#include "support/HttpTestSupport.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using shelltest::OpeningTest;

// Levels that addGameToFetch puts in the catalogue. The failure popup event ends in the level
// number, so two different levels let a test tell one failure from the other.
constexpr int kLevelToFetch = 9;
constexpr int kOtherLevelToFetch = 10;

// The launched game in its lobby, with its one game scene factory; the custom events the factory
// and the deferred actions post are recorded in order.
class GameSceneFactoryTest : public OpeningTest {
protected:
    // Steps until `done` holds: false after `maxFrames`.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // test after the loop counts a condition that the last allowed step has fulfilled.
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            harness.step();
        }
        return done();
    }

    // The gift configured with `trigger` asked for in the lobby, the way the game asks for it: its
    // posted trigger reaches the scene factory, whose command shows the gift's popup, answered by
    // `button` ("btnFreeSpins" or "btnClose").
    bool offerGift(const std::string& trigger, const std::string& button) {
        // The lobby must be the running scene when this is called, because the popup is both shown
        // on it and looked up in it.
        freespinsfixtures::startGift(freespinsfixtures::giftEntry(trigger), &scenes());
        engine::Node* lobby = engine::Director::getInstance()->getRunningScene();
        FreeSpinsHandler::showFreeSpinsPopup(lobby, [this](bool accepted) { giftAnswers.push_back(accepted); }, false);
        return freespinsfixtures::answerGiftPopup(harness, lobby, button);
    }
    // Gets one entry for each answered popup and is not cleared between offers, so a test that
    // declines and then accepts expects false followed by true.
    std::vector<bool> giftAnswers;

    // Opens the level and waits until its new game scene runs.
    bool open(int level) {
        // Has to come before the request, while the old scene is still the running one. Otherwise
        // the wait below could not tell the old game scene from the new one, above all when the
        // same level is opened again.
        markLeavingScene();
        scenes().createIngameScene(level, false);
        // A game scene alone is not enough: it must lack the leaving tag, and the chain must have
        // stopped, or the next opening would be ignored.
        return stepUntil([this] {
            GameScene* now = runningLevel();
            return now != nullptr && now->getTag() != kLeavingSceneTag && !scenes().getLoadingChain().isRunning();
        });
    }

    // The scene that is about to leave is told apart by a tag, not by its address: it is freed
    // as it leaves, and the next scene may be allocated where it was.
    static constexpr int kLeavingSceneTag = 0x5ce4e;
    static void markLeavingScene() {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            scene->setTag(kLeavingSceneTag);
        }
    }

    // The shipped catalogue plus two downloaded games whose bundle parts the loopback server refuses.
    void addGameToFetch() {
        // The rows are added to a copy of the shipped table, written to the writable path and
        // parsed from there. The shipped levels stay listed beside the new ones, so a test can
        // open level 1 and then ask for level 9.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        ValueMap shipped = files->readValueMap(LevelConfigHandler::kTableFileName);
        ValueVector rows = shipped.at("results").asValueVector();
        for (int level : {kLevelToFetch, kOtherLevelToFetch}) {
            const std::string base = "/l" + std::to_string(level) + "/";
            ValueMap extra{{"bundle_version", Value(4)},
                           {"LevelBundle_HDR", cataloguetest::fileObject(server.url(base + "gfx.zip"))},
                           {"LevelBundle_Common", cataloguetest::fileObject(server.url(base + "common.zip"))},
                           {"sfx_android", cataloguetest::fileObject(server.url(base + "sfx.zip"))}};
            rows.push_back(cataloguetest::row(level, extra));
        }
        const std::string path = harness.writablePath() + "FetchTable.plist";
        ASSERT_TRUE(files->writeValueMap(cataloguetest::table(rows).asValueMap(), path));
        ASSERT_TRUE(LevelConfigHandler::parseLevelConfig(path));
        // Confirms that the chain will really try a download. Were the bundle taken as present,
        // the failure tests would be waiting for an event with no download behind it.
        ASSERT_TRUE(LevelConfigHandler::isLevelBundleDownloadNeeded(kLevelToFetch));
    }

};

// ---- The chain ---------------------------------------------------------------------------------

// The bar's scale: the level already open skips download and selection, a present bundle skips
// the download.
TEST_F(GameSceneFactoryTest, TheChainWeighsWhatTheOpeningNeeds) {
    // Makes level 1 the open one, which is what gives it the lightest chain in the first case.
    ASSERT_TRUE(scenes().getBundleManager().selectLevel(1));
    addGameToFetch();
    // The differences show the cost of each optional task. Selecting a level adds one task of
    // weight 10 (65 to 75), and downloading its bundle adds one of weight 100 (75 to 175).
    const struct {
        int level;
        int weight;
        size_t tasks;
    } cases[] = {{1, 65, 6}, {2, 75, 7}, {kLevelToFetch, 175, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        scenes().createIngameScene(c.level, false);
        EXPECT_EQ(scenes().getLoadingChain().getTotalWeight(), c.weight);
        EXPECT_EQ(scenes().getLoadingChain().getTaskCount(), c.tasks);
        // A chain left running would make the factory ignore the request of the next case.
        scenes().getLoadingChain().abort();
    }
}

TEST_F(GameSceneFactoryTest, FromTheLobbyALevelOpensThroughItsLoadingScene) {
    scenes().createIngameScene(1, false);
    // The loading scene exists as soon as the request returns, but becomes the running scene only
    // with the next frame.
    ASSERT_NE(scenes().getLoadingScene(), nullptr);
    harness.step();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scenes().getLoadingScene());
    ASSERT_TRUE(stepUntil([] { return ViewManager::isGameSceneLoaded(); }));
    EXPECT_EQ(player().currentLevelIndex, 1);
    EXPECT_EQ(player().m_lastLoadedLevelId, 1);
    // Once the game scene is running, the factory no longer holds a pointer to it; it has to be
    // reached through the director.
    EXPECT_EQ(scenes().getGameScene(), nullptr);

    // From the game scene the next level opens the same way.
    auto* first = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    first->getCommandQueue().clear();
    markLeavingScene();
    scenes().createIngameScene(3, false);
    ASSERT_TRUE(stepUntil([] {
        auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
        return scene != nullptr && scene->getTag() != kLeavingSceneTag;
    }));
    EXPECT_EQ(player().currentLevelIndex, 3);
    EXPECT_EQ(player().m_lastLoadedLevelId, 3);
    // Any return to the lobby or failure popup would have been recorded here, so an empty list
    // means that both openings went straight through.
    EXPECT_TRUE(events.empty());
}

// Level 2 spins cascading: each of its tiles is one row high and drops as cascades refill; the
// stacked and mega tiles are on level 4, which spins regularly.
TEST_F(GameSceneFactoryTest, TheSampleLevelsOpenOneAfterAnother) {
    // Level 1 comes again at the end to show that a level can be opened a second time after others
    // have been played.
    for (int level : {1, 2, 3, 4, 1}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(open(level));
        EXPECT_EQ(player().currentLevelIndex, level);
        EXPECT_EQ(player().m_lastLoadedLevelId, level);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(GameSceneFactoryTest, AnotherOpeningWhileOneRunsIsIgnored) {
    scenes().createIngameScene(1, false);
    // Created after the first request, so only messages of the second one are counted.
    engine::testing::LogCapture log;
    scenes().createIngameScene(2, true);
    EXPECT_EQ(log.countContaining("another level is being opened"), 1u);
    // The second request asked for forced free spins on level 2. Neither the flag nor the level
    // may change, or the running chain would finish with settings meant for another opening.
    EXPECT_FALSE(scenes().isForcedFreeSpin());
    EXPECT_EQ(scenes().getLevelToSelect(), 1);
}

// ---- Giving up -----------------------------------------------------------------------------------

TEST_F(GameSceneFactoryTest, AFailedDownloadFromTheLobbyReturnsThereAndLeavesTheFailurePopup) {
    addGameToFetch();
    scenes().createIngameScene(kLevelToFetch, false);
    // The only event awaited is the return to the lobby, which is posted when the download fails.
    ASSERT_TRUE(http_test::pumpUntil(harness, [this] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"OPEN_MAIN_MENU_SCENE"}));
    EXPECT_FALSE(scenes().getLoadingChain().isRunning());
    // The level must not become current before its bundle is there, or the game would point at a
    // level that it cannot show.
    EXPECT_NE(player().currentLevelIndex, kLevelToFetch);
    // The lobby runs it as it enters (next test); the loading scene still showing has no popup layer.
    EXPECT_TRUE(scenes().getBundleManager().hasPendingLobbyAction());
}

// The lobby runs the action left for it once, as it enters.
TEST_F(GameSceneFactoryTest, EachGiveUpFromTheLobbyShowsItsFailureThereOnce) {
    for (int level : {kLevelToFetch, kOtherLevelToFetch}) {
        SCOPED_TRACE(level);
        addGameToFetch();  // the lobby reloads the shipped catalogue each time it returns
        // The list grows over both rounds, so the wait compares with the size at the start of the
        // round. A plain check for a non-empty list would end at once for the second level.
        const size_t before = events.size();
        scenes().createIngameScene(level, false);
        ASSERT_TRUE(http_test::pumpUntil(harness, [this, before] { return events.size() > before; }));
        ASSERT_TRUE(stepUntil([] { return ViewManager::isMainMenuSceneLoaded(); }));
        harness.step();
    }
    // Each round gives two events, the return first and the popup after it, so four in all. An
    // action that ran twice would add an entry, and one left from level 9 would show the wrong
    // number.
    EXPECT_EQ(events, (std::vector<std::string>{"OPEN_MAIN_MENU_SCENE", "OPEN_DOWNLOAD_FAILURE_POPUP:9",
                                                "OPEN_MAIN_MENU_SCENE", "OPEN_DOWNLOAD_FAILURE_POPUP:10"}));
    EXPECT_FALSE(scenes().getBundleManager().hasPendingLobbyAction());
}

// From a game scene the chain loads the previous level instead; the new scene of that level runs
// the deferred action as it enters, so the popup shows there.
TEST_F(GameSceneFactoryTest, AFailedDownloadFromAGameSceneLoadsThePreviousLevelWhichShowsThePopup) {
    // An open level is the precondition for this way back; with none, giving up leads to the
    // lobby.
    ASSERT_TRUE(open(1));
    addGameToFetch();
    markLeavingScene();
    scenes().createIngameScene(kLevelToFetch, false);
    // The level that comes back is the one that was left, so its number proves nothing. The
    // missing tag shows that this is a newly made scene.
    ASSERT_TRUE(http_test::pumpUntil(harness, [this] {
        GameScene* now = runningLevel();
        return now != nullptr && now->getTag() != kLeavingSceneTag && !scenes().getLoadingChain().isRunning();
    }));
    EXPECT_EQ(player().currentLevelIndex, 1);
    // There is no event for the main menu here, as the player never passes through the lobby.
    EXPECT_EQ(events, (std::vector<std::string>{"OPEN_DOWNLOAD_FAILURE_POPUP:9"}));
    EXPECT_FALSE(scenes().getBundleManager().hasPendingLobbyAction());
}

// The close button: from the lobby the way back leads there with no level; from a game scene the
// level played before opens again.
TEST_F(GameSceneFactoryTest, CancellingReturnsToWhereThePlayerCameFrom) {
    scenes().createIngameScene(1, false);
    // One frame makes the loading scene the running one before its button is pressed.
    harness.step();
    scenes().getLoadingScene()->closeButtonPressed(nullptr, engine::ui::Widget::TouchEventType::Ended);
    // The value -1 stands for no level, which is the state the lobby expects.
    EXPECT_EQ(player().currentLevelIndex, -1);
    EXPECT_FALSE(scenes().getLoadingChain().isRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"OPEN_MAIN_MENU_SCENE"}));
    ASSERT_TRUE(stepUntil([] { return ViewManager::isMainMenuSceneLoaded(); }));

    ASSERT_TRUE(open(1));
    // Drops the event of the first cancelling, so the check at the end covers the way back from
    // the game scene alone.
    events.clear();
    scenes().createIngameScene(3, true);
    harness.step();
    scenes().getLoadingScene()->closeButtonPressed(nullptr, engine::ui::Widget::TouchEventType::Ended);
    // Cancelling undoes the whole request: the forced free spins asked for level 3 must not carry
    // over to level 1, which opens again in its place.
    EXPECT_FALSE(scenes().isForcedFreeSpin());
    EXPECT_EQ(scenes().getLevelToSelect(), 1);
    ASSERT_TRUE(stepUntil([this] { return runningLevel() != nullptr && !scenes().getLoadingChain().isRunning(); }));
    EXPECT_EQ(player().currentLevelIndex, 1);
    EXPECT_TRUE(events.empty());
}

// ---- Integrity ------------------------------------------------------------------------------------

TEST_F(GameSceneFactoryTest, TheIntegrityCheckPassesALevelWithoutSpineFilesAndItsOwnFiles) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(scenes().getBundleManager().selectLevel(level));
        // The call answers whether the level was found dirty, so false is the passing result.
        EXPECT_FALSE(scenes().checkAndMarkLevelDirty(level));
    }
}

// ---- Configuration rules --------------------------------------------------------------------------

// Level 1 made to spin cascading, broken one way per case.
TEST_F(GameSceneFactoryTest, ALevelBreakingARuleIsReportedWithItsMessageModesBeforeTiles) {
    BundleManager& bundles = scenes().getBundleManager();
    ASSERT_TRUE(bundles.selectLevel(1));
    const LevelData& level = bundles.getLevelManager().getLevelData(1);
    LevelAssetsData assets = scenes().getCurrentLevelAssetsData();
    // The rules on empty space and on tiles concern cascading spins, so they apply only after this
    // switch. The assets are a local copy, and the factory's own settings keep their mechanic.
    assets.spinSettingsPerType.setSpinMechanic(SpinMechanic::Cascading);

    using Change = std::function<void(LevelData&, LevelAssetsData&)>;
    const Change unknownGrid = [](LevelData&, LevelAssetsData& a) { a.gridLayerCsbData.addData("Mega", "G.csb"); };
    // Only the first mode gets the property, as a single mode that has it is enough to break the
    // rule.
    const Change emptySpace = [](LevelData& l, LevelAssetsData&) {
        l.gameModeNameToGameModeProperties.begin()->second.addProperty(
            std::make_shared<EmptySpaceAboveAndBelowProperty>(true));
    };
    // A mega flag of 2 by 2 on one tile makes it a kind that cascading spins do not support.
    const Change megaTile = [](LevelData& l, LevelAssetsData&) {
        l.tiles.begin()->second.front().extraFlags.megaExtraFlag = std::make_shared<MegaExtraFlag>(2, 2);
    };
    // The second entry names a mode that level 1 does not have; the valid "Default" beside it
    // shows that each name is looked at.
    const Change unknownPop = [](LevelData&, LevelAssetsData& a) {
        a.popAndDropAnimationData = PopAndDropAnimationData({{"Default", AnimationData()}, {"Mega", AnimationData()}});
    };
    struct Case {
        std::string name;
        std::vector<Change> changes;
        std::string message;
    };
    // In the case with two faults the tile is changed first and the mode second, yet the message
    // about the mode is expected. The order of reporting thus comes from the validation and not
    // from the order of the changes.
    const std::vector<Case> cases = {
        {"grid", {unknownGrid}, "Invalid GameModeName in GridLayerData"},
        {"empty space", {emptySpace}, "EmptySpaceAboveAndBelow not supported for cascading spin mechanics"},
        {"tile", {megaTile}, "There is non-supported tile for cascading spin mechanics"},
        {"modes before tiles", {megaTile, emptySpace},
         "EmptySpaceAboveAndBelow not supported for cascading spin mechanics"},
        {"pop and drop", {unknownPop}, "Invalid GameModeName in PopAndDropAnimationData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from fresh copies, so the fault of one case cannot trigger the message
        // of another.
        LevelData brokenLevel = level;
        LevelAssetsData brokenAssets = assets;
        for (const Change& change : c.changes) {
            change(brokenLevel, brokenAssets);
        }
        engine::testing::expectViolation(
            [&] {
                scenes().validateGridLayerCsbConfig(brokenLevel, brokenAssets);
                scenes().validateSpinSettings(brokenLevel, brokenAssets);
                scenes().validatePopAndDropAnimationData(brokenLevel, brokenAssets);
            },
            c.message);
    }
}

// ---- External triggers -----------------------------------------------------------------------------

TEST_F(GameSceneFactoryTest, TheModeNamesOfTheLevelAreLoggedForAnUndefinedTriggerMode) {
    ASSERT_TRUE(scenes().getBundleManager().selectLevel(1));
    // The log may already hold lines from selecting the level, so the checks below count from
    // here.
    const size_t before = javaPart->crashLogLines().size();
    engine::testing::expectViolation([this] { scenes().addExternalTriggerGameModesCrashlyticsLogs("Mega"); },
                                     "External triggered game mode isn't defined");
    const std::vector<std::string> lines = javaPart->crashLogLines();
    // Guards the access to the last two entries, where the undefined name comes first and the list
    // of defined modes after it.
    ASSERT_GE(lines.size(), before + 2);
    EXPECT_EQ(lines[lines.size() - 2], "External triggered game mode isn't defined: Mega");
    EXPECT_EQ(lines.back(), "Defined game modes names: Default; FreeSpins; ");
    // A mode that the level defines adds no line.
    scenes().addExternalTriggerGameModesCrashlyticsLogs("FreeSpins");
    EXPECT_EQ(javaPart->crashLogLines().size(), lines.size());
}

TEST_F(GameSceneFactoryTest, ATriggerNamingAConfiguredLevelIsValid) {
    // This is only the tail of the JSON text. Its last brace closes the object that the LevelIndex
    // part opens, so the two must be joined in that order.
    const std::string trigger = R"("ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct", )"
                                R"("ActionProperties": {"Multiplier": [4]}})";
    EXPECT_TRUE(scenes().validateTriggerJSON(R"({"LevelIndex": 1, )" + trigger));
    const size_t before = javaPart->crashLogLines().size();
    // An unknown level is answered with false and one log line, not with a violation, so the
    // caller can simply drop the trigger.
    EXPECT_FALSE(scenes().validateTriggerJSON(R"({"LevelIndex": 77, )" + trigger));
    ASSERT_EQ(javaPart->crashLogLines().size(), before + 1);
    // A search that may match only at position 0 returns 0 when the line starts with this text;
    // what follows the level number is left open.
    EXPECT_EQ(javaPart->crashLogLines().back().rfind("throwAssertForInvalidValue::Level:77", 0), 0u);
}

// The mode name goes into the text without escaping, so it must not contain quotes or backslashes.
std::string triggerFor(int level, const std::string& gameMode) {
    return R"({"LevelIndex": )" + std::to_string(level) + R"(, "ChangeGameModeTo": ")" + gameMode +
           R"(", "TransitionType": "Direct", "ActionProperties": {"FreeSpinCount": [10]}})";
}

TEST_F(GameSceneFactoryTest, AnAcceptedTriggerOpensItsLevelAndADeclinedOneIsDropped) {
    ASSERT_TRUE(offerGift(triggerFor(1, "FreeSpins"), "btnClose"));
    EXPECT_EQ(giftAnswers, std::vector<bool>{false});
    // Declining clears both the stored trigger and the command that showed the popup, which leaves
    // room for the second offer below.
    EXPECT_FALSE(scenes().getExternalTriggerManager().hasExternalTrigger());
    EXPECT_EQ(scenes().getExternalTriggerCommand(), nullptr);
    EXPECT_FALSE(scenes().getLoadingChain().isRunning());

    ASSERT_TRUE(offerGift(triggerFor(1, "FreeSpins"), "btnFreeSpins"));
    EXPECT_EQ(giftAnswers, (std::vector<bool>{false, true}));
    // The command ends with the answer, while the trigger's level is already chosen for the
    // opening. The trigger itself is checked only after the level runs, when it must have been
    // used up.
    EXPECT_EQ(scenes().getExternalTriggerCommand(), nullptr);
    EXPECT_EQ(scenes().getLevelToSelect(), 1);
    ASSERT_TRUE(stepUntil([this] { return runningLevel() != nullptr && !scenes().getLoadingChain().isRunning(); }));
    EXPECT_FALSE(scenes().getExternalTriggerManager().hasExternalTrigger());
    EXPECT_TRUE(AnalyticsHandler::getInstance()->getPostedErrorEvents().empty());
    // The level opens with the trigger's free-spins mode waiting to start.
    const PendingTriggerTransitionContainer& pending =
        scenes().getGameModeManager().getPendingTriggerTransitionContainer();
    // Stops the test here if nothing is pending, since the next line reads the first waiting
    // transition.
    ASSERT_TRUE(pending.isThereAnyPendingTransitions());
    EXPECT_EQ(pending.getNextTriggerTransition().gameMode->getName(), "FreeSpins");
}

// The level lacks the mode: one warning, the level opens without the trigger, which is gone.
TEST_F(GameSceneFactoryTest, ATriggerToAModeTheLevelLacksIsReportedAndDropped) {
    // The unknown mode does not prevent the offer or its acceptance; the report is looked for once
    // the level has opened.
    ASSERT_TRUE(offerGift(triggerFor(1, "Mega"), "btnFreeSpins"));
    ASSERT_TRUE(stepUntil([this] { return runningLevel() != nullptr && !scenes().getLoadingChain().isRunning(); }));
    const auto& errors = AnalyticsHandler::getInstance()->getPostedErrorEvents();
    ASSERT_EQ(errors.size(), 1u);
    // The whole map is compared, so an additional field fails the test just as a changed message
    // does.
    EXPECT_EQ(errors.front().fields,
              (std::map<std::string, std::string>{{"category", "error"},
                                                  {"severity", "warning"},
                                                  {"message", "Invalide external trigger to Level 1, game mode 'Mega'."}}));
    EXPECT_FALSE(errors.front().sendNow);
    // The player still gets the level, only without the free-spins mode that the gift named.
    EXPECT_EQ(player().currentLevelIndex, 1);
    EXPECT_FALSE(scenes().getExternalTriggerManager().hasExternalTrigger());
}

TEST_F(GameSceneFactoryTest, ATriggerCannotBeOfferedInAGameScene) {
    ASSERT_TRUE(open(1));
    // The factory is called directly, since the gift popup used by the other tests is shown on the
    // lobby.
    engine::testing::expectViolation([this] { scenes().applyExternalTrigger(triggerFor(1, "FreeSpins")); },
                                     "ExternalTrigger via a Free Spin Popop can not happen in the GameScene");
    // The refused trigger must not be stored, or it would take effect at a later opening.
    EXPECT_FALSE(scenes().getExternalTriggerManager().hasExternalTrigger());
}

}  // namespace
