/*
 * Drives the rigging manager and the player type manager together through app starts, foregrounds
 * and spins, and checks which spins get a rig type. A test writes a JSON configuration under its
 * own resource root, builds both managers with start() and then plays spins through spin(), which
 * calls the managers in a fixed order. The stored session count, the clock, the random sequence
 * and the player's data outlive a start() within a test, so cases that need a first session of the
 * day remove the stored count first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "PlayerTestSupport.h"
#include "RiggingTestSupport.h"
#include "engine/base/Clock.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/rigging/PlayerTypeManager.h"
#include "spin/rigging/RiggingManager.h"

namespace {

// Seconds, the unit advanceClock is given: 23 * kHour + 3599 is one second short of a day.
constexpr double kHour = 3600.0;
constexpr double kDay = 24 * kHour;

// The configuration is read from a resource root of the test's own, under the writable path.
class RiggingManagerTest : public PlayerTest {
protected:
    // The fixed seed makes the draws repeatable from run to run. The root holds no rigging file
    // until a test calls writeConfiguration.
    RiggingManagerTest() {
        engine::FileUtils::getInstance()->setResourceRoot(harness.writablePath() + "res/");
        RandomNumberGenerator::seed(20240611u);
        // A player who is not in the first-time experience unless a test says so.
        player->m_playerData.totalSpins = 500;
    }
    // The rigging manager was built on *types, so it goes first. Both are gone before the base
    // class destroys the player they were built with, and the reseeding keeps the fixed sequence
    // from leaking into later tests.
    ~RiggingManagerTest() override {
        rigging.reset();
        types.reset();
        RandomNumberGenerator::seedFromDevice();
    }

    // ASSERT_TRUE leaves only this helper, so after a failed write the test itself carries on. A
    // later call replaces the file; tests then call start() so that new managers work from the new
    // text.
    void writeConfiguration(const std::string& text) {
        const std::string folder = engine::FileUtils::getInstance()->getResourceRoot() + "data/";
        ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(folder));
        const std::string path = folder + "RiggingData.json";
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeText(path, text));
    }
    void writeConfiguration(const RiggingText& text) { writeConfiguration(text.str()); }

    // The game's start: the player type manager, the rigging manager, then the type manager's
    // configuration from the rigging manager.
    RiggingManager& start() {
        // Both old managers are released before new ones are built. Plain assignment would
        // construct the new one first, and for a moment two managers would exist side by side. The
        // store is left alone, so a second call acts as another app start of the same player.
        rigging.reset();
        types.reset();
        types = std::make_unique<PlayerTypeManager>(*player);
        rigging = std::make_unique<RiggingManager>(*player, *types);
        // The two depend on each other: the rigging manager needs *types to be constructed, and
        // the type manager needs the configuration that the rigging manager provides, hence this
        // separate last step.
        types->init(rigging->getRiggingConfiguration());
        return *rigging;
    }

    // One spin's calls, in the game scene's order; the rig type the spin gets.
    RigType spin() {
        rigging->startSpin();
        types->startSpin();
        // Counted after both startSpin calls, so the managers see the number of spins finished
        // before this one: 0 on a new player's first spin.
        ++player->m_playerData.totalSpins;
        return rigging->getRigType();
    }

    // The spins of a session (1-based) that were given a rig type, with it.
    std::vector<std::pair<int, RigType>> riggedSpins(int count, bool removeUsed = true) {
        // Removing the option stands for a spin that was really rigged; with removeUsed false the
        // same option can come back on the next spin. Numbering begins at 1 in each call, so it
        // matches the session's spins only when called right after a start() or foreground().
        std::vector<std::pair<int, RigType>> rigged;
        for (int i = 1; i <= count; ++i) {
            const RigType type = spin();
            if (type != RigType::NONE) {
                rigged.emplace_back(i, type);
                if (removeUsed) {
                    rigging->removeRiggedOption();
                }
            }
        }
        return rigged;
    }

    // Declared before rigging because members are destroyed in reverse order, which also releases
    // the rigging manager first.
    std::unique_ptr<PlayerTypeManager> types;
    std::unique_ptr<RiggingManager> rigging;
};

RiggingText spinRigText(const std::string& ranges, int ftux = 0, const std::string& dayLimits = "") {
    RiggingText text;
    // Without day limits the shorter call keeps spinNumberRig's own default; passing the empty
    // string on would replace that default.
    text.spinNumberBasedRig = dayLimits.empty() ? spinNumberRig(ranges, ftux) : spinNumberRig(ranges, ftux, dayLimits);
    return text;
}

TEST_F(RiggingManagerTest, AMissingConfigurationStops) {
    expectViolation([&] { start(); }, "Rigging Data JSON file is missing.");
}

// Downloaded bundle folders come before the resource root on the search paths; none of them
// may change the rigging.
TEST_F(RiggingManagerTest, OnlyTheAppsOwnConfigurationIsRead) {
    const std::string bundle = harness.writablePath() + "bundle/";
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(bundle + "data/"));
    // This text is valid and would rig the first spin, so start() could not stop with the
    // missing-file message if the bundle were read.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeText(bundle + "data/RiggingData.json",
                                                            spinRigText(R"([{"Range": [1, 1]}])").str()));
    engine::FileUtils::getInstance()->addSearchPath(bundle, true);
    expectViolation([&] { start(); }, "Rigging Data JSON file is missing.");
    writeConfiguration(RiggingText());
    // An empty container shows that the bundle's one option was not merged in either.
    EXPECT_TRUE(start().getRigOptionContainer().empty());
}

TEST_F(RiggingManagerTest, WithoutRiggingSectionsNoSpinIsEverRigged) {
    writeConfiguration(RiggingText());
    start();
    setCredits(1);
    EXPECT_TRUE(riggedSpins(50).empty());
    EXPECT_FALSE(rigging->isRiggingEnabledForCurrentSpin());
    // The offer type may be asked for only while the current spin is rigged, so callers have to
    // check that first.
    expectViolation([&] { (void)rigging->getRiggedSpecialOfferType(); }, "Rigging should be enabled");
}

TEST_F(RiggingManagerTest, SessionsAreCountedPer24HourWindow) {
    writeConfiguration(RiggingText());
    start();
    EXPECT_EQ(rigging->getPerDaySessionCount(), 1);
    // The window start is kept as a decimal string of milliseconds. The exact comparison relies on
    // the clock standing still between start() and this line.
    EXPECT_EQ(store().getString("PER_DAY_SESSION_START_TIMESTAMP_FOR_RIGGING"),
              std::to_string(engine::Clock::nowMilliseconds()));
    const std::string windowStart = store().getString("PER_DAY_SESSION_START_TIMESTAMP_FOR_RIGGING");

    harness.advanceClock(23 * kHour + 3599);
    start();  // a second app start within the window
    // The count lives in the store, so it goes on from 1 to 2 although both managers were rebuilt.
    // Coming to the foreground counts as a session as well.
    EXPECT_EQ(rigging->getPerDaySessionCount(), 2);
    foreground();
    EXPECT_EQ(rigging->getPerDaySessionCount(), 3);
    EXPECT_EQ(store().getInt("PER_DAY_SESSION_COUNT_FOR_RIGGING"), 3);
    EXPECT_EQ(store().getString("PER_DAY_SESSION_START_TIMESTAMP_FOR_RIGGING"), windowStart);

    // Exactly 24 hours already belongs to the next window: the count falls back to 1 instead of
    // rising to 4, and a new start time is stored.
    harness.advanceClock(1);  // 24 hours after the window's start
    foreground();
    EXPECT_EQ(rigging->getPerDaySessionCount(), 1);
    EXPECT_EQ(store().getString("PER_DAY_SESSION_START_TIMESTAMP_FOR_RIGGING"),
              std::to_string(engine::Clock::nowMilliseconds()));

    rigging.reset();  // the listener leaves with its manager
    foreground();
    EXPECT_EQ(store().getInt("PER_DAY_SESSION_COUNT_FOR_RIGGING"), 1);
}

TEST_F(RiggingManagerTest, ADamagedOrFutureWindowStartOpensANewWindow) {
    writeConfiguration(RiggingText());
    // Four unusable values: no number, a number with trailing letters, twenty digits that overflow
    // 64 bits, and a time one hour ahead. Had the window been accepted, the stored count of 4
    // would have become 5.
    for (const std::string& stored :
         {std::string("yesterday"), std::string("12abc"), std::string("99999999999999999999"),
          std::to_string(engine::Clock::nowMilliseconds() + 3600000)}) {
        SCOPED_TRACE(stored);
        store().setInt("PER_DAY_SESSION_COUNT_FOR_RIGGING", 4);
        store().setString("PER_DAY_SESSION_START_TIMESTAMP_FOR_RIGGING", stored);
        start();
        EXPECT_EQ(rigging->getPerDaySessionCount(), 1);
        EXPECT_EQ(store().getString("PER_DAY_SESSION_START_TIMESTAMP_FOR_RIGGING"),
                  std::to_string(engine::Clock::nowMilliseconds()));
    }
}

TEST_F(RiggingManagerTest, ARangeOpensOnceAtARandomSpinOfItsFirstHalf) {
    writeConfiguration(spinRigText(R"([{"Range": [10, 10], "RigType": "Win"}])"));
    start();
    EXPECT_EQ(riggedSpins(30), (std::vector<std::pair<int, RigType>>{{10, RigType::WIN}}));

    // The last possible opening is the start plus half the distance to the end, rounded down: 10 +
    // 3 / 2 = 11. A range of one spin, as above, can open only there.
    writeConfiguration(spinRigText(R"([{"Range": [10, 13]}])"));
    std::set<int> openings;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Seeded before start(), since the opening is drawn while the managers are set up. Forty
        // seeds are enough for both openings to turn up.
        RandomNumberGenerator::seed(seed);
        store().remove("PER_DAY_SESSION_COUNT_FOR_RIGGING");  // each run its first session of the day
        start();
        const auto rigged = riggedSpins(20);
        ASSERT_EQ(rigged.size(), 1u) << seed;
        openings.insert(rigged[0].first);
    }
    EXPECT_EQ(openings, (std::set<int>{10, 11}));
}

TEST_F(RiggingManagerTest, AnOptionStaysUntilASpinIsActuallyRiggedAndIsUsedOncePerRun) {
    writeConfiguration(spinRigText(R"([{"Range": [2, 4], "SpecialOffer": "XpMultiplier"}])"));
    start();
    // The container's range already starts at the drawn opening, not at the configured 2. For [2,
    // 4] that is 2 or 3.
    const int opening = rigging->getRigOptionContainer().at(0).range.getStart();
    ASSERT_GE(opening, 2);
    ASSERT_LE(opening, 3);
    std::vector<int> requested;
    for (int i = 1; i <= 6; ++i) {
        // Uses spin() directly and never removes the option, so it is offered on each spin from
        // the opening to the range's end, which is included. An opening of 3 gives spins 3 and 4.
        if (spin() != RigType::NONE) {
            requested.push_back(i);
            EXPECT_EQ(rigging->getRiggedSpecialOfferType(), SpecialOfferType::XP_MULTIPLIER);
        }
    }
    std::vector<int> expected;
    for (int i = opening; i <= 4; ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(requested, expected);  // never rigged, so never removed

    foreground();  // a new session: the same option again, used up at its first rigged spin
    EXPECT_EQ(riggedSpins(10).size(), 1u);
    // The removal outlasts the new session: the option had come back after the earlier foreground
    // only because it was still unused.
    foreground();
    EXPECT_TRUE(riggedSpins(10).empty());
}

TEST_F(RiggingManagerTest, LowCoinsRiggingWinsOverSpinNumberRigging) {
    RiggingText text = spinRigText(R"([{"Range": [1, 3], "RigType": "Win", "SpecialOffer": "WinMultiplier"}])");
    text.coinAmountBasedRig = lowCoinRig(
        R"([{"Range": [1, 999], "SpecialOffer": "MysteryGift"}, {"Range": [5000, 6000], "RigType": "Win"}])");
    writeConfiguration(text);
    start();
    setCredits(500);
    EXPECT_EQ(spin(), RigType::TRIGGER);
    EXPECT_TRUE(rigging->isLowCoinsRiggingEnabled());
    EXPECT_FALSE(rigging->isSpinNumberRiggingEnabled());
    EXPECT_EQ(rigging->getRiggedSpecialOfferType(), SpecialOfferType::MYSTERY_GIFT);

    setCredits(5500);  // the second range
    EXPECT_EQ(spin(), RigType::WIN);
    EXPECT_EQ(rigging->getRiggedSpecialOfferType(), SpecialOfferType::NONE);

    // One above the end of the first range. This is spin 3, the last of the spin-number range,
    // which opened at 1 or 2 and is still unused because low-coins rigging took the first two
    // spins.
    setCredits(1000);  // between the ranges: the spin-number option applies again
    EXPECT_EQ(spin(), RigType::WIN);
    EXPECT_TRUE(rigging->isSpinNumberRiggingEnabled());
    EXPECT_FALSE(rigging->isLowCoinsRiggingEnabled());
    EXPECT_EQ(rigging->getRiggedSpecialOfferType(), SpecialOfferType::WIN_MULTIPLIER);

    // A player who bought something never gets low-coins rigging.
    setCredits(500);
    player->m_playerData.purchases = {"coins.small"};
    foreground();
    // The rig type is not checked here: whether this first spin of the new session gets
    // spin-number rigging depends on the opening, 1 or 2.
    spin();
    EXPECT_FALSE(rigging->isLowCoinsRiggingEnabled());
}

TEST_F(RiggingManagerTest, LowCoinsRiggingEndsAfterItsDaysFromInstallation) {
    RiggingText text;
    text.coinAmountBasedRig = lowCoinRig(R"([{"Range": [1, 999]}])", 7);
    writeConfiguration(text);
    store().setString("GAME_COMMON_INSTALL_TIME", std::to_string(engine::Clock::nowTime()));
    start();
    setCredits(10);
    // Days are counted whole: 691199 seconds is still day 7, and the limit of 7 includes that day.
    // One second more makes 8. No start() or foreground() lies between the two spins, so the age
    // is checked again on each spin.
    harness.advanceClock(7 * kDay + kDay - 1);  // day 7
    EXPECT_EQ(spin(), RigType::TRIGGER);
    harness.advanceClock(1);  // day 8
    EXPECT_EQ(spin(), RigType::NONE);
}

TEST_F(RiggingManagerTest, ACasinoPlayerIsNeverRigged) {
    RiggingText text = spinRigText(R"([{"Range": [1, 5]}, {"Range": [6, 9], "RigType": "Win"}])");
    text.playerType = R"("Casino")";
    text.coinAmountBasedRig = lowCoinRig(R"([{"Range": [1, 999]}])");
    writeConfiguration(text);
    start();
    ASSERT_EQ(types->getPlayerType(), PlayerType::CASINO);
    // 10 credits fall into the low-coins range and 5000 do not, so both kinds of rigging get their
    // chance. Twelve spins run past both spin ranges, and foreground() starts their count anew.
    for (long long credits : {10LL, 5000LL}) {
        setCredits(credits);
        foreground();
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(spin(), RigType::NONE);
            EXPECT_FALSE(rigging->isRiggingEnabledForCurrentSpin());
        }
    }
}

TEST_F(RiggingManagerTest, DayLimitsGateSpinNumberRiggingExceptInTheFirstTimeExperience) {
    struct Case {
        std::string dayLimits;
        int sessions;  // app starts within the window before the spins
        bool rigged;
    };
    // The session limit is inclusive: the second session of 2 is still rigged, the third is not. A
    // limit of 0 shuts out even the first session.
    const Case cases[] = {
        {R"([{"Range": [0, 1000], "MaxSessionsPerDay": 2, "Probability": 100}])", 2, true},
        {R"([{"Range": [0, 1000], "MaxSessionsPerDay": 2, "Probability": 100}])", 3, false},
        {R"([{"Range": [0, 1000], "MaxSessionsPerDay": 0, "Probability": 100}])", 1, false},
        {R"([{"Range": [0, 1000], "MaxSessionsPerDay": 5, "Probability": 0}])", 1, false},
        {R"([{"Range": [3, 1000], "MaxSessionsPerDay": 5, "Probability": 100}])", 1, false},  // day 0 not covered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayLimits + " sessions " + std::to_string(c.sessions));
        // With both keys gone the first start() opens a window at 1 and each further one adds 1,
        // so the count equals c.sessions when the spin is made.
        store().remove("PER_DAY_SESSION_COUNT_FOR_RIGGING");
        store().remove("PER_DAY_SESSION_START_TIMESTAMP_FOR_RIGGING");
        writeConfiguration(spinRigText(R"([{"Range": [1, 1]}])", 10, c.dayLimits));
        player->m_playerData.totalSpins = 500;
        for (int i = 0; i < c.sessions; ++i) {
            start();
        }
        EXPECT_EQ(spin() != RigType::NONE, c.rigged);

        // In the first-time experience the day limits do not matter.
        player->m_playerData.totalSpins = 0;
        store().setString("PLAYER_TYPE", "Casual");
        // One more start raises the session count again, to 4 against a limit of 2 in the second
        // case, and the spin is rigged all the same.
        start();
        ASSERT_TRUE(types->isInFirstTimeUserExperience());
        EXPECT_EQ(spin(), RigType::TRIGGER);
    }
}

// The chance is drawn once on every spin that reaches the day-limit check, and never otherwise.
TEST_F(RiggingManagerTest, OneDayLimitDrawPerSpin) {
    RiggingText text = spinRigText(R"([{"Range": [1, 3]}])", 0,
                                   R"([{"Range": [0, 1000], "MaxSessionsPerDay": 5, "Probability": 50}])");
    text.coinAmountBasedRig = lowCoinRig(R"([{"Range": [1, 999]}])");
    writeConfiguration(text);
    start();
    setCredits(5000);
    // Created after start(), so the draws for the range openings stay out of the list.
    RecordedDraws draws;
    for (int i = 0; i < 6; ++i) {
        spin();
    }
    // Six draws although the range ends at spin 3: the chance is drawn whether or not an option is
    // open.
    EXPECT_EQ(draws.calls(), std::vector<std::string>(6, "I 1 100"));

    draws.clear();
    setCredits(10);  // low-coins rigging: the spin-number state is not evaluated
    spin();
    EXPECT_TRUE(draws.calls().empty());

    // A probability of 0 refuses the spin without drawing, so the random sequence does not move.
    writeConfiguration(spinRigText(R"([{"Range": [1, 3]}])", 0,
                                   R"([{"Range": [0, 1000], "MaxSessionsPerDay": 5, "Probability": 0}])"));
    start();
    draws.clear();
    spin();
    EXPECT_TRUE(draws.calls().empty());
}

TEST_F(RiggingManagerTest, TheBundledConfigurationRigsANewPlayer) {
    // The shipped file is copied into the test's root because the manager reads only from there.
    writeConfiguration(
        engine::FileUtils::getInstance()->readText(std::string(SLOT_RESOURCES_DIR) + "data/RiggingData.json"));
    player->m_playerData.totalSpins = 0;
    start();
    EXPECT_TRUE(types->isInFirstTimeUserExperience());
    const auto rigged = riggedSpins(20);
    // The ranges 3 to 5 and 10 to 13 each give one spin, as used options are removed. The file's
    // day limit allows five sessions at 100 percent, so the second option is rigged whether or not
    // the first-time experience has ended by then. Changing the shipped ranges means changing
    // these bounds.
    ASSERT_EQ(rigged.size(), 2u);
    EXPECT_GE(rigged[0].first, 3);
    EXPECT_LE(rigged[0].first, 4);
    EXPECT_EQ(rigged[0].second, RigType::WIN);
    EXPECT_GE(rigged[1].first, 10);
    EXPECT_LE(rigged[1].first, 11);
    EXPECT_EQ(rigged[1].second, RigType::TRIGGER);
}

}  // namespace
