/*
 * Checks how counters per level are gathered in the key-value store and sent to analytics. The add
 * calls of PlayerActionsManager change stored values, and logUserActions() walks the level ids,
 * sends what is not zero, resets it and ends the session. RecordingAnalytics turns the calls into
 * lines of text, so that a test can compare content and order at once. The level catalogue and the
 * application version must be loaded before a report, as they decide which levels are visited and
 * which first-run key is used.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "core/SingletonRegistry.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "level/progress/PlayerActionsManager.h"
#include "lobby/LevelConfigHandler.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "social/FacebookHandler.h"

namespace {

using Calls = std::vector<std::string>;

// Every analytics call as one line: "name {key: value}", "name value" or "end session".
class RecordingAnalytics : public PlayerActionsManager::IAnalyticsSink {
public:
    // The map is sorted by key, so the same parameters give the same line whatever order they were
    // added in.
    void postCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters,
                         bool sendNow) override {
        std::string line = name + " {";
        for (const auto& [key, value] : parameters) {
            // A line that still ends in the opening brace has no pair yet, so the separator is
            // left out for the first one.
            line += (line.back() == '{' ? "" : ", ") + key + ": " + value;
        }
        // The suffix marks an event that was not sent at once. Expected lines without it therefore
        // also check that sendNow was true.
        calls.push_back(line + "}" + (sendNow ? "" : " later"));
    }
    void postCustomEvent(const std::string& name, const std::string& value, bool sendNow) override {
        calls.push_back(name + " " + value + (sendNow ? "" : " later"));
    }
    void endGameAnalyticsSession() override { calls.push_back("end session"); }

    Calls calls;
};

engine::testing::HarnessOptions withLevelFolders() {
    engine::testing::HarnessOptions options;
    options.resourceRoot = std::string(SLOT_TEST_FIXTURES_DIR) + "l5/";
    return options;
}

class PlayerActionsTest : public ContractTest {
protected:
    // The members are built before this body runs, so javaPart already holds a recorder when it is
    // installed.
    PlayerActionsTest() : harness(withLevelFolders()) {
        platform::JavaPart::install(javaPart);
        FacebookHandler::forwardAnalyticsAppEvents();
        useVersion("1.0.0");
        // The catalogue holds levels 0 and 2: the walk over its ids covers 0 to 2.
        EXPECT_TRUE(LevelConfigHandler::parseLevelConfig("LevelsConfig.plist"));
    }
    // Runs before the members are destroyed: the singletons go while the recorder is still
    // installed, and the recorder is uninstalled before its last owner here lets go of it.
    ~PlayerActionsTest() override {
        SingletonRegistry::destroyAll();
        platform::JavaPart::install(nullptr);
    }

    // Loads another version file over the current one, which lets a test change the version while
    // the stored counters stay.
    static void useVersion(const std::string& version) {
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile("version-" + version + ".plist");
        ASSERT_EQ(ConfigurationStorageHandler::getValueForKey("APP_VERSION"), version);
    }

    // Runs a report and returns what it sent.
    Calls report() {
        // Cleared first, so the result holds the calls of one report, even when a test asks for
        // several.
        analytics->calls.clear();
        actions.logUserActions();
        return analytics->calls;
    }

    // Declared first so that the harness is in place before the initializer of store asks for the
    // key-value store.
    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart = std::make_shared<platform::RecordingJavaPart>();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    PlayerActionsManager actions{store, analytics};
};

TEST_F(PlayerActionsTest, KeysNameTheCounterAndTheLevel) {
    EXPECT_EQ(PlayerActionsManager::getKey("Spins", 3), "Spins_3");
    EXPECT_EQ(PlayerActionsManager::getFirstRunKey("2.5.0"), "FirstRunNoOfSpins_2.5.0");
    // The count is the highest id plus one, not the number of entries: levels 0 and 2 give 3.
    EXPECT_EQ(LevelConfigHandler::getTotalLevelCount(), 3);
    LevelConfigHandler::destroyInstance();
    EXPECT_EQ(LevelConfigHandler::getTotalLevelCount(), 0) << "no catalogue loaded";
}

TEST_F(PlayerActionsTest, AReportSendsEveryCounterOnceAndZeroesIt) {
    actions.addToUserSpinCount(0);
    actions.addToUserSpinCount(0);
    actions.addToTimeSpentInLevel(12, 0);
    actions.addToBetAmount(300, 0);
    actions.addToBetAmount(200, 0);
    actions.addToWinAmount(1250, 0);
    actions.addToUserSpinCount(2);
    actions.addToTimeSpentInLevel(4, 2);

    // Levels go out in ascending order, and within a level the order is fixed. The two bets, 300
    // and 200, arrive as one sum of 500. Level 1 has no line, and level 2 has none for bets or
    // wins, because nothing was added there.
    EXPECT_EQ(report(), (Calls{"Spins {Level0: 2}", "FirstRunNoOfSpins {Level0: 2}", "TimeSpent {Level0: 12}",
                               "TotalBet {Level0: 500}", "TotalWin {Level0: 1250}", "Spins {Level2: 1}",
                               "FirstRunNoOfSpins {Level2: 1}", "TimeSpent {Level2: 4}", "end session"}));
    // The fallbacks differ from the reset values, so a key that was removed instead of zeroed
    // would fail here. For the first-run flag the fallback true plays the same part.
    EXPECT_EQ(store->getInt("Spins_0", -1), 0);
    EXPECT_EQ(store->getDouble("TimeSpent_0", -1.0), 0.0);
    EXPECT_EQ(store->getString("TotalBet_0", "x"), "");
    EXPECT_EQ(store->getString("TotalWin_0", "x"), "");
    EXPECT_FALSE(store->getBool("FirstRunNoOfSpins_1.0.0", true));

    EXPECT_EQ(report(), (Calls{"end session"})) << "nothing is sent twice";
}

TEST_F(PlayerActionsTest, ALevelWithoutActivitySendsNothingAndKeepsItsKeys) {
    store->setInt("Spins_1", 0);
    store->setString("TotalBet_1", "");
    store->setString("TotalWin_1", "0");
    EXPECT_EQ(report(), (Calls{"end session"}));
    // Zero and empty values are left as they were: "0" is not rewritten to an empty string, and
    // missing keys are not created.
    EXPECT_TRUE(store->hasKey("Spins_1"));
    EXPECT_EQ(store->getString("TotalWin_1"), "0");
    EXPECT_FALSE(store->hasKey("TimeSpent_1"));
    EXPECT_FALSE(store->hasKey("Spins_0"));
}

TEST_F(PlayerActionsTest, StoredSecondsCountWhole) {
    // The fraction is dropped before adding: 2.9 counts as 2, and 2 + 5 gives 7.
    store->setDouble("TimeSpent_0", 2.9);
    actions.addToTimeSpentInLevel(5, 0);
    EXPECT_EQ(store->getDouble("TimeSpent_0"), 7.0);
    store->setDouble("TimeSpent_2", 0.9);
    EXPECT_EQ(report(), (Calls{"TimeSpent {Level0: 7}", "end session"})) << "0.9 seconds count as none";
}

TEST_F(PlayerActionsTest, FirstRunSpinsGoOutOncePerApplicationVersion) {
    actions.addToUserSpinCount(2);
    EXPECT_EQ(report(), (Calls{"Spins {Level2: 1}", "FirstRunNoOfSpins {Level2: 1}", "end session"}));
    // The flag for 1.0.0 went to false with the first report, so this spin counts as an ordinary
    // one only.
    actions.addToUserSpinCount(2);
    EXPECT_EQ(report(), (Calls{"Spins {Level2: 1}", "end session"}));

    // The key contains the version, so the new version starts with a flag of its own.
    useVersion("1.1.0");
    actions.addToUserSpinCount(0);
    EXPECT_EQ(report(), (Calls{"Spins {Level0: 1}", "FirstRunNoOfSpins {Level0: 1}", "end session"}));
    EXPECT_FALSE(store->getBool("FirstRunNoOfSpins_1.1.0", true));
}

TEST_F(PlayerActionsTest, SumsBeyondThirtyTwoBitsStayExact) {
    // Each bet is above 2147483647, the top of a signed 32-bit number, and their sum is above the
    // unsigned top as well. The win stays just under the signed 64-bit limit of about 9.22e18.
    actions.addToBetAmount(3000000000LL, 2);
    actions.addToBetAmount(3000000001LL, 2);
    actions.addToWinAmount(9000000000000000000LL, 2);
    EXPECT_EQ(store->getString("TotalBet_2"), "6000000001");
    EXPECT_EQ(report(),
              (Calls{"TotalBet {Level2: 6000000001}", "TotalWin {Level2: 9000000000000000000}", "end session"}));
}

TEST_F(PlayerActionsTest, ADamagedSumCountsAsZeroAndIsRewritten) {
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it has to be replaced before the test returns.
    engine::setLogSink([&](engine::LogLevel, const std::string& tag, const std::string& message) {
        if (tag == "PlayerActions") {
            lines.push_back(message);
        }
    });
    store->setString("TotalBet_0", "12abc");
    actions.addToBetAmount(5, 0);
    EXPECT_EQ(store->getString("TotalBet_0"), "5");
    store->setString("TotalWin_0", "lots");
    store->setString("TimeSpent_0", "nan");
    EXPECT_EQ(report(), (Calls{"TotalBet {Level0: 5}", "end session"}));
    EXPECT_EQ(store->getString("TotalWin_0", "x"), "") << "dropped so that it is not logged again";
    EXPECT_EQ(store->getDouble("TimeSpent_0", -1.0), 0.0);
    // One line comes from adding to "12abc", the other two from the report, which meets "lots" and
    // "nan".
    EXPECT_EQ(lines.size(), 3u);
    engine::setLogSink({});
}

TEST_F(PlayerActionsTest, TheApplicationsManagerReportsThroughTheAnalyticsEntryPoint) {
    // Built without a store or a sink, it uses the defaults, and the last check shows that its
    // counters land in the same store.
    PlayerActionsManager application;
    application.addToUserSpinCount(0);
    // Drops earlier messages, so that the list below holds only what the report sent.
    javaPart->clear();
    application.logUserActions();
    // Without a GameAnalytics set-up only the Facebook app events go out, to the Java part.
    std::vector<std::string> events;
    for (const auto& message : javaPart->messages()) {
        if (message.method == "postCustomEvent") {
            events.push_back(message.params.asValueMap().at("event_name").asString());
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Spins", "FirstRunNoOfSpins"}));
    EXPECT_EQ(store->getInt("Spins_0", -1), 0);
}

TEST_F(PlayerActionsTest, LoadingTimeGoesOutAsOneValue) {
    // Goes out directly, without waiting for a report, as text with six decimals.
    actions.logLoadingTime(1.5f);
    EXPECT_EQ(analytics->calls, (Calls{"LoadTime 1.500000"}));
}

}  // namespace
