/*
 * Exercises the free-spin gift from start of the app to answer, with real handler code between a
 * fake delegate and a fake shell. A test writes a gift table to the cache and starts the handler
 * on it; a request then posts the trigger, the shell listener hands gift data back, the popup is
 * answered by a button, and both callbacks write to one journal. Limits, the install time and the
 * first-run flag outlive the handler in stored values and the harness clock, so destroying and
 * initializing the handler stands for a new run of the app. Cases therefore reset what an earlier
 * case left before they start.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/AnalyticsMessages.h"
#include "RewardsTestSupport.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "commonui/CommonModule.h"
#include "rewards/FreeSpinsHandler.h"
#include "rewards/IFreeSpinDelegate.h"
#include "services/config/ParseHandler.h"
#include "../support/FreeSpinsFixtures.h"

namespace {

using freespinsfixtures::giftEntry;

// The posted event must carry this text unchanged, as the tests compare it character for
// character. Its count of 10 and level index of 1 are the values the shell listener hands back.
constexpr const char* kTrigger =
    R"({"LevelIndex": 1, "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct", "ActionProperties": {"FreeSpinCount": 10}})";

// Counts the triggers it is asked about and accepts each.
class AcceptingDelegate : public IFreeSpinDelegate {
public:
    // Accepting everything keeps validation from being the cause of a refusal, so the limits and
    // the table decide alone. The recorded texts show whether the delegate was consulted at all
    // and with which table's trigger.
    bool validateTriggerJSON(const std::string& triggerJson) override {
        asked.push_back(triggerJson);
        return true;
    }
    std::vector<std::string> asked;
};

// The gift on a cached table, requested on the scene. The shell's part is played by a listener
// of the posted trigger, which hands the gift's data back as the external-trigger command does;
// every call back is journalled in order.
class FreeSpinsHandlerTest : public ::testing::Test, public rewardstest::RewardsTest {
protected:
    // The event's user data is read as a pointer to std::string, so the handler has to post
    // exactly that type. The listener captures this fixture and must be gone before the fixture
    // is.
    FreeSpinsHandlerTest() {
        scene = harness.runScene();
        shell = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            FreeSpinsHandler::kTriggerFreeSpinPopupEvent, [this](engine::CustomEvent* event) {
                // Written before the data is handed back, because the trigger callback can run
                // inside the next call and would otherwise come first in the journal.
                journal.push_back("posted " + *static_cast<std::string*>(event->getUserData()));
                FreeSpinsHandler::showFreeSpinWithData({10, 1, false}, [this](bool accepted) {
                    journal.push_back(std::string("trigger ") + (accepted ? "true" : "false"));
                });
            });
    }
    // A test that removes the listener itself sets the pointer to null, which keeps it from being
    // removed twice.
    ~FreeSpinsHandlerTest() override {
        if (shell != nullptr) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(shell);
        }
    }

    void start(engine::ValueMap entry) { freespinsfixtures::startGift(entry, &delegate); }
    // A request for the gift; a popup that shows is left by `button`.
    void request(bool acceptOnClose = false, const std::string& button = "btnClose") {
        FreeSpinsHandler::showFreeSpinsPopup(
            scene, [this](bool accepted) { journal.push_back(std::string("answer ") + (accepted ? "true" : "false")); },
            acceptOnClose);
        // A refused request leaves no popup to answer; its callback has then already run, and
        // pressing a button here would look for a popup that does not exist.
        if (freespinsfixtures::shownGiftPopup(scene) != nullptr) {
            freespinsfixtures::answerGiftPopup(harness, scene, button);
        }
    }
    static void dispatch(const char* name) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
    }
    // Returns the entries and leaves the journal empty, so the next comparison sees just the steps
    // made since this one.
    std::vector<std::string> takeJournal() { return std::exchange(journal, {}); }
    std::vector<std::string> giftEvents() const {
        std::vector<std::string> events;
        for (const std::string& event : analyticsmessages::postedCustomEvents(*javaPart)) {
            // Searching backwards from position 0 can match at the start alone, which makes this a
            // prefix test. It keeps the bare display event as well as the _Accepted and _Closed
            // ones, and drops other analytics.
            if (event.rfind("DisplayMegaFreeSpinsPopup", 0) == 0) events.push_back(event);
        }
        return events;
    }

    // The handler keeps this object's address, as getDelegate() shows, so it is a fixture member
    // and not a local of start().
    AcceptingDelegate delegate;
    engine::Scene* scene = nullptr;
    engine::EventListener* shell = nullptr;
    std::vector<std::string> journal;
};

TEST_F(FreeSpinsHandlerTest, OnlyTheVeryFirstRunIsTheFirstSession) {
    FreeSpinsHandler::initialize(&delegate);
    EXPECT_TRUE(FreeSpinsHandler::getInstance()->isFirstSession());
    // The default passed is true, so reading false proves that initialize() stored the flag; a
    // missing key would read as true.
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBool(FreeSpinsHandler::kFirstSessionKey, true));
    EXPECT_EQ(FreeSpinsHandler::getInstance()->getDelegate(), &delegate);

    // The stored flag survives the handler, so the second initialize() finds false and reports a
    // later session.
    FreeSpinsHandler::destroyInstance();  // the next start of the app
    FreeSpinsHandler::initialize(&delegate);
    EXPECT_FALSE(FreeSpinsHandler::getInstance()->isFirstSession());
}

TEST_F(FreeSpinsHandlerTest, TheSessionAndDayLimitsRefuseAtOnceWithoutPostingAnything) {
    // One gift per session and three per day: the limits the steps below run into.
    start(giftEntry(kTrigger, 1, 3));
    // The popup is left by its close button, so a gift that was shown still ends in false. What
    // tells it from a refusal is the posted trigger and the trigger callback.
    const std::vector<std::string> shown{"posted " + std::string(kTrigger), "trigger false", "answer false"};
    const std::vector<std::string> refused{"answer false"};
    // The steps build on each other and must keep their order. Shown gifts number 1, 2 and 3 at
    // the first, third and fourth steps; the refused second step uses up none of the day's three,
    // or the fourth step would be refused too. The foreground event clears the session's count but
    // not the day's, which is why the fifth step fails.
    const struct {
        const char* label;
        const char* before;  // an event first, or "day" for the next universal-time day
        std::vector<std::string> journal;
    } steps[] = {
        {"the first of the session", nullptr, shown},
        {"a second in the session", nullptr, refused},
        {"after a return to the foreground", FreeSpinsHandler::kForegroundEvent, shown},
        {"the third of the day", FreeSpinsHandler::kForegroundEvent, shown},
        {"the fourth of the day", FreeSpinsHandler::kForegroundEvent, refused},
        {"the next day", "day", shown},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        // The events are read from everything posted so far, so those of the previous step have to
        // go first.
        javaPart->clear();
        if (step.before != nullptr && std::string(step.before) == "day") {
            // A full day of 86400 seconds reaches the next universal-time date from any time of
            // day. No foreground event is sent here: the change of date is enough.
            harness.advanceClock(86400);
        } else if (step.before != nullptr) {
            dispatch(step.before);
        }
        request();
        EXPECT_EQ(takeJournal(), step.journal);
        // Compares two truth values: the list of gift events must be empty exactly when the step
        // expects a refusal.
        EXPECT_EQ(giftEvents().empty(), step.journal == refused) << "a refused request posts nothing";
    }
}

TEST_F(FreeSpinsHandlerTest, TheAnswerGoesToTheTriggerFirstAndAForcedGiftCountsAsAccepted) {
    // The last two cases press the same button, and the forced flag alone turns the answer to true
    // and the closing event to _Accepted.
    const struct {
        bool acceptOnClose;
        const char* button;
        const char* answer;
        const char* event;
    } cases[] = {
        {false, "btnFreeSpins", "true", "DisplayMegaFreeSpinsPopup_Accepted=1"},
        {false, "btnClose", "false", "DisplayMegaFreeSpinsPopup_Closed=1"},
        {true, "btnClose", "true", "DisplayMegaFreeSpinsPopup_Accepted=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button + std::string(c.acceptOnClose ? " of a forced gift" : ""));
        start(giftEntry(kTrigger));
        // Cleared after the start, so the comparison covers just the events of the request itself.
        javaPart->clear();
        request(c.acceptOnClose, c.button);
        EXPECT_EQ(takeJournal(), (std::vector<std::string>{"posted " + std::string(kTrigger),
                                                           std::string("trigger ") + c.answer,
                                                           std::string("answer ") + c.answer}));
        EXPECT_EQ(giftEvents(), (std::vector<std::string>{"DisplayMegaFreeSpinsPopup=1", c.event}));
    }
}

TEST_F(FreeSpinsHandlerTest, AGiftWhosePopupCannotBeShownIsDeclinedBothWays) {
    start(giftEntry(kTrigger));
    // Called directly, without the request that would supply a parent scene. The callback has to
    // run before the call returns, since no frame is stepped before the journal is read.
    FreeSpinsHandler::showFreeSpinWithData({10, 1, false}, [this](bool accepted) {
        journal.push_back(std::string("trigger ") + (accepted ? "true" : "false"));
    });  // nobody asked for the gift: there is no parent to show it on
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"trigger false"}));
    // The display event is posted before the popup turns out to be impossible, and neither
    // _Accepted nor _Closed follows it.
    EXPECT_EQ(giftEvents(), (std::vector<std::string>{"DisplayMegaFreeSpinsPopup=1"}));
}

TEST_F(FreeSpinsHandlerTest, TheIncentiveOverrideDecidesWhenTheVideoIsRequired) {
    // With 0 the video is required from the first run, with 1 from the second run, with 2 from the
    // day after the install, and with 7 at none of the three moments.
    const struct {
        int override;
        bool firstRun;
        bool laterRun;
        bool dayAfterInstall;
    } cases[] = {{0, true, true, true}, {1, false, true, true}, {2, false, false, true}, {7, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.override);
        // Every case needs a true first run on the day of install. Without the removal, the case
        // for 1 would find the flag stored by the case for 0, count as a later run and give true
        // where false is expected. The install time matters likewise, because each case moves the
        // clock on by a day.
        engine::KeyValueStore::getInstance()->remove(FreeSpinsHandler::kFirstSessionKey);
        engine::KeyValueStore::getInstance()->remove(CommonModule::kGameInstallTimeKey);
        CommonModule::configureGameInstallTime();  // installed now
        engine::ValueMap entry = giftEntry(kTrigger);
        entry["Incentivised"] = engine::Value(true);
        entry["IncentOverride"] = engine::Value(c.override);
        start(entry);
        EXPECT_EQ(FreeSpinsHandler::getInstance()->isPopupIncentivized(), c.firstRun) << "the very first run";
        start(entry);
        EXPECT_EQ(FreeSpinsHandler::getInstance()->isPopupIncentivized(), c.laterRun) << "a later run, same day";
        harness.advanceClock(86400);
        // No new start comes before this check, so the same handler must work the days out when
        // asked and not keep an answer from its start.
        EXPECT_EQ(FreeSpinsHandler::getInstance()->isPopupIncentivized(), c.dayAfterInstall) << "the next day";
        // With the flag off the override no longer matters, not even 0, which required the video
        // in all three checks above.
        entry["Incentivised"] = engine::Value(false);
        start(entry);
        EXPECT_FALSE(FreeSpinsHandler::getInstance()->isPopupIncentivized()) << "a gift that is not incentivised";
    }
}

TEST_F(FreeSpinsHandlerTest, TheAndroidEntryIsChosenOverTheEntryForAllInAnyCase) {
    // The daily limit serves as a mark: each entry of a case has its own, so the value found in
    // the configuration tells which entry was chosen.
    const auto entry = [](const char* platform, int maxDaily) {
        engine::ValueMap fields = giftEntry(kTrigger, 1, maxDaily);
        fields["Platform"] = engine::Value(platform);
        return engine::Value(fields);
    };
    // Platform names match in any case. In the first row ALL (1) and Android (2) both fit, and the
    // specific one wins although it is not the first; ios (3) is passed over.
    const struct {
        const char* label;
        engine::ValueVector entries;
        int maxDaily;  // 0: no configuration
    } cases[] = {
        {"all and android", {entry("ALL", 1), entry("Android", 2), entry("ios", 3)}, 2},
        {"all only", {entry("ios", 3), entry("All", 4)}, 4},
        {"a later entry of a platform replaces the earlier", {entry("android", 5), entry("ANDROID", 6)}, 6},
        {"no entry for this device", {entry("ios", 3)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The table is read when the handler is initialized, so the old handler must go and the
        // new table be written before that call.
        FreeSpinsHandler::destroyInstance();
        freespinsfixtures::writeGiftTable(c.entries);
        FreeSpinsHandler::initialize(&delegate);
        const auto& config = FreeSpinsHandler::getInstance()->getConfig();
        // No entry uses 0, so it can stand for a missing configuration without a clash.
        EXPECT_EQ(config != nullptr ? config->maxDaily : 0, c.maxDaily);
    }
}

TEST_F(FreeSpinsHandlerTest, WithoutAConfigurationThereIsNoGiftAndNoReminder) {
    FreeSpinsHandler::destroyInstance();
    freespinsfixtures::writeGiftTable({});  // "results" without an entry: no configuration is made
    // Without this the handler would fall back on the table shipped with the resources and have a
    // configuration after all.
    engine::FileUtils::getInstance()->setResourceRoot(harness.writablePath());  // and no shipped file
    FreeSpinsHandler::initialize(&delegate);
    ASSERT_EQ(FreeSpinsHandler::getInstance()->getConfig(), nullptr);
    EXPECT_FALSE(FreeSpinsHandler::isFreeSpinDataValid());
    EXPECT_FALSE(FreeSpinsHandler::shouldShowFreeSpinsPopup());
    // Validity and the popup check both give up before the trigger is put to the delegate.
    EXPECT_TRUE(delegate.asked.empty());
    // Forcing does not get round the missing configuration: the request is declined, and the
    // forced state is not left set for a later one.
    request(true);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"answer false"}));
    EXPECT_FALSE(FreeSpinsHandler::getInstance()->isForcedFreeSpin());
    dispatch(FreeSpinsHandler::kBackgroundEvent);
    EXPECT_TRUE(reminders().empty());
}

TEST_F(FreeSpinsHandlerTest, GoingToTheBackgroundRegistersOneRepeatingReminderWhenEnabled) {
    std::vector<std::string> texts;
    // The handler may pick any of these five texts, so the test gathers them all and accepts
    // whichever one was registered.
    for (int i = 1; i <= 5; ++i) {
        texts.push_back(LocalizationHandler::getLocalizedValue("FREESPINS/NOTIFICATIONS/KEY" + std::to_string(i), 0));
    }
    // The reminder needs both the flag and a timer above zero; 0 and -5 register nothing even when
    // enabled.
    const struct {
        bool enabled;
        int timer;
        bool registered;
    } cases[] = {{true, 600, true}, {false, 600, false}, {true, 0, false}, {true, -5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.enabled) + " after " + std::to_string(c.timer));
        // Starts without the reminder of the case before; the one registered by the first case
        // would otherwise be counted in the second, which expects none.
        LocalNotificationHandler::destroyInstance();
        engine::ValueMap entry = giftEntry(kTrigger);
        entry["NotificationsEnabled"] = engine::Value(c.enabled);
        entry["NotificationTimer"] = engine::Value(c.timer);
        start(entry);
        dispatch(FreeSpinsHandler::kBackgroundEvent);
        const std::vector<std::string> lines = reminders();
        // An assertion that ends the test, because lines[0] is read below and must exist.
        ASSERT_EQ(lines.size(), c.registered ? 1u : 0u);
        if (c.registered) {
            bool known = false;
            for (const std::string& text : texts) {
                known = known || lines[0] == "FreeSpins_LocalNotification_short \"" + text + "\" 600 repeating";
            }
            EXPECT_TRUE(known) << lines[0];
        }
    }
}

TEST_F(FreeSpinsHandlerTest, TheCachedTableWinsUnlessItHasNoResultsAndAFetchOnlyRewritesTheCache) {
    const std::string cached = FreeSpinsHandler::getCachedConfigPath();
    start(giftEntry(kTrigger, 1, 9));
    EXPECT_EQ(FreeSpinsHandler::getInstance()->getConfig()->maxDaily, 9);

    // The cache file is there but has no "results", so the handler passes it over and takes the
    // shipped table.
    engine::FileUtils::getInstance()->writeValueMap({{"rows", engine::Value(1)}}, cached);
    FreeSpinsHandler::destroyInstance();
    FreeSpinsHandler::initialize(&delegate);
    EXPECT_EQ(FreeSpinsHandler::getInstance()->getConfig()->maxDaily, 3) << "the shipped table";
    EXPECT_TRUE(FreeSpinsHandler::isFreeSpinDataValid());
    // Shows that the fallback table's trigger really reached the delegate. The last entry is taken
    // because earlier starts may have asked too.
    ASSERT_FALSE(delegate.asked.empty());
    EXPECT_NE(delegate.asked.back().find("\"LevelIndex\": 1"), std::string::npos);

    engine::ValueMap fetched{{"results", engine::Value(engine::ValueVector{engine::Value(giftEntry(kTrigger, 1, 7))})}};
    // The three limits 9, 3 and 7 keep the tables apart. The fetched one (7) goes to the cache
    // file while the running handler stays on 3, so the rules do not change in mid-session.
    FreeSpinsHandler::getInstance()->parseDataRetrievedSuccess(FreeSpinsHandler::kParseClassName, engine::Value(fetched));
    EXPECT_EQ(FreeSpinsHandler::getInstance()->getConfig()->maxDaily, 3) << "the fetched table waits for the next start";
    EXPECT_EQ(engine::FileUtils::getInstance()->readValueMap(cached), fetched);
    FreeSpinsHandler::destroyInstance();
    FreeSpinsHandler::initialize(&delegate);
    EXPECT_EQ(FreeSpinsHandler::getInstance()->getConfig()->maxDaily, 7);
}

TEST_F(FreeSpinsHandlerTest, ADestroyedHandlerLeavesNoListenerBehind) {
    start(giftEntry(kTrigger));
    FreeSpinsHandler::destroyInstance();
    // The fixture's own listener has to go first; whatever is still registered afterwards was left
    // by the handler.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(shell);
    shell = nullptr;
    EXPECT_TRUE(harness.registrations().empty()) << harness.registrations().describe();
}

}  // namespace
