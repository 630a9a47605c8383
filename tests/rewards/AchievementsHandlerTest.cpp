/*
 * Plays small sets of goals through the achievements handler and checks progress, levels, the
 * stored state, the unlock events and the reminders. A test writes a goals file, starts the
 * handler on it and feeds it spins or other events; the handler works through a shuffled sequence
 * of goals and raises the level when the sequence ends. Its state lives in the key-value store, so
 * starting again within one test acts as a restart of the game. Because the order is random, tests
 * compare sorted ids or first ask which goal is active.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "../support/AnalyticsMessages.h"
#include "RewardsTestSupport.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "rewards/AchievementsHandler.h"
#include "rewards/achievements/AchievementsParser.h"
#include "../support/AchievementFixtures.h"

namespace {

using achievementfixtures::Goal;
using Progress = AchievementsProgressManager;

// The achievement module on goals written for the test, the stored state in the memory store.
class AchievementsHandlerTest : public ::testing::Test, public rewardstest::RewardsTest {
protected:
    // The old instance goes first, so that the new one reads the file just written. The key-value
    // store is left alone, which lets a second start pick up the earlier state.
    void start(const std::vector<Goal>& goals) {
        AchievementsHandler::destroyInstance();
        achievementfixtures::writeGoalsFile(harness.writablePath(), achievementfixtures::goalsText(goals));
        AchievementsHandler::initialize();
    }
    // Stores a player's state as an earlier run left it.
    static void store(int level, const std::string& sequence, int index, int progress) {
        // Call this before start(), since the stored values are taken up when the handler
        // initialises.
        engine::KeyValueStore* kv = engine::KeyValueStore::getInstance();
        kv->setInt(Progress::kLevelKey, level);
        kv->setString(Progress::kRandomSequenceKey, sequence);
        kv->setInt(Progress::kActiveIndexKey, index);
        kv->setInt(Progress::kActiveProgressKey, progress);
    }
    // A missing key reads as -99, a value no test expects as progress, level or index, so "not
    // stored" can be told from a stored 0.
    static int storedInt(const char* key) { return engine::KeyValueStore::getInstance()->getInt(key, -99); }
    static std::string storedSequence() {
        return engine::KeyValueStore::getInstance()->getString(Progress::kRandomSequenceKey, "");
    }
    // The handler's sequence in memory, in play order; storedSequence() gives its saved text
    // instead.
    static std::vector<int> sequence() { return AchievementsHandler::getAchievementsProgressManager()->m_sequence; }
    // Takes a copy, so sorting for a comparison doesn't disturb the play order.
    static std::vector<int> sorted(std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Gives -1 when no goal is active.
    static int activeId() {
        const auto active = AchievementsHandler::getActiveAchievementDataModel();
        return active != nullptr ? active->m_id : -1;
    }
    // Sends the spins one at a time, so a goal may complete midway and the remaining spins count
    // for the next one.
    static void spin(int times = 1) {
        for (int i = 0; i < times; ++i) AchievementsHandler::updateAchievementProgressByValue(AchievementType::SPIN, 1);
    }
    // Picks the unlock events out of the custom events sent to the Java part and returns their
    // descriptions in the order sent.
    std::vector<std::string> unlocked() const {
        std::vector<std::string> names;
        for (const auto& message : javaPart->messagesNamed("postCustomEvent")) {
            const engine::ValueMap& event = message.params.asValueMap();
            if (event.at("eventName").asString() == "achievement_unlocked") {
                names.push_back(event.at("eventParams").asValueMap().at("description").asString());
            }
        }
        return names;
    }
};

TEST_F(AchievementsHandlerTest, TheFirstStartStoresLevelZeroAndAShuffledSequenceOfEveryGoal) {
    start({{3, "A"}, {7, "B"}, {9, "C"}});
    EXPECT_EQ(storedInt(Progress::kLevelKey), 0);
    EXPECT_EQ(storedInt(Progress::kActiveIndexKey), 0);
    EXPECT_EQ(storedInt(Progress::kActiveProgressKey), 0);
    EXPECT_EQ(sorted(sequence()), (std::vector<int>{3, 7, 9}));
    const std::vector<int> ids = sequence();
    // The expected text is built from the sequence in memory, because the shuffle can give any
    // order of 3, 7 and 9; the saved order must be the same one.
    EXPECT_EQ(storedSequence(), "{\"achievements\":[" + std::to_string(ids[0]) + "," + std::to_string(ids[1]) + "," +
                                    std::to_string(ids[2]) + "]}");
    // A second start plays on where the first left off.
    spin(4);
    // Without the stored state this start would shuffle again and count from 0; the same order and
    // the 4 spins show that it was read back.
    start({{3, "A"}, {7, "B"}, {9, "C"}});
    EXPECT_EQ(sequence(), ids);
    EXPECT_EQ(AchievementsHandler::getAchievementProgress(), 4);
}

TEST_F(AchievementsHandlerTest, TargetsAndRewardsGrowWithTheLevelInSixtyFourBits) {
    const auto goals = AchievementsParser::parseAchievementsText(achievementfixtures::goalsText(
        {{1, "Grows", "Spin", 10, 5, "Coins", 100, 50},
         {2, "Free", "Spin", 10, 0, ""},
         {3, "Huge", "Spin", 2000000000, 1000000000, "Coins", 2000000000, 2000000000}}));
    // A reward of null is accepted and pays 0 at any level, just like the empty reward type of
    // goal 2.
    const auto nullReward = AchievementsParser::parseAchievementsText(
        R"({"Achievements": [{"Id": 4, "Name": "Null", "Rule": {"Type": "Spin", "Value": 1, "IncrementFactor": 0},
            "Reward": null}]})");
    struct Case {
        int id;
        int level;
        int target;
        long long reward;
    };
    // Base plus level times increment: goal 1 at level 3 needs 10 + 3 * 5 = 25 and pays 100 + 3 *
    // 50 = 250. Goal 3 at level 5 would need 7,000,000,000, which is held at INT_MAX, while its
    // reward of 12,000,000,000 is kept in full as a long long.
    for (const Case& c : {Case{1, 0, 10, 100}, Case{1, 2, 20, 200}, Case{1, 3, 25, 250}, Case{2, 7, 10, 0},
                          Case{3, 5, INT_MAX, 12000000000LL}}) {
        SCOPED_TRACE(std::to_string(c.id) + " at level " + std::to_string(c.level));
        EXPECT_EQ(goals.at(c.id)->getTargetForLevel(c.level), c.target);
        EXPECT_EQ(goals.at(c.id)->getRewardForLevel(c.level), c.reward);
    }
    EXPECT_EQ(nullReward.at(4)->getRewardForLevel(3), 0);
}

TEST_F(AchievementsHandlerTest, OnlyTheActiveKindCountsAndAnOvershootCompletesTheGoal) {
    start({{1, "Spinner", "Spin", 3}, {2, "Lucky", "BigWin", 3}});
    const std::vector<int> ids = sequence();
    // Either goal can come first after the shuffle, so the matching and the other kind are taken
    // from the goal that is active now.
    const AchievementType other = activeId() == 1 ? AchievementType::BIG_WIN : AchievementType::SPIN;
    const AchievementType own = activeId() == 1 ? AchievementType::SPIN : AchievementType::BIG_WIN;
    // Removing the key makes any write visible: if the ignored event stored even a 0, the read
    // below would no longer give -99.
    engine::KeyValueStore::getInstance()->remove(Progress::kActiveProgressKey);
    AchievementsHandler::updateAchievementProgressByValue(other, 1);
    EXPECT_EQ(AchievementsHandler::getAchievementProgress(), 0);
    EXPECT_EQ(storedInt(Progress::kActiveProgressKey), -99) << "nothing is stored";

    AchievementsHandler::updateAchievementProgressByValue(own, 2);
    EXPECT_FALSE(AchievementsHandler::isCompletedAchievement());
    AchievementsHandler::updateAchievementProgressByValue(own, 5);  // 7 of 3
    ASSERT_TRUE(AchievementsHandler::isCompletedAchievement());
    // The completed goal is kept apart from the active one, which has already moved on to the next
    // in the sequence.
    EXPECT_EQ(AchievementsHandler::getCompletedAchievementDataModel()->m_id, ids[0]);
    EXPECT_EQ(activeId(), ids[1]);
    // 2 + 5 passes the target of 3 by 4; that surplus is dropped and the next goal starts at 0.
    EXPECT_EQ(AchievementsHandler::getAchievementProgress(), 0);
    EXPECT_EQ(storedInt(Progress::kActiveIndexKey), 1);
    EXPECT_EQ(unlocked(), std::vector<std::string>{ids[0] == 1 ? "Spinner" : "Lucky"});
    // The completed goal stays available until it is reset here; afterwards its level reads as 0.
    AchievementsHandler::resetCompletedAchievementData();
    EXPECT_FALSE(AchievementsHandler::isCompletedAchievement());
    EXPECT_EQ(AchievementsHandler::getCompletedAchievementLevel(), 0);
}

TEST_F(AchievementsHandlerTest, TheLastGoalOfASequenceRaisesTheLevelAndStartsANewSequence) {
    start({{1, "A", "Spin", 1}, {2, "B", "Spin", 1}});
    spin();
    EXPECT_FALSE(AchievementsHandler::isAllAchievementsCompleted());
    // The second of two goals ends the sequence, so the level goes from 0 to 1 and play returns to
    // index 0.
    spin();
    EXPECT_EQ(AchievementsHandler::getCompletedAchievementLevel(), 0) << "completed at the old level";
    EXPECT_EQ(AchievementsHandler::getAchievementLevel(), 1);
    EXPECT_EQ(storedInt(Progress::kLevelKey), 1);
    EXPECT_EQ(storedInt(Progress::kActiveIndexKey), 0);
    // The new sequence holds the same goals; its order is left open because it is shuffled again.
    EXPECT_EQ(sorted(sequence()), (std::vector<int>{1, 2}));

    // With one goal every completion is the last of its sequence.
    start({{5, "Only", "Spin", 2, 1}});
    for (int level = 1; level <= 3; ++level) {
        // With a base of 2 and an increment of 1 the targets are 2, 3 and 4 at levels 0, 1 and 2.
        spin(level + 1);  // the target at the level before
        EXPECT_EQ(AchievementsHandler::getAchievementLevel(), level);
        EXPECT_EQ(AchievementsHandler::getCompletedAchievementLevel(), level - 1);
    }
}

TEST_F(AchievementsHandlerTest, ARepeatedIdKeepsTheLaterGoalOnce) {
    // Id 4 appears twice; the later entry replaces the earlier one, including its kind and target,
    // and the id enters the sequence a single time.
    start({{4, "First", "Spin", 5}, {4, "Second", "BigWin", 8}, {6, "Other", "Spin", 2}});
    EXPECT_EQ(sorted(sequence()), (std::vector<int>{4, 6}));
    EXPECT_EQ(AchievementsHandler::getAchievements().at(4)->m_name, "Second");
    EXPECT_EQ(AchievementsHandler::getAchievements().at(4)->getTargetForLevel(0), 8);
}

TEST_F(AchievementsHandlerTest, AStoredStateTheGoalsCannotPlayIsBroughtBackIntoPlay) {
    // A stored state on the left, what the handler must make of it on the right; newSequence marks
    // the cases where the order can't be predicted.
    struct Case {
        const char* label;
        int level;
        std::string sequence;
        int index;
        int progress;
        int expectedLevel;
        int expectedIndex;
        int expectedProgress;
        bool newSequence;
    };
    // In the second case index 3 of [8,1,9,2] is goal 2; dropping 8 and 9 leaves [1,2], so goal 2
    // moves to index 1 and keeps its progress of 1. In the third, index 1 is the unknown 8, so
    // level 2 stays but index and progress return to 0. In the last, 40 is above the target of 5
    // and becomes 4.
    const Case cases[] = {
        {"unreadable: a fresh start", 3, "not json", 1, 4, 0, 0, 0, true},
        {"unknown ids are dropped, the active goal keeps its place", 2, "{\"achievements\":[8,1,9,2]}", 3, 1, 2, 1,
         1, false},
        {"the active goal is gone: a new sequence at the same level", 2, "{\"achievements\":[1,8,2]}", 1, 4, 2, 0, 0,
         true},
        {"a progress past a lowered target: one step short", 0, "{\"achievements\":[2,1]}", 0, 40, 0, 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The values are overwritten on each round, so nothing of the previous case reaches the
        // next start.
        store(c.level, c.sequence, c.index, c.progress);
        start({{1, "A", "Spin", 5}, {2, "B", "Spin", 5}});
        EXPECT_EQ(AchievementsHandler::getAchievementLevel(), c.expectedLevel);
        EXPECT_EQ(AchievementsHandler::getAchievementsProgressManager()->m_activeIndex, c.expectedIndex);
        EXPECT_EQ(AchievementsHandler::getAchievementProgress(), c.expectedProgress);
        EXPECT_EQ(sorted(sequence()), (std::vector<int>{1, 2}));
        if (!c.newSequence) {
            // The text "[2,1]" occurs only in the last case, whose order is kept as stored; the
            // other kept sequence is [1,2] after the unknown ids are gone.
            EXPECT_EQ(sequence(), c.sequence.find("[2,1]") != std::string::npos ? (std::vector<int>{2, 1})
                                                                                 : (std::vector<int>{1, 2}));
        }
        // The corrected progress is also written back, so the store and the handler agree.
        EXPECT_EQ(storedInt(Progress::kActiveProgressKey), c.expectedProgress);
    }
    // One step completes the goal whose target was lowered below the stored progress.
    spin();
    // This continues from the last case: 4 of 5 plus one spin.
    EXPECT_TRUE(AchievementsHandler::isCompletedAchievement());
}

TEST_F(AchievementsHandlerTest, WithoutGoalsNothingCountsNothingShowsAndNoReminderIsRegistered) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(harness.writablePath());  // where no achievements file is
    files->setSearchPaths({});
    // Initialised directly, because start() would write a goals file first.
    AchievementsHandler::initialize();
    EXPECT_TRUE(AchievementsHandler::getAchievements().empty());
    AchievementsHandler::updateAchievementProgressByValue(AchievementType::NONE, 1);
    EXPECT_EQ(AchievementsHandler::getAchievementProgress(), 0);
    AchievementsHandler::showAchievementMeter(harness.runScene());
    EXPECT_EQ(AchievementsHandler::getAchievementMeter(), nullptr);
    int calls = 0;
    AchievementsHandler::flashAchievementMeter([&] { ++calls; });
    AchievementsHandler::updateAchievementMeterProgress([&] { ++calls; }, false);
    // Without goals both calls return without running their callbacks, so a caller must not wait
    // for them.
    EXPECT_EQ(calls, 0);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AchievementsHandler::kBackgroundEvent);
    EXPECT_TRUE(reminders().empty());
}

TEST_F(AchievementsHandlerTest, EachTripToTheBackgroundRegistersBothRemindersWithTheirTexts) {
    start({{1, "Spin master", "Spin", 10, 5}});
    spin(3);
    // Key 1 gives the text about progress made, key 2 the text about what is left, here 10 - 3 =
    // 7; an unknown key gives an empty string.
    const std::string progressText = AchievementsHandler::getInstance()->getNotificationStringForKey(1);
    const std::string remainingText = AchievementsHandler::getInstance()->getNotificationStringForKey(2);
    EXPECT_EQ(progressText, "Spin master: 3 of 10 done, come back and finish it!");
    EXPECT_EQ(remainingText, "Only 7 more to complete Spin master!");
    EXPECT_EQ(AchievementsHandler::getInstance()->getNotificationStringForKey(3), "");
    bool seen[2] = {false, false};
    // The order of the two texts varies from trip to trip. If both orders are equally likely,
    // forty trips miss one of them with a chance of about 2 in 2^40.
    for (int trip = 0; trip < 40; ++trip) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            AchievementsHandler::kBackgroundEvent);
        const std::vector<std::string> lines = reminders();
        // Still two after many trips: a new registration takes the place of the one with the same
        // name.
        ASSERT_EQ(lines.size(), 2u) << "registering again replaces";
        // The first line decides which order this trip used. If it matches neither text, the next
        // check compares it with the remaining text and fails.
        const bool inOrder = lines[0] == "LocalNotification_30Min \"" + progressText + "\" 1800";
        EXPECT_EQ(lines[0], "LocalNotification_30Min \"" + (inOrder ? progressText : remainingText) + "\" 1800");
        // 88200 seconds are 24 hours and 30 minutes, and the second reminder must carry the text
        // the first one didn't.
        EXPECT_EQ(lines[1], "LocalNotification_24Hr \"" + (inOrder ? remainingText : progressText) + "\" 88200");
        seen[inOrder ? 0 : 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "the texts come in either order";
}

TEST_F(AchievementsHandlerTest, ADestroyedHandlerLeavesNoListenerAndStartsFromNothing) {
    start({{1, "A", "Spin", 2}});
    AchievementsHandler::destroyInstance();
    // Checked right after the destruction, before another call can create a new instance; the
    // description lists what was left behind.
    EXPECT_TRUE(harness.registrations().empty()) << harness.registrations().describe();
    // With the listener gone, the event finds nobody to register reminders.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(AchievementsHandler::kBackgroundEvent);
    EXPECT_TRUE(reminders().empty());
    EXPECT_TRUE(AchievementsHandler::getAchievements().empty()) << "a new instance holds no goal until initialised";
    // Having an instance isn't enough: the call above created one, yet it counts as uninitialised
    // until initialize() runs.
    EXPECT_FALSE(AchievementsHandler::isInitialized());
}

}  // namespace
