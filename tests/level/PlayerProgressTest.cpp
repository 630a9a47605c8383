/*
 * Checks the player's record: credits, gems, XP, star level, bet ladder and purchases, how they
 * change together, and how they are saved and restored. A test picks settings, then start() builds
 * a manager over a storage that outlives it, so calling start() again acts as a restart. XP that
 * reaches the star's limit raises the star, which refreshes the ladder, pays a reward and posts
 * events, and the recorder and the storage show what came of it. Tests that put values straight
 * into the storage must do so before start(), because the record is read there.
 */
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/FileReplacements.h"
#include "GameSettingsTestSupport.h"
#include "ProgressTestSupport.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/progress/CurrencyUpdateData.h"
#include "level/progress/PlayerProgressManager.h"

namespace {

using Bets = std::vector<long long>;
using PPM = PlayerProgressManager;

// The payload is an untyped pointer, so the event name decides the cast, and a new event with a
// payload needs its own branch here. Credits and gems give their animation flags, and a level-up
// gives its reward as a number.
std::string describeEvent(const std::string& name, void* data) {
    if (name == PPM::kCreditsUpdatedEvent || name == PPM::kGemsUpdatedEvent) {
        const auto* update = static_cast<const CurrencyUpdateData*>(data);
        return std::string(update->animate ? "animate" : "still") + (update->showParticles ? "+particles" : "");
    }
    if (name == PPM::kLevelUpEvent) {
        return std::to_string(*static_cast<const long long*>(data));
    }
    // The valid-bets event ends up here and is expected to carry nothing, so any payload shows up
    // as "data".
    return data == nullptr ? "" : "data";
}

// Default settings: 1000 credits, 5 gems, star 0, Nonlinear, bets 100 and 200 from star 0, 500
// from star 2, 1000 from star 5. XP limits: 7200 at star 0, about 86.4 at star 1, 252 at star 2.
class PlayerProgressTest : public GameSettingsTest {
protected:
    // The recorder listens to these four events only. The reward event is not among them, so its
    // test sets up a recorder of its own.
    PlayerProgressTest()
        : events({PPM::kCreditsUpdatedEvent, PPM::kGemsUpdatedEvent, PPM::kValidBetsUpdatedEvent, PPM::kLevelUpEvent},
                 describeEvent) {}

    // The experience manager is created from the settings, so the two are replaced together and
    // the XP limits match the ladder in use.
    void useSettings(const std::string& text) {
        settings = managerFor(text);
        experience = AbstractExperienceManager::create(*settings);
    }
    void useSettings(const SettingsText& text = SettingsText()) { useSettings(text.str()); }
    void useSampleSettings() {
        const std::string path = std::string(SLOT_RESOURCES_DIR) + "data/GameSettings.json";
        settings = std::make_unique<GameSettingsManager>(std::make_shared<FixedPathProvider>(path, path));
        experience = AbstractExperienceManager::create(*settings);
    }

    // A new manager over the same storage, as after a restart.
    PPM& start(bool backups = true) {
        // Falls back to the default settings only when the test has chosen none, so a second
        // start() keeps the test's own.
        if (!settings) {
            useSettings();
        }
        // The old manager must be gone before the new one is built. Assignment alone would build
        // the new one first and destroy the old one afterwards. References from an earlier start()
        // are invalid from here on.
        player.reset();
        player = std::make_unique<PPM>(*settings, experience, storage, backups);
        return *player;
    }

    // Declared before the player and so destroyed after it, which keeps the settings alive for as
    // long as the manager uses them.
    std::unique_ptr<GameSettingsManager> settings;
    std::shared_ptr<AbstractExperienceManager> experience;
    std::shared_ptr<RecordingStorage> storage = std::make_shared<RecordingStorage>();
    std::unique_ptr<PPM> player;
    EventRecorder events;
};

TEST_F(PlayerProgressTest, FirstStartOnTheSampleSettingsWritesNothing) {
    useSampleSettings();
    PPM& p = start();
    EXPECT_EQ(p.getCurrentCredits(), 1000000);
    EXPECT_EQ(p.getCurrentGems(), 10);
    EXPECT_EQ(p.getCurrentStars(), 0);
    EXPECT_DOUBLE_EQ(p.getCurrentXp(), 7198.0);  // two short of the first star
    EXPECT_EQ(p.getCurrentValidBets(), (Bets{100, 200}));
    // A new player starts on the top of the ladder, so index 1 of {100, 200} means a bet of 200.
    EXPECT_EQ(p.getPlayerCurrentBetIndex(), 1);
    EXPECT_EQ(p.getPlayerCurrentBet(), 200);
    EXPECT_TRUE(p.m_playerData.isMaxBetSelected);
    EXPECT_EQ(p.m_playerData.totalSessions, 0u);
    EXPECT_TRUE(p.m_playerData.purchases.empty());
    EXPECT_EQ(p.currentLevelIndex, -1);
    // Defaults are held in memory until something changes, so a first start leaves an empty
    // storage empty.
    EXPECT_TRUE(storage->writes.empty());
    EXPECT_EQ(storage->storeNowCount, 0);
    EXPECT_TRUE(events.records.empty());
}

TEST_F(PlayerProgressTest, BackupWritesEveryKeyInOrderAndARestartReadsThemBack) {
    // The changes move values off their defaults, so a key that was not saved or not read back
    // would show: 1000 + 234 gives 1234 credits, 5 + 7 gives 12 gems, and the bet index goes from
    // 1 to 0.
    PPM& p = start();
    p.changeCreditsBy(234, false, false, false);
    p.changeGemsBy(7, false, false, false);
    p.addXp(12.5);
    p.moveToPrevValidBet();
    p.m_playerData.isMaxBetSelected = false;
    p.m_playerData.totalSessions = 3;
    p.m_playerData.totalSpins = 41;
    p.m_playerData.purchases = {"coins.small", "odd \"id\" \\ \n"};
    // Forgets what the calls above wrote, so that the list below is the work of one backupUser()
    // alone.
    storage->forgetWrites();
    p.backupUser();

    EXPECT_EQ(storage->writes, (std::vector<std::string>{"player_credits_key", "player_gems_key", "player_xp_key",
                                                         "player_stars_key", "player_bet_key", "player_total_sessions",
                                                         "player_total_spins", "player_max_bet_key", "player_arrays"}));
    // Nine keys are set, but the storage is asked to store them once, after the whole record is in
    // place.
    EXPECT_EQ(storage->storeNowCount, 1);
    const std::map<std::string, std::string> expected{
        {"player_credits_key", "1234"}, {"player_gems_key", "12"},       {"player_xp_key", "12.500000"},
        {"player_stars_key", "0"},      {"player_bet_key", "0"},         {"player_total_sessions", "3"},
        {"player_total_spins", "41"},   {"player_arrays", R"({"purchases":["coins.small","odd \"id\" \\ \n"]})"}};
    // Numbers are kept as text, XP with six decimals, and the max-bet flag is the one value kept
    // as a bool. The second purchase id contains quotes, a backslash and a line break to check the
    // escaping in both directions.
    EXPECT_EQ(storage->strings, expected);
    EXPECT_FALSE(storage->bools.at("player_max_bet_key"));

    // A copy, because start() destroys the manager that owns the original list.
    const std::vector<std::string> purchases = p.m_playerData.purchases;
    PPM& again = start();  // `p` is gone from here on
    EXPECT_EQ(again.getCurrentCredits(), 1234);
    EXPECT_EQ(again.getCurrentGems(), 12);
    EXPECT_DOUBLE_EQ(again.getCurrentXp(), 12.5);
    EXPECT_EQ(again.getPlayerCurrentBetIndex(), 0);
    EXPECT_FALSE(again.m_playerData.isMaxBetSelected);
    EXPECT_EQ(again.m_playerData.totalSessions, 3u);
    EXPECT_EQ(again.m_playerData.totalSpins, 41u);
    EXPECT_EQ(again.m_playerData.purchases, purchases);
}

TEST_F(PlayerProgressTest, TheEngineStoreKeepsTheRecordThroughTheStorageInterface) {
    auto engineStorage = std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance());
    useSettings();
    {
        // The block destroys the first manager before the second is built, so the values can pass
        // between them only through the store.
        PPM p(*settings, experience, engineStorage, true);
        p.changeCreditsBy(-300, false, false, false);
        p.setIsFastSpinSelected(true);
    }
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getString("player_credits_key"), "700");
    PPM again(*settings, experience, engineStorage, true);
    EXPECT_EQ(again.getCurrentCredits(), 700);
    EXPECT_TRUE(again.getIsFastSpinSelected());
}

TEST_F(PlayerProgressTest, StoredValuesOutsideTheLadderOrTheLimitAreCutAtStart) {
    // A bet index beyond the restored ladder drops to its last index and is written back at once.
    storage->strings["player_bet_key"] = "7";
    // XP at the star level's limit is cut to the limit minus 1.
    storage->strings["player_xp_key"] = "7200.000000";
    PPM& p = start();
    // The ladder at star 0 has two bets, so the stored index 7 becomes 1.
    EXPECT_EQ(p.getPlayerCurrentBetIndex(), 1);
    EXPECT_DOUBLE_EQ(p.getCurrentXp(), 7199.0);
    EXPECT_EQ(storage->strings.at("player_bet_key"), "1");
    EXPECT_EQ(storage->strings.at("player_xp_key"), "7199.000000");
    // Both corrected values go out with a single store request.
    EXPECT_EQ(storage->storeNowCount, 1);
}

TEST_F(PlayerProgressTest, PurchasesFromStoredText) {
    struct Case {
        std::string stored;
        std::vector<std::string> purchases;
    } cases[] = {
        {"", {}},
        {R"({"purchases":[]})", {}},
        {R"({"purchases":null})", {}},
        {R"({"purchases":["gems.1","coins.2"]})", {"gems.1", "coins.2"}},
        {"not json at all", {}},
        {R"(["gems.1"])", {}},
        {R"({"purchases":"gems.1"})", {}},
        {R"({"purchases":["gems.1", 5]})", {}},
    };
    // Reading is all or nothing: the number 5 beside a valid id empties the whole list, and so
    // does text that is not JSON or has another shape. A bad list does not stop the start.
    for (const Case& c : cases) {
        storage->strings["player_arrays"] = c.stored;
        EXPECT_EQ(start().m_playerData.purchases, c.purchases) << c.stored;
    }
}

TEST_F(PlayerProgressTest, DamagedNumbersReadAsTheirDefaultsUntilTheNextBackup) {
    // A number must fill the whole text and lie in its range. Trailing letters, a leading space,
    // "1e3" for a count, negative values and "nan" are refused, and 99999999999 does not fit an
    // unsigned 32-bit count. The default for the bet index is 1, the top of the ladder, not 0.
    struct Case {
        const char* key;
        const char* stored;
        const char* rewritten;
    } cases[] = {
        {"player_credits_key", "lots", "1000"},  {"player_credits_key", "-5", "1000"},
        {"player_gems_key", "12x", "5"},         {"player_xp_key", "nan", "0.000000"},
        {"player_xp_key", "-3.5", "0.000000"},   {"player_stars_key", "-1", "0"},
        {"player_bet_key", " 0", "1"},           {"player_total_spins", "1e3", "0"},
        {"player_total_sessions", "99999999999", "0"},
    };
    for (const Case& c : cases) {
        // Leaves one damaged key per round, which is why exactly one log line is expected.
        storage->strings.clear();
        storage->strings[c.key] = c.stored;
        std::vector<std::string> lines;
        engine::setLogSink([&](engine::LogLevel, const std::string& tag, const std::string& message) {
            if (tag == "PlayerProgress") {
                lines.push_back(message);
            }
        });
        PPM& p = start();
        // Removed straight after the start, since the sink refers to lines, which ends with this
        // round.
        engine::setLogSink({});
        ASSERT_EQ(lines.size(), 1u) << c.key << " " << c.stored;
        EXPECT_NE(lines[0].find(c.key), std::string::npos) << lines[0];
        // The damaged text is still there after the start, and only the backup below replaces it
        // with the default.
        EXPECT_EQ(storage->strings.at(c.key), c.stored) << "start-up keeps the text until a backup";
        p.backupUser();
        EXPECT_EQ(storage->strings.at(c.key), c.rewritten) << c.key;
    }
}

TEST_F(PlayerProgressTest, WithoutBackupsNothingIsReadOrWritten) {
    storage->strings["player_credits_key"] = "5";
    storage->strings["player_gems_key"] = "77";
    // The stored 5 credits and 77 gems must not show up. Without backups the gems also start at 0
    // instead of the default 5, and the sessions at 1 instead of 0.
    PPM& p = start(false);
    EXPECT_EQ(p.getCurrentCredits(), 1000);
    EXPECT_EQ(p.getCurrentGems(), 0) << "gems are not simulated";
    EXPECT_EQ(p.m_playerData.totalSessions, 1u);
    EXPECT_EQ(p.getPlayerCurrentBet(), 200);
    // The three calls change credits, XP with a level-up, and a setting, and none of them may
    // touch the storage.
    p.changeCreditsBy(-200, false, false, true);
    p.addXp(7200.0);
    p.setIsFastSpinSelected(true);
    EXPECT_EQ(storage->reads, 0);
    EXPECT_TRUE(storage->writes.empty());
    EXPECT_EQ(storage->storeNowCount, 0);
    EXPECT_EQ(p.getCurrentStars(), 1);
}

// The simulation's player keeps no backups: XP below the limit only adds up, the step that
// reaches it still levels up with its reward, and credits still saturate and refuse a deficit.
TEST_F(PlayerProgressTest, WithoutBackupsXpAndCreditsFollowTheSameRules) {
    PPM& p = start(false);
    const double limit = experience->getXpLimitForStar(0);
    struct Step {
        double xp;
        int stars;
        double xpAfter;
        long long credits;
    };
    // Dividing by 4 and 2 is exact in binary, so a quarter, a quarter and a half add up to the
    // limit itself, with no rounding error to miss it or pass it.
    const Step steps[] = {
        {limit / 4, 0, limit / 4, 1000},
        {limit / 4, 0, limit / 2, 1000},
        {limit / 2, 1, 0.0, 1300},  // exactly at the limit: one level, 1.5 x the new top bet 200
        {1.0, 1, 1.0, 1300},
    };
    for (const Step& step : steps) {
        p.addXp(step.xp);
        EXPECT_EQ(p.getCurrentStars(), step.stars) << step.xp;
        EXPECT_DOUBLE_EQ(p.getCurrentXp(), step.xpAfter) << step.xp;
        EXPECT_EQ(p.getCurrentCredits(), step.credits) << step.xp;
    }
    // Only the step that levels up posts events. The ladder comes first, then the credits, then
    // the level-up.
    EXPECT_EQ(events.names(), (std::vector<std::string>{PPM::kValidBetsUpdatedEvent, PPM::kCreditsUpdatedEvent,
                                                        PPM::kLevelUpEvent}));

    // 1300 plus the largest long long would overflow, so the balance stops at the largest value.
    p.changeCreditsBy(std::numeric_limits<long long>::max(), false, false, false);
    EXPECT_EQ(p.getCurrentCredits(), std::numeric_limits<long long>::max());
    p.changeCreditsBy(-std::numeric_limits<long long>::max(), false, false, false);
    EXPECT_EQ(p.getCurrentCredits(), 0);
    // The balance is 0 here, so even one coin is refused, and the refused call leaves the balance
    // as it was.
    expectViolation([&] { p.changeCreditsBy(-1, false, false, false); }, "Dedution is more than available credits");
    EXPECT_EQ(p.getCurrentCredits(), 0);
    EXPECT_TRUE(storage->writes.empty());
}

TEST_F(PlayerProgressTest, CurrencyChangesAndTheirEvents) {
    PPM& p = start();
    // The flags after the amount are animate, show particles and post an event. Taking all 1000
    // credits is allowed, since only a result below 0 is refused.
    p.changeCreditsBy(-1000, true, true, true);
    p.changeCreditsBy(50, false, false, false);
    p.changeGemsBy(3, true, false, true);
    p.changeGemsBy(-8, false, true, true);
    EXPECT_EQ(p.getCurrentCredits(), 50);
    EXPECT_EQ(p.getCurrentGems(), 0);
    // Four changes but three events, as the change by 50 was made with the last flag off. The gems
    // go 5 + 3 - 8 = 0.
    ASSERT_EQ(events.records.size(), 3u);
    EXPECT_EQ(events.records[0].name, PPM::kCreditsUpdatedEvent);
    EXPECT_EQ(events.records[0].data, "animate+particles");
    EXPECT_EQ(events.records[1].name, PPM::kGemsUpdatedEvent);
    EXPECT_EQ(events.records[1].data, "animate");
    EXPECT_EQ(events.records[2].data, "still+particles");
    EXPECT_EQ(storage->strings.at("player_credits_key"), "50");
    EXPECT_EQ(storage->strings.at("player_gems_key"), "0");

    // One more than the balance of 50 is refused, and neither the balance nor the list of events
    // changes.
    expectViolation([&] { p.changeCreditsBy(-51, false, false, true); }, "Dedution is more than available credits");
    expectViolation([&] { p.changeGemsBy(-1, false, false, true); }, "Dedution is more than available gems");
    EXPECT_EQ(p.getCurrentCredits(), 50);
    EXPECT_EQ(events.records.size(), 3u);
}

// A reward is a currency change like any other, then says what it paid and on whose behalf:
// what the balance took, so a saturated balance reports the coins it could not take as none.
TEST_F(PlayerProgressTest, ARewardNamesItsSourceAndTheCoinsTheBalanceTook) {
    PPM& p = start();
    EventRecorder rewards({PPM::kCreditsRewardedEvent}, [](const std::string&, void* data) {
        const auto* reward = static_cast<const PPM::CreditsReward*>(data);
        return std::string(reward->source) + " " + std::to_string(reward->coins);
    });
    p.rewardCredits("bonusgame", 250, true, false, true);
    // A reward may be negative and is reported with its sign. The last flag is off, which silences
    // the credits event but not the reward event.
    p.rewardCredits("doublewin", -50, false, false, false);
    // Fills the balance to the top, so none of the 10 coins of the next reward fit.
    p.changeCreditsBy(std::numeric_limits<long long>::max(), false, false, false);
    p.rewardCredits("collect", 10, false, false, true);
    std::vector<std::string> seen;
    for (const EventRecorder::Record& record : rewards.records) seen.push_back(record.data);
    EXPECT_EQ(seen, (std::vector<std::string>{"bonusgame 250", "doublewin -50", "collect 0"}));
    // One event for "bonusgame" and one for "collect", so a reward that adds nothing still
    // announces the balance when asked to.
    EXPECT_EQ(events.names(), (std::vector<std::string>{PPM::kCreditsUpdatedEvent, PPM::kCreditsUpdatedEvent}));
    EXPECT_EQ(storage->strings.at("player_credits_key"), std::to_string(std::numeric_limits<long long>::max()));

    // The smallest long long has no positive counterpart, so this deduction tests the check at its
    // extreme. A refused reward is not reported.
    expectViolation([&] { p.rewardCredits("doublewin", std::numeric_limits<long long>::min(), false, false, true); },
                    "Dedution is more than available credits");
    EXPECT_EQ(rewards.records.size(), 3u);
}

// A level-up changes the star level, the ladder and the credits through several backups; the file
// is replaced once, with the reward in it, so no stored record has the level without its reward.
TEST_F(PlayerProgressTest, ALevelUpReachesTheFileInOneWriteWithItsReward) {
    engine::KeyValueStore::destroyInstance();  // from the harness's memory-only store to a file
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string file = harness.writablePath() + "KeyValueStore.plist";
    useSettings();
    // Built directly, because start() would use the recording storage, and this test is about the
    // real file.
    PPM p(*settings, experience, std::make_shared<UserDefaultsDataStorageManager>(store), true);
    // Puts a full record in the file before the watch begins, so that this write is not counted.
    p.backupUser();
    test_support::FileReplacements replacements(file);
    ASSERT_TRUE(replacements.isWatching());

    p.addXp(7200.0);
    EXPECT_EQ(p.getCurrentStars(), 1);
    // take() gives the replacements since the previous call, so the check after addXp(10.0) starts
    // from zero.
    EXPECT_EQ(replacements.take(), 1);
    const engine::ValueMap stored = engine::FileUtils::getInstance()->readValueMap(file);
    // Read from the file, not from the store in memory. The record has the new star, 1000 + 300
    // credits and the XP left after the level-up.
    EXPECT_EQ(stored.at(PPM::kStarsKey), engine::Value("1"));
    EXPECT_EQ(stored.at(PPM::kCreditsKey), engine::Value("1300"));
    EXPECT_EQ(stored.at(PPM::kXpKey), engine::Value("0.000000"));

    // XP without a level-up is one write as before.
    p.addXp(10.0);
    EXPECT_EQ(replacements.take(), 1);
    engine::KeyValueStore::destroyInstance();
}

TEST_F(PlayerProgressTest, XpExactlyAtTheLimitLevelsUpAndLeavesNothing) {
    PPM& p = start();
    // Reaching the limit is enough, it need not be passed: 7200 - 7200 leaves 0 XP at star 1.
    p.addXp(7200.0);
    EXPECT_EQ(p.getCurrentStars(), 1);
    EXPECT_DOUBLE_EQ(p.getCurrentXp(), 0.0);
    // Nonlinear: 1.5 x the new maximum bet 200.
    EXPECT_EQ(p.getLevelUpReward().newMaxBet, 200);
    EXPECT_EQ(p.getLevelUpReward().bonusCredits, 300);
    EXPECT_EQ(p.getCurrentCredits(), 1300);
    EXPECT_EQ(events.names(), (std::vector<std::string>{PPM::kValidBetsUpdatedEvent, PPM::kCreditsUpdatedEvent,
                                                        PPM::kLevelUpEvent}));
    // The reward is booked without animation, and the level-up event carries the 300 coins as its
    // payload.
    EXPECT_EQ(events.records[1].data, "still");
    EXPECT_EQ(events.records[2].data, "300");
    EXPECT_EQ(storage->strings.at("player_stars_key"), "1");
    EXPECT_EQ(storage->strings.at("player_xp_key"), "0.000000");

    // The reward stays readable after the level-up until it is reset, so whoever shows it has to
    // clear it afterwards.
    p.resetLevelUpReward();
    EXPECT_EQ(p.getLevelUpReward().bonusCredits, 0);
    EXPECT_EQ(p.getLevelUpReward().newMaxBet, 0);
}

TEST_F(PlayerProgressTest, TwoLevelsInOneCallPayOneRewardForTheFinalLevel) {
    PPM& p = start();
    const double limit0 = experience->getXpLimitForStar(0);
    const double limit1 = experience->getXpLimitForStar(1);
    // 7200 for star 0, about 86.4 for star 1 and 5 more: two levels are gained and 5 XP remain.
    // The comparison allows a tiny error because the limits are subtracted as doubles.
    p.addXp(limit0 + limit1 + 5.0);
    EXPECT_EQ(p.getCurrentStars(), 2);
    EXPECT_NEAR(p.getCurrentXp(), 5.0, 1e-9);
    EXPECT_EQ(p.getCurrentValidBets(), (Bets{100, 200, 500}));
    // 1.5 x 500 = 750 for the final level alone. Paying for star 1 as well would have given 300 +
    // 750 = 1050.
    EXPECT_EQ(p.getLevelUpReward().bonusCredits, 750);
    EXPECT_EQ(p.getCurrentCredits(), 1750);
    std::vector<std::string> levelUps;
    for (const auto& record : events.records) {
        if (record.name == PPM::kLevelUpEvent) {
            levelUps.push_back(record.data);
        }
    }
    // One event for both levels, with the same amount that was paid.
    EXPECT_EQ(levelUps, (std::vector<std::string>{"750"}));
    EXPECT_EQ(p.calculateStarsFromXp(), 2) << "nothing more to gain";
}

TEST_F(PlayerProgressTest, LinearLevelUpPaysAShareOfTheNewLimitInCoins) {
    SettingsText text;
    // Star 0 has a range of its own with 10 spins, and stars outside it use the default of 40.
    text.progression = R"(, "ProgressionMechanic": "Linear", "LevelUpData":
        {"DefaultLevelUpSpinsAtMaxBet": 40, "StarRanges": [{"StarRange": [0, 0], "LevelUpSpinsAtMaxBet": 10}]})";
    useSettings(text);
    PPM& p = start();
    // Star 0 needs 10 spins at 200 (2000 XP); star 1 stands for 40 x 200 = 8000 coins, 10% of it.
    p.addXp(2000.0);
    EXPECT_EQ(p.getCurrentStars(), 1);
    EXPECT_EQ(p.getLevelUpReward().bonusCredits, 800);
    // Both calculators can be called whatever the settings say: for the same player the linear one
    // gives 800 and the nonlinear one 1.5 x 200 = 300. Only the linear amount was paid.
    EXPECT_EQ(p.calculateLinearLevelUpReward(), 800);
    EXPECT_EQ(p.calculateNonlinearLevelUpReward(), 300);
}

TEST_F(PlayerProgressTest, SpinXpCountsTheBetUpToTheLadderTopTimesTheMultiplier) {
    PPM& p = start();
    experience->setXPMultiplier(3);
    p.addXpForSpin(1000);  // counted as 200: 3 x 200 / 5000
    EXPECT_NEAR(p.getCurrentXp(), 0.12, 1e-12);
    // Back to 1, so that the rubies add 300 x 200 / 5000 = 12 to the 0.12 already there.
    experience->setXPMultiplier(1);
    p.addXpForRubies(200);  // 300 spins' worth at 200
    EXPECT_NEAR(p.getCurrentXp(), 12.12, 1e-9);
}

TEST_F(PlayerProgressTest, TheSelectionFollowsTheTopBetUntilTheHudTakesIt) {
    // With the max-bet flag set, the selection moves up with the ladder, from index 1 to 2. Once
    // the player has chosen a bet and the flag is off, the index stays at 0 while the ladder grows
    // to three bets.
    struct Case {
        bool pressedBetButton;
        int indexAfterLevelUps;
    } cases[] = {{false, 2}, {true, 0}};
    for (const Case& c : cases) {
        // The storage outlives the manager, so without this the second round would start with the
        // stars of the first.
        storage->strings.clear();
        storage->bools.clear();
        PPM& p = start();
        if (c.pressedBetButton) {
            p.moveToPrevValidBet();
            // The test clears the flag itself, in place of the HUD. Left on, it would make the
            // ladder's growth pull the selection up again.
            p.m_playerData.isMaxBetSelected = false;
            p.backupUser();
        }
        p.addXp(experience->getXpLimitForStar(0) + experience->getXpLimitForStar(1) + 1.0);
        EXPECT_EQ(p.getCurrentValidBets().size(), 3u);
        EXPECT_EQ(p.getPlayerCurrentBetIndex(), c.indexAfterLevelUps) << c.pressedBetButton;
    }
}

TEST_F(PlayerProgressTest, AFixedBetOverridesTheLadderUntilCleared) {
    PPM& p = start();
    p.setFixedBet(500);  // an initial valid bet, though not yet on this player's ladder
    EXPECT_EQ(p.getPlayerCurrentBet(), 500);
    // Stepping still moves the selection underneath, but the fixed bet hides it. After
    // clearFixedBet() the bet is therefore 100, not the 200 from before.
    p.moveToPrevValidBet();
    EXPECT_EQ(p.getPlayerCurrentBetIndex(), 0);
    EXPECT_EQ(p.getPlayerCurrentBet(), 500);
    p.clearFixedBet();
    EXPECT_EQ(p.getPlayerCurrentBet(), 100);

    // 300 is in no ladder of the settings. Both refused calls leave the fixed bet at 0, which
    // means none is set.
    expectViolation([&] { p.setFixedBet(300); }, "Couldn't find the required bet.");
    expectViolation([&] { p.setFixedBet(0); }, "Bet should be greater than 0");
    EXPECT_EQ(p.getFixedBet(), 0);
}

TEST_F(PlayerProgressTest, BetSteppingAndTheCreditsChecks) {
    PPM& p = start();
    p.moveToNextValidBet();
    EXPECT_EQ(p.getPlayerCurrentBetIndex(), 1) << "never past the top";
    EXPECT_TRUE(p.haveCreditsForAnyValidBet());
    p.moveToPrevValidBet();
    p.moveToPrevValidBet();
    EXPECT_EQ(p.getPlayerCurrentBetIndex(), 0) << "never below the bottom";
    // The check looks at bets below the selected one, so it is false at index 0 even with 1000
    // credits.
    EXPECT_FALSE(p.haveCreditsForAnyValidBet()) << "nothing lies below the lowest bet";

    p.updatePlayerStarLevel(2);  // ladder 100, 200, 500 with the top selected
    // updatePlayerStarLevel() pays no reward, so 250 credits are left: not enough for the selected
    // 500, enough for 200.
    p.changeCreditsBy(-750, false, false, false);
    EXPECT_TRUE(p.haveCreditsForAnyValidBet());
    p.reduceToMaxPossibleBet();
    EXPECT_EQ(p.getPlayerCurrentBet(), 200);
    p.setToMaxBet();
    p.changeCreditsBy(-200, false, false, false);  // 50 left: below every bet
    EXPECT_FALSE(p.haveCreditsForAnyValidBet());
    // When no bet can be paid for, the selection falls to the lowest one instead of failing.
    p.reduceToMaxPossibleBet();
    EXPECT_EQ(p.getPlayerCurrentBetIndex(), 0);
    // Finds the index by amount: 500 is the third bet of the ladder, so index 2. It does not ask
    // whether the 50 credits would pay for it.
    p.setPlayerCurrentBetIndexFromBetAmount(500);
    EXPECT_EQ(p.getPlayerCurrentBetIndex(), 2);
    EXPECT_EQ(p.getPlayerMaxBet(), 500);
}

TEST_F(PlayerProgressTest, RulesBrokenByCallers) {
    PPM& p = start();
    // The ladder here is {100, 200}, so 2 is the first index out of range, and 150 lies between
    // two bets without being one.
    struct Case {
        std::function<void()> action;
        const char* message;
    } cases[] = {
        {[&] { p.setPlayerCurrentBetIndex(-1); }, "Bet-index can't be negative"},
        {[&] { p.setPlayerCurrentBetIndex(2); }, "Bet-index out of range"},
        {[&] { p.setPlayerCurrentBetIndexFromBetAmount(150); }, "Unexpected bet amount"},
        {[&] { p.addXpForSpin(-1); }, "Negative bet amount"},
        {[&] { p.updatePlayerStarLevel(-1); }, "Player Star Level must be greater than 0"},
        {[&] {
             // Empties the ladder, so this case has to stay last: the cases before it count on a
             // ladder with two bets.
             p.updatePlayerValidBetsAndNotify({});
             p.getPlayerMaxBet();
         },
         "currentValidBets should not be empty"},
    };
    for (const Case& c : cases) {
        expectViolation(c.action, c.message);
    }
}

TEST_F(PlayerProgressTest, EveryRefreshWithoutACreditsDivisorAppliesTheStarLadder) {
    PPM& p = start();
    // The ladder does not change here, yet the event is posted, which makes two events together
    // with the star change.
    p.updatePlayerValidBets();
    p.updatePlayerStarLevel(5);
    EXPECT_EQ(p.getCurrentValidBets(), (Bets{100, 200, 500, 1000}));
    EXPECT_EQ(p.getPlayerCurrentBet(), 1000);
    EXPECT_EQ(events.names(), (std::vector<std::string>{PPM::kValidBetsUpdatedEvent, PPM::kValidBetsUpdatedEvent}));
}

TEST_F(PlayerProgressTest, WithACreditsDivisorTheLadderOnlyGrowsUntilARestart) {
    SettingsText text;
    // More start credits, so that the divisor allows far more than the star ladder: 100000 / 10 =
    // 10000.
    text.common = replaced(text.common, R"("StartCredits": 1000)", R"("StartCredits": 100000)");
    text.validBets = withMembers(text.validBets, R"(, "MaxBetCreditsDivisor": 10.0)");
    useSettings(text);
    PPM& p = start();
    EXPECT_EQ(p.getCurrentValidBets(), (Bets{100, 200})) << "a start restores the star ladder only";

    p.updatePlayerValidBets();  // 100000 credits allow bets up to 10000
    ASSERT_EQ(p.getCurrentValidBets().size(), 22u);
    EXPECT_EQ(p.getPlayerMaxBet(), 10000);
    // The top bet was selected before, so the selection moves with the top from index 1 to 21.
    EXPECT_EQ(p.getPlayerCurrentBetIndex(), 21);
    EXPECT_EQ(events.names(), (std::vector<std::string>{PPM::kValidBetsUpdatedEvent}));

    // Leaves 1000 credits, for which the divisor allows only 100, well below the bets already on
    // the ladder.
    p.changeCreditsBy(-99000, false, false, false);
    p.updatePlayerValidBets();
    EXPECT_EQ(p.getCurrentValidBets().size(), 22u) << "losing coins never takes a bet away";
    // The ladder did not change, so no second event is posted. Without a divisor the same refresh
    // would have posted one.
    EXPECT_EQ(events.records.size(), 1u);

    PPM& again = start();
    EXPECT_EQ(again.getCurrentValidBets(), (Bets{100, 200}));
    EXPECT_EQ(again.getPlayerCurrentBetIndex(), 1);
    // Index 21 has no place on the restored ladder of two bets, so the new start brings both the
    // selection and the stored text to 1.
    EXPECT_EQ(storage->strings.at("player_bet_key"), "1");
}

// A spin that spends the coins down below the lowest bet and levels up keeps the star ladder.
TEST_F(PlayerProgressTest, ALevelUpOnTheLastCoinsKeepsTheStarLadder) {
    // The bet at star 1 is 200, so 0 or 1000 credits remain after it. Divided by 20 that allows
    // bets up to 0 or 50, both below the lowest bet of 100, so the credits alone would leave no
    // bet at all.
    for (long long startCredits : {200LL, 1200LL}) {
        SettingsText text;
        text.common =
            replaced(text.common, R"("StartCredits": 1000)", "\"StartCredits\": " + std::to_string(startCredits));
        text.validBets = withMembers(text.validBets, R"(, "MaxBetCreditsDivisor": 20.0)");
        useSettings(text);
        storage->strings.clear();
        // Starts at star 1, so that the level-up goes to star 2, where 500 joins the ladder.
        storage->strings["player_stars_key"] = "1";
        // Start-up cuts stored XP to the limit minus 1, so the spin's XP is multiplied past it.
        storage->strings["player_xp_key"] =
            CommonModuleUtils::getStringFromDouble(experience->getXpLimitForStar(1) - 1.0);
        // A spin at 200 gives 200 / 5000 = 0.04 XP, and 50 times that is 2. From the limit minus 1
        // this passes the limit by 1.
        experience->setXPMultiplier(50);
        PPM& p = start();
        const long long bet = p.getPlayerCurrentBet();
        // The bet is paid before the XP is added, as in a real spin, so the level-up refreshes the
        // ladder while the credits are at their lowest.
        p.changeCreditsBy(-bet, false, false, true);
        p.addXpForSpin(bet);
        EXPECT_EQ(p.getCurrentStars(), 2) << startCredits;
        EXPECT_EQ(p.getCurrentValidBets(), (Bets{100, 200, 500}));
        // The reward is 1.5 x 500 = 750, so the final credits are 750 and 1750.
        EXPECT_EQ(p.getCurrentCredits(), startCredits - bet + 750);
    }
}

}  // namespace
