#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "commands/CommandQueue.h"
#include "commands/gamemodes/BonusGameCommand.h"
#include "commands/popups/CollectPopupCommand.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ScratchFolder.h"
#include "level/progress/PlayerActionsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "services/routes/RouteManager.h"
#include "services/routes/RouteModelPopupCollect.h"
#include "support/FileReplacements.h"
#include "support/FileStoreGame.h"
#include "support/SpinBoundary.h"

namespace {

using gamescenetest::FileStoreGame;
using gamescenetest::GameSceneParts;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A press, between frames or inside one, replaces the store file once, and what it holds then is
// the whole spin: its bet, XP, win and count. The frames that show the spin write at most once each.
TEST(SpinDurabilityTest, ASpinReachesTheFileInOneReplacementWithItsWinAndCount) {
    engine::ScratchFolder folder("spinstep");
    FileStoreGame game(folder.path());
    ASSERT_NE(game.scene, nullptr);
    PlayerProgressManager& player = game.parts->player;
    game.harness.step();  // the opening's changes on file
    test_support::FileReplacements replacements(game.storeFile());
    ASSERT_TRUE(replacements.isWatching());
    const std::string winTotalKey = PlayerActionsManager::getKey(PlayerActionsManager::kTotalWinCounter,
                                                                 player.currentLevelIndex);
    auto storedWinTotal = [&winTotalKey](const engine::ValueMap& stored) {
        auto found = stored.find(winTotalKey);
        return found == stored.end() ? 0 : std::stoll(found->second.asString());
    };
    const long long winTotalBefore =
        storedWinTotal(engine::FileUtils::getInstance()->readValueMap(game.storeFile()));
    long long won = 0;
    for (int spin = 1; spin <= 6; ++spin) {
        const bool insideFrame = spin % 2 == 0;
        SCOPED_TRACE(std::to_string(spin) + (insideFrame ? " pressed inside a frame" : " pressed between frames"));
        const long long credits = player.getCurrentCredits();
        const long long bonus = player.getLevelUpReward().bonusCredits;
        const unsigned int spins = player.m_playerData.totalSpins;
        replacements.take();

        game.press(insideFrame);
        EXPECT_EQ(replacements.take(), 1);
        const long long win = game.scene->getCurrentSpinWin();
        won += win;
        EXPECT_EQ(player.m_playerData.totalSpins, spins + 1);
        EXPECT_EQ(player.getCurrentCredits(),
                  credits - GameSceneParts::kBet + win + (player.getLevelUpReward().bonusCredits - bonus));
        const engine::ValueMap stored = engine::FileUtils::getInstance()->readValueMap(game.storeFile());
        EXPECT_EQ(spin_boundary::recordLine(stored), game.record());
        EXPECT_EQ(storedWinTotal(stored), winTotalBefore + won);

        int busiestFrame = 0;
        ASSERT_TRUE(game.settle([&] { busiestFrame = std::max(busiestFrame, replacements.take()); }));
        EXPECT_LE(busiestFrame, 1);
        EXPECT_EQ(spin_boundary::recordLine(engine::FileUtils::getInstance()->readValueMap(game.storeFile())),
                  game.record());
    }
    EXPECT_GT(won, 0) << "no spin won: the win's part of the write went untried";
}

// A reward and the balance it changes are stored in one replacement of the file: a bonus game's
// coins with its gems, a collected gift with its route's claim (so it is neither lost nor paid
// twice after a kill).
TEST(SpinDurabilityTest, ARewardReachesTheFileInOneWriteWithWhatItChanges) {
    engine::ScratchFolder folder("rewardstep");
    FileStoreGame game(folder.path());
    ASSERT_NE(game.scene, nullptr);
    PlayerProgressManager& player = game.parts->player;
    game.harness.step();
    test_support::FileReplacements replacements(game.storeFile());
    ASSERT_TRUE(replacements.isWatching());
    auto stored = [&](const char* key) {
        const engine::ValueMap values = engine::FileUtils::getInstance()->readValueMap(game.storeFile());
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second.asString();
    };

    // The bonus game's prizes: coins and gems together.
    const long long credits = player.getCurrentCredits();
    const long long gems = player.getCurrentGems();
    auto bonusGame = game.parts->factory.createBonusGameCommand(nullptr);
    bonusGame->setCompleteCallback([] {});
    bonusGame->onBonusGameFinished(700, 3);
    EXPECT_EQ(replacements.take(), 1);
    EXPECT_EQ(stored(PlayerProgressManager::kCreditsKey), std::to_string(credits + 700));
    EXPECT_EQ(stored(PlayerProgressManager::kGemsKey), std::to_string(gems + 3));

    // A collected gift: the coins and the route's claim, which uncaches the route.
    RouteManager& routes = *RouteManager::getInstance();
    const CollectPopup::PopupData gift("Gift", "From us", 40, Currency::COINS);
    auto route = RouteModelPopupCollect::create(Route::Type::REWARD, Route::Channel::MESSENGER, "gift-1", gift);
    routes.getRoutesVector(route->getType()).push_back(route);
    ASSERT_EQ(routes.processNextRoute(route->getType()), route);
    CommandQueue queue;
    queue.push(game.parts->factory.createCollectPopupCommand(player, "Messenger", "gift-1", gift));
    queue.start();
    game.harness.step(20);
    ASSERT_TRUE(game.harness.tap(game.harness.find("**/btnCollect")));
    // The gift is paid once its icons have flown, inside a frame; that frame writes once.
    int frames = 0;
    for (replacements.take(); player.getCurrentCredits() == credits + 700 && frames < 200; ++frames) {
        game.harness.step();
        EXPECT_LE(replacements.take(), player.getCurrentCredits() == credits + 700 ? 0 : 1);
    }
    EXPECT_EQ(player.getCurrentCredits(), credits + 740);
    EXPECT_EQ(stored(PlayerProgressManager::kCreditsKey), std::to_string(credits + 740));
    EXPECT_TRUE(routes.getWasRouteProcessed(Route::Channel::MESSENGER, "gift-1"));
    EXPECT_EQ(stored(RouteManager::kCacheKey), engine::KeyValueStore::getInstance()->getString(RouteManager::kCacheKey));
    game.harness.step(100);
    queue.clear();
}

// How a run of the spin child went: the presses it reported, and how it ended.
struct ChildRun {
    int presses = 0;
    bool killed = false;
    bool exitedCleanly = false;
};

// Runs the spin child to its end (`killAfterPresses` -1), or kills it with SIGKILL once it has
// stored its first record and reported `killAfterPresses` presses, `delayUs` microseconds later.
ChildRun runChild(const std::string& folder, const std::string& log, int spins, int killAfterPresses, int delayUs) {
    ChildRun run;
    int report[2];
    if (pipe(report) != 0) {
        ADD_FAILURE() << "no pipe";
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        const std::string spinsText = std::to_string(spins);
        const std::string fdText = std::to_string(report[1]);
        execl(SLOT_SPIN_CHILD, SLOT_SPIN_CHILD, folder.c_str(), log.c_str(), spinsText.c_str(), fdText.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        ADD_FAILURE() << "no child";
        return run;
    }
    // Whatever happens below, the child does not outlive the run.
    struct Reaper {
        pid_t pid;
        int status = 0;
        ~Reaper() {
            if (pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
        }
    } reaper{child};

    bool ready = false;
    char what = 0;
    // Every read ends: the child writes its next report or exits, which closes the pipe.
    while (read(report[0], &what, 1) == 1) {
        ready = ready || what == 'r';
        run.presses += what == 's' ? 1 : 0;
        if (killAfterPresses >= 0 && ready && run.presses >= killAfterPresses) {
            usleep(static_cast<useconds_t>(delayUs));
            run.killed = kill(child, SIGKILL) == 0;
            break;
        }
    }
    close(report[0]);
    int status = 0;
    if (waitpid(child, &status, 0) == child) {
        reaper.pid = 0;
        run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.killed = run.killed && WIFSIGNALED(status);
    }
    return run;
}

// A child plays spins on a file store and is killed at a random instant, 100 times; each store it
// leaves must parse and hold the record of a boundary of an unkilled run of the same spins (the
// child plays the same seeded game every time): the start, a spin's whole step or a reward's. And
// no step already done is lost: the stored spin count is at least the presses before the last.
// The instants come from a seeded generator and are counted in presses reported over a pipe,
// so whether the test passes never depends on the machine's speed.
TEST(SpinDurabilityTest, AStoreKilledAtAnyInstantSitsAtASpinBoundary) {
    constexpr int kSpins = 4;
    constexpr int kKills = 100;
    engine::ScratchFolder root("spinkills");
    ASSERT_FALSE(root.path().empty());

    const std::string referenceFolder = root.path() + "reference/";
    const std::string referenceLog = root.path() + "reference.log";
    std::filesystem::create_directories(referenceFolder);
    const ChildRun reference = runChild(referenceFolder, referenceLog, kSpins, -1, 0);
    ASSERT_TRUE(reference.exitedCleanly);
    ASSERT_EQ(reference.presses, kSpins);
    const std::vector<std::string> boundaries = spin_boundary::readLog(referenceLog);
    ASSERT_GE(boundaries.size(), static_cast<size_t>(kSpins + 1)) << "every press changes the record";
    const spin_boundary::Verdict finished = spin_boundary::check(referenceFolder + "KeyValueStore.plist", boundaries);
    ASSERT_TRUE(finished.atBoundary()) << finished.problem << "\n" << finished.record;
    EXPECT_EQ(finished.boundary, static_cast<int>(boundaries.size()) - 1);

    std::mt19937 random(20270101u);
    std::uniform_int_distribution<int> pressesBeforeKill(0, kSpins);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    for (int round = 0; round < kKills; ++round) {
        const int presses = pressesBeforeKill(random);
        const int delay = delayUs(random);
        SCOPED_TRACE("kill " + std::to_string(round) + ": after " + std::to_string(presses) + " presses and " +
                     std::to_string(delay) + " us");
        const std::string folder = root.path() + "kill" + std::to_string(round) + "/";
        const std::string log = root.path() + "kill" + std::to_string(round) + ".log";
        std::filesystem::create_directories(folder);
        const ChildRun run = runChild(folder, log, kSpins, presses, delay);
        ASSERT_TRUE(run.killed || run.exitedCleanly);

        // The child replays the reference: its own log is a prefix of it.
        const std::vector<std::string> own = spin_boundary::readLog(log);
        ASSERT_LE(own.size(), boundaries.size());
        for (size_t i = 0; i < own.size(); ++i) {
            ASSERT_EQ(own[i], boundaries[i]) << "the child did not replay the reference run at line " << i;
        }
        const spin_boundary::Verdict verdict = spin_boundary::check(folder + "KeyValueStore.plist", boundaries);
        ASSERT_TRUE(verdict.atBoundary()) << verdict.problem << "\nstored: " << verdict.record;
        const int storedSpins = std::stoi(spin_boundary::field(verdict.record, PlayerProgressManager::kTotalSpinsKey));
        EXPECT_GE(storedSpins, run.presses - 1);
        std::filesystem::remove_all(folder);
    }
}

// The checker other hosts use: a store at a logged boundary passes, one whose record was never
// logged and one that does not parse are refused with the reason; --record prints a log line.
TEST(SpinDurabilityTest, TheCheckerToolTellsBoundariesFromOtherStores) {
    engine::ScratchFolder root("spincheck");
    const std::string store = root.path() + "KeyValueStore.plist";
    const std::string log = root.path() + "boundaries.log";
    const std::string out = root.path() + "out.txt";
    auto runChecker = [&](const std::string& arguments) {
        const int status = std::system((std::string(SLOT_SPIN_BOUNDARY_CHECK) + " " + arguments + " > " + out).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->writeValueMap({{PlayerProgressManager::kCreditsKey, engine::Value("999800")},
                                      {PlayerProgressManager::kTotalSpinsKey, engine::Value("1")},
                                      {"unrelated", engine::Value(3)}},
                                     store));
    ASSERT_EQ(runChecker("--record " + store), 0);
    const std::string line = slurp(out);
    ASSERT_FALSE(line.empty());
    ASSERT_TRUE(files->writeText(log, "start\n" + line));

    EXPECT_EQ(runChecker(store + " " + log), 0);
    EXPECT_EQ(slurp(out).rfind("at boundary 1 of 2\n", 0), 0u) << slurp(out);

    ASSERT_TRUE(files->writeValueMap({{PlayerProgressManager::kCreditsKey, engine::Value("999600")},
                                      {PlayerProgressManager::kTotalSpinsKey, engine::Value("1")}},
                                     store));
    EXPECT_EQ(runChecker(store + " " + log), 1);
    EXPECT_NE(slurp(out).find("at no logged boundary"), std::string::npos) << slurp(out);

    ASSERT_TRUE(files->writeText(store, "<plist><dict><key>player_cred"));
    EXPECT_EQ(runChecker(store + " " + log), 1);
    EXPECT_NE(slurp(out).find("does not parse"), std::string::npos) << slurp(out);
}

}  // namespace
