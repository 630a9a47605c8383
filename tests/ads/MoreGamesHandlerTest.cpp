/*
 * Checks the list of promoted games shown to the player and what its install and play buttons do.
 * start() caches a configuration and initializes the module, which asks the Java part which games
 * are installed; the list stays empty until that answer comes. The answer then filters and sorts
 * the records, and the indexes used by the tests refer to this sorted list, not to the
 * configuration. Buttons are checked by their traces: analytics events, opened addresses and
 * launch messages. A newer configuration is noted when its event comes and taken over at the next
 * refresh, which starts the query again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AdsTestSupport.h"
#include "ads/InstallationDetection/InstallationDetectionHandler.h"
#include "ads/InstallationDetection/InstallationDetectionManager.h"
#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "support/PromotedGames.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using Manager = InstallationDetectionManager;
using promotedgames::game;

// Keeps the order of the records, so comparing its result also checks the sorting.
std::vector<std::string> packagesOf(const ValueVector& games) {
    std::vector<std::string> packages;
    for (const Value& record : games) {
        packages.push_back(record.asValueMap().at(Manager::kGameUrlSchemeKey).asString());
    }
    return packages;
}

// The more-games list over a configuration of the test's own, started as the launch starts it.
class MoreGamesHandlerTest : public adstest::AdsTest {
protected:
    static MoreGamesHandler* handler() { return MoreGamesHandler::getInstance(); }
    // The cache has to be written before initialize(), which reads it.
    static void start(const ValueVector& games, bool show = true) {
        promotedgames::cacheConfiguration(games, show);
        InstallationDetectionHandler::initialize();
    }
    static void post(const char* event) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    }
    // The parameters of each analytics custom event of that name, as the other services get them.
    std::vector<ValueMap> eventParams(const std::string& name) const {
        std::vector<ValueMap> found;
        for (const auto& message : sent("postCustomEvent")) {
            const ValueMap& event = message.params.asValueMap();
            if (event.count("eventName") != 0 && event.at("eventName").asString() == name) {
                // An event without parameters is kept as an empty map, so the size of the result
                // is still the number of events posted.
                found.push_back(event.count("eventParams") != 0 ? event.at("eventParams").asValueMap() : ValueMap());
            }
        }
        return found;
    }
    std::vector<std::string> launched() const {
        std::vector<std::string> packages;
        for (const auto& message : sent("launchApp")) {
            // A non-fatal check, so a wrong receiver is reported and the packages are still
            // collected.
            EXPECT_EQ(message.receiver, InstallationDetectionHandler::kJavaReceiver);
            packages.push_back(message.params.asValueMap().at("packageName").asString());
        }
        return packages;
    }
};

TEST_F(MoreGamesHandlerTest, UnlistedGamesAndTheRunningGameNeverAppearAndTheNotInstalledComeFirst) {
    // The numbers decide the order, highest first, within the two groups. com.hidden drops out by
    // its own flag and com.self as the running game; of the rest com.five, com.three and com.one
    // are not installed and come first, and com.nine comes last although its 9 is the highest.
    const ValueVector games{game("com.one", 1),
                            game("com.nine", 9),
                            game("com.five", 5),
                            game("com.hidden", 7, "icon.png", "banner.png", {{Manager::kMoreGameKey, Value(false)}}),
                            game("com.three", 3),
                            game("com.self", 8)};
    start(games);
    EXPECT_TRUE(handler()->getMoreGamesData().empty()) << "nothing before the Java part answers";
    // Index 0 has no game behind it yet, so it answers false.
    EXPECT_FALSE(handler()->isGameInstalled(0));

    ValueMap status;
    // com.self is reported as installed too, so it is the kIsCurrentGame mark that keeps it out
    // and not a missing installation. The other games have no such mark.
    for (const std::string& package : packagesOf(games)) {
        status[package] = Value(ValueMap{{"kIsInstalled", Value(package == "com.nine" || package == "com.self")}});
    }
    status["com.self"].asValueMap()["kIsCurrentGame"] = Value(true);
    javaAnswers("checkAllGamesInstalledStatus", Value(status));

    EXPECT_EQ(packagesOf(handler()->getMoreGamesData()),
              (std::vector<std::string>{"com.five", "com.three", "com.one", "com.nine"}));
    const std::vector<bool> installed{false, false, false, true};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(handler()->isGameInstalled(index), installed[static_cast<size_t>(index)]) << index;
    }
    EXPECT_TRUE(handler()->isGameInstalled("com.nine"));
    EXPECT_FALSE(handler()->isGameInstalled("com.five"));
    // Installed according to the answer, but a game that is not in the list counts as not
    // installed.
    EXPECT_FALSE(handler()->isGameInstalled("com.self"));
    // The answer is also written into the record itself, so code that has just the record can read
    // it.
    EXPECT_TRUE(handler()->getMoreGamesData()[3].asValueMap().at(MoreGamesHandler::kIsGameInstalledKey).asBool());
}

TEST_F(MoreGamesHandlerTest, AGameMissingFromTheAnswerCountsAsNotInstalled) {
    // com.asked has the higher number, but it is installed and so moves behind com.missing, for
    // which the answer has no entry.
    start({game("com.asked", 2), game("com.missing", 1)});
    javaAnswers("checkAllGamesInstalledStatus",
                Value(ValueMap{{"com.asked", Value(ValueMap{{"kIsInstalled", Value(true)}})}}));
    EXPECT_EQ(packagesOf(handler()->getMoreGamesData()), (std::vector<std::string>{"com.missing", "com.asked"}));
}

TEST_F(MoreGamesHandlerTest, PicturesAndBannerTimesComeFromTheRecordWithDefaultsAndRefusals) {
    // The numbers 3, 2 and 1 keep the games in this order, so indexes 0 to 2 are com.a, com.b and
    // com.c. com.a has everything; com.b has empty picture names; com.c has an icon path that
    // climbs out of the output folder and an absolute banner path.
    start({game("com.a", 3, "a.png", "a_banner.png", {{Manager::kGameBannerTimeoutKey, Value(2.5)}}),
           game("com.b", 2, "", ""), game("com.c", 1, "../../escape.png", "/etc/banner.png")});
    promotedgames::answerInstalled(InstallationDetectionHandler::getGamesData(), {});
    const std::string out = InstallationDetectionHandler::getOutputResourcePath();
    // A refused path gives the same empty answer as a missing one, and so do the indexes 3 and -1
    // outside the list. Without a time of its own a banner gets the default of 5 seconds.
    const struct {
        int index;
        std::string icon;
        std::string banner;
        float timeout;
    } cases[] = {{0, out + "a.png", out + "a_banner.png", 2.5f},
                 {1, "", "", 5.0f},
                 {2, "", "", 5.0f},
                 {3, "", "", 5.0f},
                 {-1, "", "", 5.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(handler()->getImagePathForIndex(c.index), c.icon) << c.index;
        EXPECT_EQ(handler()->getBannerImagePathForIndex(c.index), c.banner) << c.index;
        EXPECT_FLOAT_EQ(handler()->getBannerTimeoutForIndex(c.index), c.timeout) << c.index;
    }
    EXPECT_FLOAT_EQ(handler()->getDefaultBannerTimeout(), 5.0f);
    EXPECT_EQ(handler()->getDefaultBannerImagePath(), "gfx/HDR/MoreGames_banner.png");
    // Catches a default path that no longer matches a shipped picture.
    EXPECT_TRUE(engine::FileUtils::getInstance()->fileExists(handler()->getDefaultBannerImagePath()));
}

TEST_F(MoreGamesHandlerTest, InstallPostsTheGamesNameWithItsIndexAndOpensTheStorePage) {
    start({game("com.a", 3), game("com.b", 2), game("com.c", 1)});
    promotedgames::answerInstalled(InstallationDetectionHandler::getGamesData(), {});
    // Index 2 is com.c, the game with the lowest number.
    handler()->performInstallAction(2);
    const std::vector<ValueMap> events = eventParams("MoreGames_Install");
    ASSERT_EQ(events.size(), 1u);
    // The package is part of the parameter's name and the index is its value, sent as a string.
    EXPECT_EQ(events[0], (ValueMap{{"Game com.c", Value("2")}}));
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"market://details?id=com.c"});
}

TEST_F(MoreGamesHandlerTest, PlayPostsItsEventAndAsksTheJavaPartToLaunchThePackage) {
    start({game("com.a", 3), game("com.b", 2)});
    // With both games installed they form one group, sorted by number, so index 1 is com.b.
    promotedgames::answerInstalled(InstallationDetectionHandler::getGamesData(), {"com.a", "com.b"});
    handler()->performPlayAction(1);
    const std::vector<ValueMap> events = eventParams("MoreGames_Play");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (ValueMap{{"Game com.b", Value("1")}}));
    EXPECT_EQ(launched(), std::vector<std::string>{"com.b"});
}

TEST_F(MoreGamesHandlerTest, AStorePageOfARefusedKindOrAPackageThatIsNotANameIsNotOpened) {
    // Three refusals in one list: index 0 has a store address of a kind that is not opened, index
    // 1 a package with a character no package name may have, index 2 an empty package.
    start({game("com.a", 3, "i.png", "b.png", {{Manager::kGameStoreUrlKey, Value("javascript:alert(1)")}}),
           game("com.b;reboot", 2), game("", 1)});
    promotedgames::answerInstalled(InstallationDetectionHandler::getGamesData(), {});
    handler()->performInstallAction(0);
    handler()->performPlayAction(1);
    handler()->performPlayAction(2);
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_TRUE(launched().empty());
    // One line for each of the two play calls; the install call logs a different one.
    EXPECT_EQ(countLogLines("no package name to launch"), 2u);
    EXPECT_EQ(countLogLines("refused kind"), 1u);
}

TEST_F(MoreGamesHandlerTest, AnIndexPastTheEndAnswersFalseAndDoesNothingWithOneLineEach) {
    start({game("com.a", 1)});
    promotedgames::answerInstalled(InstallationDetectionHandler::getGamesData(), {"com.a"});
    // Two questions and two actions, with indexes both below zero and past the end of a list of
    // one, make the four log lines expected at the end.
    EXPECT_FALSE(handler()->isGameInstalled(1));
    EXPECT_FALSE(handler()->isGameInstalled(-1));
    handler()->performInstallAction(1);
    handler()->performPlayAction(5);
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_TRUE(launched().empty());
    // The index is checked before the event is posted, so a wrong one leaves no trace in the
    // analytics.
    EXPECT_TRUE(eventParams("MoreGames_Install").empty());
    EXPECT_EQ(countLogLines("is not in the list"), 4u);
}

TEST_F(MoreGamesHandlerTest, AFreshConfigurationIsTakenAtTheNextRefreshAndTheListWaitsForItsAnswer) {
    start({game("com.old", 1)});
    promotedgames::answerInstalled(InstallationDetectionHandler::getGamesData(), {});
    handler()->checkAndRefreshData();
    // The one query is the one from the start.
    EXPECT_EQ(sent("checkAllGamesInstalled").size(), 1u) << "nothing new: no refresh";

    promotedgames::cacheConfiguration({game("com.new", 2), game("com.newer", 3)});
    // Takes the place of a finished download: the manager reads the new file, and the event that
    // follows tells the list about it.
    InstallationDetectionHandler::getManager()->updateData(InstallationDetectionHandler::getOutputResourcePath() +
                                                           "Config-android.plist");
    post(Manager::kConfigurationUpdatedEvent);
    // The event alone does not change the list, so it does not shift under a player who is looking
    // at it.
    EXPECT_EQ(packagesOf(handler()->getMoreGamesData()), std::vector<std::string>{"com.old"}) << "until the refresh";

    // Both ways to a refresh are tried. The lobby round uses up the event posted above; the
    // foreground round needs a new event first, since without one there would be nothing to
    // refresh.
    for (const char* refresh : {"lobby", MoreGamesHandler::kForegroundEvent}) {
        if (std::string(refresh) == "lobby") {
            handler()->checkAndRefreshData();
        } else {
            post(Manager::kConfigurationUpdatedEvent);
            post(refresh);
        }
        // The old list is dropped when the query is sent, so between the refresh and the answer
        // there are no games and index 0 answers false.
        EXPECT_TRUE(handler()->getMoreGamesData().empty()) << refresh;
        EXPECT_FALSE(handler()->isGameInstalled(0)) << refresh;
        promotedgames::answerInstalled(InstallationDetectionHandler::getGamesData(), {});
        EXPECT_EQ(packagesOf(handler()->getMoreGamesData()), (std::vector<std::string>{"com.newer", "com.new"}))
            << refresh;
    }
    // One query at the start and one for each of the two refreshes.
    EXPECT_EQ(sent("checkAllGamesInstalled").size(), 3u);
}

TEST_F(MoreGamesHandlerTest, WithTheFeatureOffTheListIsReadyAtOnceWithoutAQuery) {
    start({game("com.a", 1)}, false);
    EXPECT_FALSE(handler()->isMoreGamesFeatureEnabled());
    EXPECT_TRUE(handler()->getMoreGamesData().empty());
    // With no query sent there is no answer to wait for, so the empty list is final and not a list
    // still loading.
    EXPECT_TRUE(sent("checkAllGamesInstalled").empty());
}

TEST_F(MoreGamesHandlerTest, ShutdownFreesTheListAndAnAnswerAfterItReachesNobody) {
    start({game("com.a", 1)});
    // The list goes before the module that serves it. The answer that follows must neither reach
    // the freed list nor create a new one.
    MoreGamesHandler::destroyInstance();
    promotedgames::answerInstalled(InstallationDetectionHandler::getGamesData(), {});
    EXPECT_FALSE(MoreGamesHandler::hasInstance());
    InstallationDetectionHandler::destroyInstance();
    EXPECT_FALSE(InstallationDetectionHandler::hasInstance());
    // Both events are posted after the shutdown to show that no listener is left that would bring
    // the list back.
    post(Manager::kConfigurationUpdatedEvent);
    post(MoreGamesHandler::kForegroundEvent);
    EXPECT_FALSE(MoreGamesHandler::hasInstance());
}

}  // namespace
