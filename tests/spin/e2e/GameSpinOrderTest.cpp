#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/GameSceneSpin.h"
#include "../support/RecordingOutcomeStorage.h"
#include "../support/SampleLevelSpinTest.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/wins/WinManager.h"

namespace {

// Level 1 with the bundled rigging configuration (a win rig early in the session, a trigger rig
// around the tenth spin), a player past the first-time experience whose credits are above the
// low-coins ranges, and the real rigging, player-type and return-to-player managers.
class GameSpinOrderTest : public spin_support::LoggedSampleLevelSpinTest {
protected:
    GameSpinOrderTest() {
        levels.load("levels/level1/LevelConfig.json", 1);
        player->currentLevelIndex = 1;
        player->m_playerData.totalSpins = 500;
        setCredits(10'000'000);
        // Before the managers, which draw the rigged spins of the session when they start it.
        seedSpinSources(31u);
        types = std::make_unique<PlayerTypeManager>(*player);
        rigging = std::make_unique<RiggingManager>(*player, *types);
        types->init(rigging->getRiggingConfiguration());
        rtp = std::make_unique<RTPManager>(*types, *player, levels);
    }
    ~GameSpinOrderTest() override {
        spinner.reset();
        reference.reset();
        rtp.reset();
        rigging.reset();
        types.reset();
    }

    Spinner& open(bool gameSpinner) {
        Spinner& opened = openSpinner(gameSpinner);
        log.lines.clear();
        return opened;
    }

    // The reels' hidden rows above and below the window are the same on every reel.
    bool isNormalised() const {
        const SimulationGrid& grid = spinner->getSpinnerStateContainer().getSimulationGrid();
        for (int reel = 1; reel < grid.getReelsCount(); ++reel) {
            if (grid.getTopRowForReel(reel) != grid.getTopRowForReel(0) ||
                grid.getBottomRowCountForReel(reel) != grid.getBottomRowCountForReel(0)) {
                return false;
            }
        }
        return true;
    }

    std::unique_ptr<PlayerTypeManager> types;
    std::unique_ptr<RiggingManager> rigging;
    std::unique_ptr<RTPManager> rtp;
    std::unique_ptr<Spinner> reference;
    spin_support::RecordingOutcomeStorage referenceOutcomes;
};

TEST_F(GameSpinOrderTest, EverySpinRunsInTheGameScenesOrder) {
    open(true);
    scene::GameSceneSpin game({*rigging, *types, *rtp, *player, outcomes, *spinner, modes, log});
    std::set<RigType> rigTypes;
    for (int i = 1; i <= 15; ++i) {
        SCOPED_TRACE("session spin " + std::to_string(i));
        log.lines.clear();
        game.startSpin();
        ASSERT_GE(log.lines.size(), 4u);
        const RigType rigType = static_cast<RigType>(log.lines[3].back() - '0');
        rigTypes.insert(rigType);

        // The spin reports its wins when it won and its triggers always, between the bet and the
        // state change; a rigged spin's option goes last.
        const WinManager& wins = spinner->getSpinnerStateContainer().getWinManager();
        const size_t fired = spinner->getTriggerDetector().getTriggerTransitions().size();
        std::vector<std::string> expected{"rigging.startSpin", "playerTypes.startSpin", "rtp.getRewardMultiplier 1",
                                          "rigging.getRigType " + std::to_string(static_cast<int>(rigType)),
                                          "outcome.spinIsStarting 100"};
        if (wins.isWinOccurred()) {
            expected.push_back("outcome.addWin " + std::to_string(wins.getWinData().size()));
        }
        expected.push_back("outcome.addTriggers " + std::to_string(fired));
        expected.push_back("states.useNextStoredState");
        if (rigType != RigType::NONE) {
            expected.push_back("rigging.removeRiggedOption");
        }
        EXPECT_EQ(log.lines, expected);
        EXPECT_EQ(spinner->getRigger().isRigged(), rigType != RigType::NONE);
        if (rigType == RigType::WIN) {
            EXPECT_TRUE(wins.isWinOccurred());
        }
        if (rigType == RigType::TRIGGER) {
            EXPECT_GT(fired, 0u);
        }

        // A fired trigger changes the mode only after the spin: meters first, then the outcome.
        log.lines.clear();
        game.afterSpin();
        if (rigType == RigType::TRIGGER) {
            EXPECT_EQ(log.lines, (std::vector<std::string>{"meters.setGameModeName FreeSpins",
                                                           "outcome.setCurrentGameMode FreeSpins"}));
        }
    }
    EXPECT_EQ(rigTypes, (std::set<RigType>{RigType::NONE, RigType::WIN, RigType::TRIGGER}));
}

// Rigging is the only thing that may change a generated outcome: a game spin that is not rigged,
// and a simulation spin whatever it is asked for, shows exactly what an unrigged simulation spin
// of the same draws shows. Each spin follows a rigged one, whose rigging must not linger.
TEST_F(GameSpinOrderTest, ASpinThatIsNotRiggedKeepsTheGeneratedOutcome) {
    struct Case {
        bool gameSpinner;
        RigType rigType;
    };
    const Case cases[] = {{true, RigType::NONE}, {false, RigType::WIN}, {false, RigType::TRIGGER}};
    for (const Case& c : cases) {
        for (unsigned spinSeed : {3u, 8u, 21u}) {
            SCOPED_TRACE(std::string(c.gameSpinner ? "game" : "simulation") + " rig type " +
                         std::to_string(static_cast<int>(c.rigType)) + " seed " + std::to_string(spinSeed));
            open(c.gameSpinner);
            reference = std::make_unique<Spinner>(modes, referenceOutcomes, serialiser, meters, jackpots, false);
            modes.setLevelData(&levels.getLevelData(1), nullptr);

            seedSpinSources(spinSeed);
            reference->spin(SpinInputData(RigType::NONE, 1.0f, 100));
            const std::string grid = reference->getGridTileNames();
            const long long credits = reference->getSpinnerStateContainer().getWinManager().getCurrentSpinWinCredits();

            spinner->spin(SpinInputData(RigType::WIN, 1.0f, 100));
            seedSpinSources(spinSeed);
            spinner->spin(SpinInputData(c.rigType, 1.0f, 100));
            EXPECT_FALSE(spinner->getRigger().isRigged());
            EXPECT_EQ(spinner->getGridTileNames(), grid);
            EXPECT_EQ(spinner->getSpinnerStateContainer().getWinManager().getCurrentSpinWinCredits(), credits);
            reference.reset();
            spinner.reset();
        }
    }
}

// The bonus level's stacked and mega tiles leave the reels' hidden rows uneven until normalised.
TEST_F(GameSpinOrderTest, ASimulationSpinnerSkipsTensionAndNormalisation) {
    levels.clear();
    levels.load("levels/level4/LevelConfig.json", 1);
    for (bool gameSpinner : {true, false}) {
        SCOPED_TRACE(gameSpinner ? "game" : "simulation");
        open(gameSpinner);
        spinner->getTensionDetector().setTensionSequenceEnabled(true);
        seedSpinSources(12u);
        int tensionSpins = 0;
        int normalisedSpins = 0;
        constexpr int kSpins = 300;
        for (int i = 0; i < kSpins; ++i) {
            spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
            tensionSpins += spinner->getTensionDetector().getStartReelPosition() != -1 ? 1 : 0;
            normalisedSpins += isNormalised() ? 1 : 0;
        }
        if (gameSpinner) {
            EXPECT_GT(tensionSpins, 0);
            EXPECT_EQ(normalisedSpins, kSpins);
        } else {
            EXPECT_EQ(tensionSpins, 0);
            EXPECT_LT(normalisedSpins, kSpins);
        }
        spinner.reset();
    }
}

}  // namespace
