/*
 * Checks one game tile of the lobby at a time: its lock, download button and colours, its unlock
 * animation, its jackpot counter and its way through a bundle download. The fixture supplies a
 * player of star level 3 and a running scene, and tile() creates a tile for a catalogue row and
 * adds it to that scene. Most download steps are imitated by dispatching the downloader's events
 * through finish(), progressOf() and retry(), while the last test fetches a bundle from the
 * loopback server. initializeWith() comes before tile(), because the tile takes its state from the
 * catalogue.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../support/JackpotFixtures.h"
#include "DownloadTestSupport.h"
#include "TileTestSupport.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "lobby/LevelBundleAutodownloader.h"
#include "lobby/tiles/LevelDownloadProgressMeter.h"
#include "lobby/tiles/MainMenuLevelButton.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotSystemHandler.h"
#include "spin/support/BundledSettingsPath.h"

namespace {

using namespace cataloguetest;

// Experience rules with easy numbers: a spin earns as much XP as its bet, and the limit grows by
// 1000 a star, so star 3 has a limit of 4000.
class FlatLimits : public AbstractExperienceManager {
public:
    using AbstractExperienceManager::AbstractExperienceManager;
    double getXpPerSpin(long long betAmount) const override { return static_cast<double>(betAmount); }
    double getXpLimitForStar(int stars) const override { return 1000.0 * (stars + 1); }
};

// Tiles on the catalogue's fixtures and the app's scenes, with a player of star level 3 and the
// bundle parts of level 2 on the loopback server.
class MainMenuLevelButtonTest : public DownloadTest {
protected:
    static constexpr int kStars = 3;

    // The resource paths are added first, then the settings, then the player, which is built on a
    // reference to them. The star level is set before a tile can exist.
    MainMenuLevelButtonTest() {
        tiletest::addAppResources();
        files()->addSearchPath(std::string(SLOT_RESOURCES_DIR) + "sfx/");
        settings = std::make_unique<GameSettingsManager>(std::make_shared<BundledSettingsPath>());
        player = std::make_unique<PlayerProgressManager>(
            *settings, std::make_shared<FlatLimits>(*settings),
            std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()), true);
        player->updatePlayerStarLevel(kStars);
        scene = harness.runScene();
        m_retryListener = dispatcher()->addCustomEventListener(
            MainMenuLevelButton::kRetryPopupEvent, [this](engine::CustomEvent* event) {
                // The user data points to the level number, which is copied out here because the
                // pointer is good only during the dispatch.
                retryRequests.push_back(*static_cast<const int32_t*>(event->getUserData()));
            });
    }
    ~MainMenuLevelButtonTest() override {
        // The listener's lambda holds this fixture, so it must not outlive it. The jackpot handler
        // is a singleton and is destroyed so that no jackpots reach the next test.
        dispatcher()->removeEventListener(m_retryListener);
        JackpotSystemHandler::destroyInstance();
    }

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    // The scene owns the tile and the caller gets a plain pointer. Tests take their tiles off the
    // scene at the end, while the player they were created with is still alive.
    MainMenuLevelButton* tile(int level) {
        MainMenuLevelButton* created = MainMenuLevelButton::create(level, *player);
        EXPECT_NE(created, nullptr);
        if (created != nullptr) {
            scene->addChild(created);
        }
        return created;
    }
    engine::Node* node(const std::string& path, engine::Node* root) { return harness.find(path, root); }
    // A missing node fails the test as well as reading as invisible, so a mistyped path cannot
    // satisfy an EXPECT_FALSE on the result.
    bool visible(const std::string& path, engine::Node* root) {
        engine::Node* found = node(path, root);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr && found->isVisible();
    }
    std::string text(const std::string& path, engine::Node* root) {
        auto* label = harness.findAs<engine::ui::BitmapText>(path, root);
        EXPECT_NE(label, nullptr) << path;
        return label != nullptr ? label->getString() : "";
    }
    // Acts as the downloader reporting its result. The default event is the one for a download the
    // player asked for; the background downloader's event carries the same data. The result lives
    // on the stack, which works because the listeners run inside the dispatch.
    void finish(int level, bool success, const char* event = EventNames::LEVEL_BUNDLE_DOWNLOAD_EVENT) {
        LevelDownloadResult result{level, success};
        dispatcher()->dispatchCustomEvent(event, &result);
    }
    void progressOf(int level, int remaining, int total) {
        LevelBundleDownloader::Progress data{level, remaining, total};
        dispatcher()->dispatchCustomEvent(LevelBundleDownloader::kProgressEvent, &data);
    }
    // The level travels in the pointer value itself and is not pointed to, unlike in the retry
    // popup event. That leaves room for -1, which stands for a dismissed popup.
    static void retry(intptr_t value) {
        dispatcher()->dispatchCustomEvent(EventNames::LEVEL_BUNDLE_RETRY_DOWNLOAD_EVENT,
                                          reinterpret_cast<void*>(value));
    }
    size_t clicks() {
        size_t count = 0;
        for (const auto& call : harness.audio().calls()) {
            // The whole && expression is the condition of the ?:, so a call adds one only if it
            // opens a file whose name contains the click sound's.
            count += call.op == "open" && call.file.find("btn-click") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Declared before the player, which refers to it: members are destroyed in reverse order, so
    // the player goes first.
    std::unique_ptr<GameSettingsManager> settings;
    std::unique_ptr<PlayerProgressManager> player;
    engine::Scene* scene = nullptr;
    std::vector<int32_t> retryRequests;
    TimeZone zone{"UTC0"};

private:
    engine::CustomEventListener* m_retryListener = nullptr;
};

TEST_F(MainMenuLevelButtonTest, TheLockFrameDownloadButtonAndBodyColourFollowTheUnlockAnswer) {
    // Game 3 asks for 9 stars and the player has 3, so it is locked; game 2 has no such condition
    // and lacks only its bundle.
    initializeWith({row(0), bundleRow(2), bundleRow(3, {{"UnlockStars", Value(9)}})});
    MainMenuLevelButton* missing = tile(2);
    EXPECT_FALSE(visible("**/Lock_Frame", missing));
    EXPECT_TRUE(visible("**/Download_Button", missing)) << "unlocked, bundle not on the device";
    EXPECT_EQ(node("**/Sprite_1", missing)->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_GE(missing->getNumberOfRunningActions(), 1u) << "the button timeline plays";

    MainMenuLevelButton* stars = tile(3);
    EXPECT_TRUE(visible("**/Lock_Frame", stars));
    EXPECT_FALSE(visible("**/Download_Button", stars)) << "locked games show no download button";
    // A locked body is tinted grey, while an open one keeps white, which leaves the picture's
    // colours as they are.
    EXPECT_EQ(node("**/Sprite_1", stars)->getColor(), engine::Color3B(117, 117, 117));
    EXPECT_FALSE(visible("**/Unlock_By_Days", stars));
    EXPECT_EQ(text("**/Unlock_At_Level/txtLevelNo", stars), "9");
    EXPECT_EQ(stars->getNumberOfRunningActions(), 0u);
    missing->removeFromParent();
    stars->removeFromParent();
}

TEST_F(MainMenuLevelButtonTest, DayLockedTilesNameTheirDaysAndLoopThePremiumOverlay) {
    // Days that need not be consecutive, so that the count is the only thing that differs between
    // the rows.
    const auto days = [](int count) {
        return ValueMap{{"UnlockDaysIsConsecutive", Value(false)}, {"UnlockDays", Value(count)}};
    };
    // The day of the start counts: a game of one day is open at once.
    initializeWith({row(0), bundleRow(2, days(2)), bundleRow(3, days(3))});
    struct Case {
        int level;
        const char* number;
        const char* word;
    };
    for (const Case& c : {Case{2, "2", "DAYS"}, Case{3, "3", "DAYS"}}) {
        MainMenuLevelButton* game = tile(c.level);
        // Confirms the reason for the lock first, since a tile locked by stars would show the
        // other panel.
        EXPECT_EQ(LevelConfigHandler::getLevelUnlockStatus(c.level, kStars), LevelUnlockStatus::LockedByDays);
        EXPECT_FALSE(visible("**/Unlock_At_Level", game));
        EXPECT_EQ(text("**/Unlock_By_Days/txtDayNo", game), c.number);
        EXPECT_EQ(text("**/Unlock_By_Days/txtDay", game), c.word);
        EXPECT_EQ(node("**/Premium", game)->getChildrenCount(), 1u);
        EXPECT_EQ(game->getNumberOfRunningActions(), 1u) << "the premium overlay's loop";
        game->removeFromParent();
    }
}

TEST_F(MainMenuLevelButtonTest, ADayLockedTileTellsTheDaysStillToGo) {
    initializeWith({row(0), bundleRow(2, {{"UnlockDaysIsConsecutive", Value(false)}, {"UnlockDays", Value(2)}})});
    MainMenuLevelButton* game = tile(2);
    game->unlockLevelButtonAnimation();
    // The animation was added last, so it is the last child.
    engine::Node* animation = game->getChildren().back();
    EXPECT_FALSE(visible("**/Text/type2", animation));
    EXPECT_EQ(text("**/Text/type1/txtDaysToBePlay", animation), "2 DAYS");
    // Of the two days the starting day already counts, which leaves 2 - 1 = 1. It also covers the
    // singular, "DAY" against "DAYS" above.
    EXPECT_EQ(text("**/Text/type1/txtDaysToGo", animation), "1 DAY");
    game->removeFromParent();
}

TEST_F(MainMenuLevelButtonTest, EachJackpotResetLeavesOneCounterWithTheCurrentValue) {
    initializeWith({row(0), bundleRow(2), bundleRow(3)});
    // The counter says "NO_INTERNET" until it counts: the texts are loaded for this test only.
    const struct Texts {
        Texts() {
            LocalizationHandler::setDefaultLanguage("en");
            LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        }
        ~Texts() { LocalizationHandler::reset(); }
    } texts;
    // 1,000,000 to 2,000,000 over 100 minutes, 600 seconds in.
    const ScopedJackpots jackpots({{2, "hundred_minutes.json"}}, 600);
    MainMenuLevelButton* game = tile(2);
    MainMenuLevelButton* plain = tile(3);
    // Each reset makes the tile set up its counter anew. A second round shows that the old counter
    // is replaced, as two would otherwise sit in the holder.
    for (int reset = 0; reset < 2; ++reset) {
        dispatcher()->dispatchCustomEvent(JackpotSystemHandler::kJackpotDataResetEvent);
    }
    engine::Node* holder = node("**/jackpot", game);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getChildren().front()->getTag(), MainMenuLevelButton::kJackpotCounterTag);
    // The count starts from the value now, as plain digits, and rolls on toward the maximum.
    EXPECT_EQ(text("**/BitmapFontLabel_1", holder), "1100000");
    harness.stepSeconds(1.0);
    // 1,000,000 over 6,000 seconds is about 166.67 a second. After 600 seconds the value is
    // 1,100,000, and one second later 1,100,166.67, shown rounded as 1,100,167.
    EXPECT_EQ(text("**/BitmapFontLabel_1", holder), "1,100,167");
    EXPECT_EQ(node("**/jackpot", plain)->getChildrenCount(), 0u) << "no jackpot for that game";
    game->removeFromParent();
    plain->removeFromParent();
}

TEST_F(MainMenuLevelButtonTest, ALockedTileTouchedTwiceQuicklyPlaysOneAnimationAndAgainAfterItsEnd) {
    initializeWith({row(0), bundleRow(3, {{"UnlockStars", Value(9)}})});
    MainMenuLevelButton* stars = tile(3);
    // Children are counted relative to this, as the tile already has its own before an animation
    // is added.
    const size_t before = stars->getChildrenCount();
    stars->unlockLevelButtonAnimation();
    // Comes while the first animation still runs and must do nothing: neither a second click nor a
    // second child.
    stars->unlockLevelButtonAnimation();
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(stars->getChildrenCount(), before + 1);
    EXPECT_EQ(stars->getChildren().back()->getLocalZOrder(), MainMenuLevelButton::kUnlockAnimationZ);
    EXPECT_EQ(text("**/Pop_Up/Text/BitmapFontLabel_3", stars->getChildren().back()), "9");
    // Long enough for the animation to finish, which is what lets the next touch start another.
    harness.step(61);
    EXPECT_FALSE(stars->isUnlockAnimationRunning());
    stars->unlockLevelButtonAnimation();
    EXPECT_EQ(clicks(), 2u);
    // Two more than at the start: a finished animation stays on the tile as a child, and the new
    // one is added beside it.
    EXPECT_EQ(stars->getChildrenCount(), before + 2);
    stars->removeFromParent();
}

TEST_F(MainMenuLevelButtonTest, TheDownloadScriptDimsShowsTheMeterAndEndsWithTheResult) {
    initializeWith({row(0), bundleRow(2)});
    MainMenuLevelButton* game = tile(2);
    // Puts the tile into its downloading state without starting a transfer from the test: body
    // dimmed, meter added, touch off and button hidden. It also adds the listeners that the events
    // below rely on.
    game->setupObserverAndProgressUI();
    EXPECT_EQ(node("LevelButton_0", game)->getColor(), engine::Color3B(49, 49, 49));
    ASSERT_NE(game->getProgressMeter(), nullptr);
    EXPECT_EQ(game->getProgressMeter()->getLocalZOrder(), MainMenuLevelButton::kProgressMeterZ);
    EXPECT_FALSE(game->isTouchEnabled());
    EXPECT_FALSE(visible("**/Download_Button", game));

    // The event goes to every listening tile, so each has to compare the level with its own; game
    // 5's progress must leave this meter at 0.
    progressOf(5, 1, 3);  // another game
    EXPECT_EQ(game->getProgressMeter()->getTargetPercentage(), 0);
    progressOf(2, 2, 3);
    EXPECT_FLOAT_EQ(game->getProgressMeter()->getTargetPercentage(), 200.0f / 3);

    // The player's download fails: the retry popup is asked for, the listeners stay.
    finish(2, false);
    EXPECT_EQ(retryRequests, std::vector<int32_t>{2});
    EXPECT_EQ(game->getProgressMeter(), nullptr);
    EXPECT_TRUE(visible("**/Download_Button", game));
    EXPECT_TRUE(game->isTouchEnabled());
    EXPECT_EQ(node("LevelButton_0", game)->getColor(), engine::Color3B(255, 255, 255));

    retry(-1);
    retry(5);
    EXPECT_EQ(game->getProgressMeter(), nullptr) << "neither the dismissal nor another game downloads";
    // The tile's own level brings the meter back, which proves that the listeners survived the
    // failure.
    retry(2);
    ASSERT_NE(game->getProgressMeter(), nullptr);

    // Success also removes the meter, but here the download button stays hidden and the listeners
    // are dropped, so the retry that follows finds nobody.
    finish(2, true);
    EXPECT_EQ(game->getProgressMeter(), nullptr);
    EXPECT_FALSE(visible("**/Download_Button", game));
    retry(2);
    EXPECT_EQ(game->getProgressMeter(), nullptr) << "the download listeners are gone";
    game->removeFromParent();
}

TEST_F(MainMenuLevelButtonTest, BackgroundDownloadsAreSilentWhenTheyFailAndHideTheButtonWhenTheySucceed) {
    initializeWith({row(0), bundleRow(2)});
    MainMenuLevelButton* game = tile(2);
    // Sent without setupObserverAndProgressUI(): the tile hears background results from its
    // creation on. The data is the same as for a player's download, and only the event name keeps
    // the retry popup away.
    finish(2, false, LevelBundleAutodownloader::kAutoDownloadEvent);
    EXPECT_TRUE(retryRequests.empty());
    EXPECT_TRUE(visible("**/Download_Button", game));
    finish(2, true, LevelBundleAutodownloader::kAutoDownloadEvent);
    EXPECT_FALSE(visible("**/Download_Button", game));
    game->removeFromParent();
}

TEST_F(MainMenuLevelButtonTest, EventsWithoutUserDataAndForeignSendersBreakTheRules) {
    initializeWith({row(0), bundleRow(2)});
    MainMenuLevelButton* game = tile(2);
    game->setupObserverAndProgressUI();
    // Handed to the tile directly: the fixture's own listeners read the same events.
    engine::CustomEvent progress(LevelBundleDownloader::kProgressEvent, nullptr);
    engine::testing::expectViolation([&] { game->onLevelBundleDownloadProgress(&progress); },
                                     "Userdata should not be NULL");
    engine::CustomEvent result(EventNames::LEVEL_BUNDLE_DOWNLOAD_EVENT, nullptr);
    engine::testing::expectViolation([&] { game->onLevelBundleDownload(&result); }, "Userdata should not be NULL");
    engine::testing::expectViolation(
        [game] { game->downloadButtonPressed(game, engine::ui::TouchEventType::Ended); },
        "Sender should only be Button");
    game->removeFromParent();
}

// The player taps the download button; the bundle comes from the loopback server.
TEST_F(MainMenuLevelButtonTest, TappingTheDownloadButtonFetchesTheBundleAndReturnsTheTileToIdle) {
    // No parts of game 2 are on the device yet, so the tile offers its download button.
    initializeWith({row(0), bundleRow(2)});
    MainMenuLevelButton* game = tile(2);
    auto* button = harness.findAs<engine::ui::Button>("**/Download_Button", game);
    ASSERT_NE(button, nullptr);
    // The handler is called directly with the release of a touch, the phase on which it starts the
    // download.
    game->downloadButtonPressed(button, engine::ui::TouchEventType::Ended);
    EXPECT_EQ(clicks(), 1u);
    ASSERT_NE(game->getProgressMeter(), nullptr);
    // The transfer needs time, so events are pumped until the tile drops its meter. A false result
    // means that this did not happen, and the checks below would then be pointless.
    ASSERT_TRUE(pump([game] { return game->getProgressMeter() == nullptr; }));
    // One result and a successful one: the parts of the bundle are reported together, not one by
    // one.
    EXPECT_EQ(bundleEvents, (std::vector<Result>{{2, true}}));
    EXPECT_FALSE(LevelConfigHandler::isLevelBundleDownloadNeeded(2));
    EXPECT_FALSE(visible("**/Download_Button", game));
    EXPECT_TRUE(game->isTouchEnabled());
    EXPECT_TRUE(retryRequests.empty());
    game->removeFromParent();
}

}  // namespace
