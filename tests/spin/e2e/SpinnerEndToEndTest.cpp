#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/GameSceneSpin.h"
#include "../support/PinnedGrid.h"
#include "../support/RecordingOutcomeStorage.h"
#include "../support/SampleLevelSpinTest.h"
#include "level/modes/GameMode.h"
#include "level/data/LevelData.h"
#include "level/properties/PopAndDropProperty.h"
#include "level/data/SlotTile.h"
#include "spin/SpinInputData.h"
#include "spin/grid/SlotGrid.h"
#include "spin/Spinner.h"
#include "spin/wins/WinManager.h"

namespace {

struct SpinRecord {
    std::string grid;
    int64_t credits;
    bool operator==(const SpinRecord&) const = default;
};

// A sample level loaded the way the game loads it, its game mode manager and one spinner.
class SpinnerEndToEndTest : public spin_support::LoggedSampleLevelSpinTest {
protected:

    void open(const std::string& level, bool gameSpinner) { openFile("levels/" + level + "/LevelConfig.json", gameSpinner); }
    // A level written by the test.
    void openText(const std::string& text, bool gameSpinner) {
        const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "level.json";
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeText(path, text));
        openFile(path, gameSpinner);
    }
    void openFile(const std::string& path, bool gameSpinner) {
        levels.load(path, 1);
        openSpinner(gameSpinner);
    }
    // The current state's visible places then hold exactly the written one-row tiles.
    void pin(const std::vector<std::string>& rows) {
        SpinnerStateContainer& states = spinner->getSpinnerStateContainer();
        pinned::pinRows(states.getSimulationGrid(), states.getSlotGrid(), modes.getCurrentTiles(), rows);
    }
    std::vector<SpinRecord> run(unsigned seed, int spins) {
        seedSpinSources(seed);
        std::vector<SpinRecord> records;
        for (int i = 0; i < spins; ++i) {
            spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
            records.push_back({spinner->getGridTileNames(),
                               spinner->getSpinnerStateContainer().getWinManager().getCurrentSpinWinCredits()});
        }
        return records;
    }
};

// One game mode; the tiles and the mode's properties are given.
std::string oneModeLevel(const std::string& rows, const std::string& tiles, const std::string& properties = "{}",
                         const std::string& winlines = "[[0, 0, 0]]") {
    return R"({"MinEngineVersion": "1.0.0", "GameModes": [{"Name": "Default", "Properties": )" + properties +
           R"(}], "RowCountsPerReel": {"Default": )" + rows + R"(}, "Winlines": {"Default": )" + winlines +
           R"(}, "Tiles": )" + tiles + R"(, "Triggers": []})";
}

const std::string kOnePayer =
    R"([{"Name": "Cherry", "ItemKey": 1, "Probability": {"Default": 1}, "Algorithm": "LeftToRight",)"
    R"( "PayTable": [{"Count": 3, "Reward": 10}]}])";

TEST_F(SpinnerEndToEndTest, SampleLevelsSpinTheSameWayFromTheSameSeed) {
    for (const char* level : {"level1", "level2", "level3"}) {
        for (bool gameSpinner : {false, true}) {
            SCOPED_TRACE(std::string(level) + (gameSpinner ? " game" : " simulation"));
            open(level, gameSpinner);
            const auto first = run(77u, 60);
            const auto second = run(77u, 60);
            EXPECT_EQ(first, second);
            int64_t won = 0;
            for (const auto& record : first) won += record.credits;
            EXPECT_GT(won, 0);
            spinner.reset();
            levels.clear();
        }
    }
}

// The game's order after a spin: every cascade step is shown, the detected transitions join the
// pending ones and the state machine takes one step (and one more out of a bonus game).
TEST_F(SpinnerEndToEndTest, TheFeatureLevelVisitsEveryModeAndComesBack) {
    open("level2", true);
    // Three scatters open the free spins, about once in a thousand spins: from a device seed the
    // walk now and then outlasts the bound, so it starts from a fixed seed.
    seedSpinSources(7u);
    std::set<std::string> visited;
    auto current = [&] { return outcomes.gameModes.back()->getName(); };
    int spins = 0;
    for (; spins < 3000; ++spins) {
        spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
        spinner->getSpinnerStateContainer().useNextStoredState();
        scene::showCascadeSteps(spinner->getSpinnerStateContainer());
        const size_t before = outcomes.gameModes.size();
        scene::afterSpin(*spinner, modes);
        for (size_t i = before; i < outcomes.gameModes.size(); ++i) visited.insert(outcomes.gameModes[i]->getName());
        if (visited.size() == 4 && current() == "Default") break;
    }
    EXPECT_EQ(visited, (std::set<std::string>{"Default", "FreeSpins", "Cascade", "Bonus"})) << spins << " spins";
    EXPECT_EQ(current(), "Default");
}

// The tap tiles and rubies of the final grid, reel by reel, top to bottom.
std::pair<std::vector<TilePosition>, std::vector<TilePosition>> tapsAndRubies(const SlotGrid& grid) {
    std::pair<std::vector<TilePosition>, std::vector<TilePosition>> found;
    for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
        for (int row = 0; row < grid.getRowsCountForReel(reel); ++row) {
            const SlotTile* tile = grid.getSlotTile(TilePosition(reel, row));
            if (tile != nullptr && tile->extraFlags.tapTileExtraFlag) found.first.emplace_back(reel, row);
            if (tile != nullptr && tile->extraFlags.rubyExtraFlag) found.second.emplace_back(reel, row);
        }
    }
    return found;
}

// Tap tiles and rubies are listed from every spin's grid (reels of unequal heights), and a mode
// without either kind of tile lists none, whatever the mode before it showed.
TEST_F(SpinnerEndToEndTest, TapTilesAndRubiesAreListedPerSpinAndModesWithoutThemListNone) {
    const std::string tiles =
        R"([{"Name": "Cherry", "ItemKey": 1, "Probability": {"Default": 2, "Plain": 1}, "Algorithm": "LeftToRight",)"
        R"( "PayTable": [{"Count": 3, "Reward": 10}]},)"
        R"( {"Name": "Tap", "ItemKey": 2, "Probability": {"Default": 1, "Plain": 0},)"
        R"( "ExtraFlags": {"Default": {"TapTile": true}}},)"
        R"( {"Name": "Ruby", "ItemKey": 3, "Probability": {"Default": 1, "Plain": 0},)"
        R"( "ExtraFlags": {"Default": {"Ruby": true}}}])";
    openText(R"({"MinEngineVersion": "1.0.0", "GameModes": [{"Name": "Default", "Properties": {}},)"
             R"( {"Name": "Plain", "Properties": {}}], "RowCountsPerReel": {"Default": [2, 4, 3], "Plain": [3, 3, 3]},)"
             R"( "Winlines": {"Default": [[0, 0, 0]], "Plain": [[0, 0, 0]]}, "Tiles": )" +
                 tiles + R"(, "Triggers": []})",
             false);
    seedSpinSources(31u);
    bool sawTaps = false;
    bool sawRubies = false;
    for (int spin = 0; spin < 50 || !(sawTaps && sawRubies); ++spin) {
        ASSERT_LT(spin, 1000);
        const size_t rubyCallsBefore = outcomes.rubyCalls.size();
        spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
        const auto [taps, rubies] = tapsAndRubies(spinner->getSpinnerStateContainer().getSlotGrid());
        ASSERT_EQ(spinner->getTapTilePositionsContainer(), taps) << spin;
        ASSERT_EQ(outcomes.rubyCalls.size(), rubyCallsBefore + (rubies.empty() ? 0 : 1)) << spin;
        if (!rubies.empty()) {
            EXPECT_EQ(outcomes.rubyCalls.back(), rubies) << spin;
        }
        sawTaps = sawTaps || !taps.empty();
        sawRubies = sawRubies || !rubies.empty();
    }
    // Leave a spin that showed a tap tile for the mode without such tiles.
    while (spinner->getTapTilePositionsContainer().empty()) {
        spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
    }
    modes.configGameModeData("Plain");
    const size_t rubyCallsBefore = outcomes.rubyCalls.size();
    spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
    EXPECT_TRUE(spinner->getTapTilePositionsContainer().empty());
    EXPECT_EQ(outcomes.rubyCalls.size(), rubyCallsBefore);
}

TEST_F(SpinnerEndToEndTest, ReelZeroOfTheSampleLevelFollowsItsWeights) {
    open("level1", false);
    seedSpinSources(5u);
    // Cherry, Lemon, Bell, Bar, Seven, Wild (none on reel 0), Scatter.
    const std::map<std::string, double> weights{{"Cherry", 22}, {"Lemon", 22}, {"Bell", 20}, {"Bar", 16},
                                                {"Seven", 11},  {"Wild", 0},   {"Scatter", 3}};
    std::map<std::string, int> seen;
    constexpr int kSpins = 4000;
    for (int i = 0; i < kSpins; ++i) {
        spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
        const SlotGrid& grid = spinner->getSpinnerStateContainer().getSlotGrid();
        for (int row = 0; row < 3; ++row) ++seen[grid.getSlotTile(TilePosition(0, row))->name];
    }
    // 12000 draws: three standard deviations of the rarest share stay below 0.5 points.
    for (const auto& [name, weight] : weights) {
        const double expected = weight / 94.0;
        const double actual = static_cast<double>(seen[name]) / (3.0 * kSpins);
        EXPECT_NEAR(actual, expected, 0.015) << name;
    }
}

TEST_F(SpinnerEndToEndTest, OnlyARiggedGameSpinIsRigged) {
    for (bool gameSpinner : {true, false}) {
        SCOPED_TRACE(gameSpinner ? "game" : "simulation");
        open("level1", gameSpinner);
        seedSpinSources(9u);
        for (int i = 0; i < 20; ++i) {
            spinner->spin(SpinInputData(RigType::TRIGGER, 1.0f, 100));
            EXPECT_EQ(spinner->getRigger().isRigged(), gameSpinner);
            if (gameSpinner) {
                EXPECT_FALSE(spinner->getTriggerTransitions().empty());
            }
            spinner->spin(SpinInputData(RigType::WIN, 1.0f, 100));
            EXPECT_EQ(spinner->getRigger().isRigged(), gameSpinner);
            if (gameSpinner) {
                EXPECT_TRUE(spinner->getSpinnerStateContainer().getWinManager().isWinOccurred());
            }
            // Every game spin starts by resetting the rigger: an unrigged spin after a rigged one.
            spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
            EXPECT_FALSE(spinner->getRigger().isRigged());
        }
        spinner.reset();
        levels.clear();
    }
}

TEST_F(SpinnerEndToEndTest, ACascadeWithoutAFirstWinStoresNothing) {
    const std::string plain = R"([{"Name": "Leaf", "ItemKey": 1, "Probability": {"Default": 1}}])";
    openText(oneModeLevel("[3, 3, 3]", plain, R"({"PopAndDrop": true})"), true);
    spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
    SpinnerStateContainer& states = spinner->getSpinnerStateContainer();
    EXPECT_EQ(states.getStoredStateCount(), 0u);
    const auto current = states.getCurrentState();
    states.useNextStoredState();
    EXPECT_EQ(states.getCurrentState(), current);
    EXPECT_EQ(spinner->getCascadeStepCount(), 0);
}

// A cascading mode in which only "Leaf" is drawn on the first three reels. Pinned: the middle
// line's three cherries win, the cherries above drop in and win again, then the leaves that drop
// in end the cascade. The last reel only ends the line and never moves.
TEST_F(SpinnerEndToEndTest, TwoCascadeStepsAreShownInTurnAndEveryEvaluationCounts) {
    const std::string mode = GameMode::getDefaultGameModeName();
    LevelData level;
    level.gameModeNames = {mode};
    SlotTile cherry = pinned::lineTile("Cherry", 1, PayTableByCount{{3, 10, 0}});
    SlotTile leaf = pinned::plainTile("Leaf", 2);
    SlotTile stone = pinned::plainTile("Stone", 3);
    for (SlotTile* tile : {&cherry, &leaf, &stone}) {
        tile->probabilities = tile == &leaf ? std::vector<float>{1, 1, 1, 1} : std::vector<float>{0, 0, 0, 1};
        tile->isMostHighValueSymbol.assign(4, false);
    }
    level.tiles[mode] = {cherry, leaf, stone};
    level.rowCountsPerReel[mode] = std::make_shared<Row>(Row{3, 3, 3, 3});
    level.winlines[mode] = std::make_shared<Winlines>(Winlines{Winline{1, 1, 1, 1}});
    level.gameModeNameToGameModeProperties[mode].addProperty(std::make_shared<PopAndDropProperty>(true));
    level.triggers[mode] = {};
    level.isAnyNudgeTileDefinedInLevel[mode] = false;
    spinner = std::make_unique<Spinner>(modes, outcomes, serialiser, meters, jackpots, true);
    modes.setLevelData(&level, nullptr);

    // A first spin of leaves only wins nothing; it also gives the spinner its input.
    spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
    ASSERT_EQ(spinner->getCascadeStepCount(), 0);
    outcomes.winCalls.clear();

    spinner->onSpinStarting();
    pin({"Cherry Cherry Cherry Stone", "Cherry Cherry Cherry Stone", "Stone Stone Stone Stone"});
    spinner->detectRewards();
    spinner->popAndDrop();
    spinner->onSpinEnding();

    SpinnerStateContainer& states = spinner->getSpinnerStateContainer();
    EXPECT_EQ(spinner->getCascadeStepCount(), 2);
    ASSERT_EQ(states.getStoredStateCount(), 2u);
    // Each winning evaluation reached the outcome storage, and together they are the spin's win.
    int64_t recorded = 0;
    for (const auto& wins : outcomes.winCalls) {
        for (const WinData& win : wins) recorded += win.winAmount;
    }
    EXPECT_EQ(outcomes.winCalls.size(), 2u);
    EXPECT_EQ(recorded, 200);
    EXPECT_EQ(states.getWinManager().getCurrentSpinWinCredits(), recorded);

    const auto finalState = states.getCurrentState();
    const std::vector<std::vector<std::string>> shown{
        {"Cherry Cherry Cherry Stone", "Cherry Cherry Cherry Stone", "Stone Stone Stone Stone"},
        {"Leaf Leaf Leaf Stone", "Cherry Cherry Cherry Stone", "Stone Stone Stone Stone"},
        {"Leaf Leaf Leaf Stone", "Leaf Leaf Leaf Stone", "Stone Stone Stone Stone"}};
    for (size_t step = 0; step < shown.size(); ++step) {
        SCOPED_TRACE("shown " + std::to_string(step + 1));
        states.useNextStoredState();
        EXPECT_EQ(pinned::rowsOf(states.getSlotGrid()), shown[step]);
        // The cascade view pops the won middle line of each stored step.
        if (step < 2) {
            const auto won = states.getWinManager().getWonTilePositionSet();
            EXPECT_EQ(won.size(), 3u);
            for (const TilePosition& position : won) EXPECT_EQ(position.row, 1);
        }
    }
    EXPECT_EQ(states.getCurrentState(), finalState);
    EXPECT_FALSE(states.hasFinalState());
    EXPECT_EQ(states.getStoredStateCount(), 0u);
    // The level lives in this test only.
    spinner.reset();
    modes.reset();
}

TEST_F(SpinnerEndToEndTest, AModeChangeReconfiguresEverythingButKeepsStoredStates) {
    openText(oneModeLevel("[3, 3, 3]", kOnePayer, R"({"PopAndDrop": true})"), true);
    const std::vector<std::string> reconfigured{"meters.setGameModeName Default", "outcome.setCurrentGameMode Default"};
    EXPECT_EQ(log.lines, reconfigured);
    spinner->setMaxCascadeSteps(2);
    spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
    ASSERT_EQ(spinner->getSpinnerStateContainer().getStoredStateCount(), 2u);

    log.lines.clear();
    modes.setLevelData(&levels.getLevelData(1), nullptr);
    EXPECT_EQ(log.lines, reconfigured);
    EXPECT_EQ(spinner->getSpinnerStateContainer().getStoredStateCount(), 2u);
    spinner.reset();
    levels.clear();

    // The meters are read back under the new mode's name.
    log.lines.clear();
    open("level2", true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"meters.setGameModeName Default", "meters.getState M1",
                                                       "outcome.setCurrentGameMode Default"}));
}

TEST_F(SpinnerEndToEndTest, ASpinNeedsAGameModeAndAGameSpinNeedsAWholeRewardMultiplier) {
    spinner = std::make_unique<Spinner>(modes, outcomes, serialiser, meters, jackpots, true);
    expectViolation([&] { spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100)); },
                    "Spin before the first game mode change");
    spinner.reset();

    for (bool gameSpinner : {true, false}) {
        openText(oneModeLevel("[3, 3, 3]", kOnePayer), gameSpinner);
        if (gameSpinner) {
            expectViolation([&] { spinner->spin(SpinInputData(RigType::NONE, 0.5f, 100)); },
                            "Reward multiplier shouild be >= 1.");
            // Stopped before its wins were counted: nothing reached the outcome.
            EXPECT_TRUE(outcomes.winCalls.empty());
            EXPECT_TRUE(outcomes.triggerCalls.empty());
        } else {
            // The simulation does not check it and plays the spin.
            spinner->spin(SpinInputData(RigType::NONE, 0.5f, 100));
            EXPECT_TRUE(spinner->getSpinnerStateContainer().getWinManager().isWinOccurred());
            EXPECT_EQ(outcomes.triggerCalls.size(), 1u);
        }
        spinner.reset();
        levels.clear();
    }
}

// A level file cannot tie priorities, so the parsed level is copied and given twenty triggers of
// the meter's priority, with the original, higher one among them; every spin fires them all.
// Equal priorities keep their order: the triggers' own, then the meter's.
TEST_F(SpinnerEndToEndTest, TransitionsOfOnePriorityKeepTheTriggersThenTheMeter) {
    const std::string coin = R"([{"Name": "Coin", "ItemKey": 1, "Probability": {"Default": 1}, "ExtraFlags":)"
                             R"( {"Default": {"AffectedMeters": [{"MeterName": "M1", "EffectAmount": 25}]}}}])";
    const std::string meter = R"({"Meters": [{"Name": "M1", "Start": 0, "ExitPoints": [{"ExitPoint": 25,)"
                              R"( "Priority": 1, "ChangeGameModeTo": "Meter", "TransitionType": "Direct",)"
                              R"( "ActionProperties": {}}]}]})";
    const std::string trigger = R"([{"CurrentMode": ["Default"], "ChangeGameModeTo": "Top", "TransitionType": "Direct",)"
                                R"( "Priority": 2, "Tile": "Coin", "Algorithm": "Scatter", "Rule": [{"Count": 3,)"
                                R"( "ActionProperties": {}}]}])";
    openText(R"({"MinEngineVersion": "1.0.0", "GameModes": [{"Name": "Default", "Properties": )" + meter +
                 R"(}, {"Name": "Meter", "Properties": {"BonusGame": "Wheel"}},)"
                 R"( {"Name": "Top", "Properties": {"BonusGame": "Wheel"}}],)"
                 R"( "RowCountsPerReel": {"Default": [3, 3, 3]}, "Winlines": {"Default": [[0, 0, 0]]}, "Tiles": )" +
                 coin + R"(, "Triggers": )" + trigger + "}",
             false);
    LevelData level = levels.getLevelData(1);
    std::vector<Trigger>& triggers = level.triggers.at(GameMode::getDefaultGameModeName());
    ASSERT_EQ(triggers.size(), 1u);
    const Trigger top = triggers.front();
    triggers.clear();
    std::vector<std::string> expected{"Top"};
    for (int i = 0; i < 20; ++i) {
        if (i == 10) triggers.push_back(top);
        Trigger tied = top;
        tied.priority = 1;
        tied.changeGameModeTo = "G" + std::to_string(i);
        triggers.push_back(tied);
        expected.push_back(tied.changeGameModeTo);
    }
    expected.push_back("Meter");
    modes.setLevelData(&level, nullptr);

    spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
    // The meter's after-spin command activates the exit point the spin reached.
    meters.activateMeter("M1");
    std::vector<std::string> names;
    for (const TriggerTransition& transition : spinner->getTriggerTransitions()) {
        names.push_back(transition.gameMode->getName());
    }
    EXPECT_EQ(names, expected);
    // The level lives in this test only.
    spinner.reset();
    modes.reset();
}

TEST_F(SpinnerEndToEndTest, GridTextNamesEveryPlaceRowByRow) {
    // Before any game mode the grid has no rows and no text.
    spinner = std::make_unique<Spinner>(modes, outcomes, serialiser, meters, jackpots, false);
    EXPECT_EQ(spinner->getGridTileNames(), "");
    spinner.reset();

    const std::string tiles =
        R"([{"Name": "AnExtremelyLongTileNameIndeed", "ItemKey": 1, "Probability": {"Default": 1}}])";
    openText(oneModeLevel("[3, 4, 3]", tiles), false);
    spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
    const std::string cut = "AnExtremelyLongTileN";
    const std::string full = cut + cut + cut;
    EXPECT_EQ(spinner->getGridTileNames(), "row 1 " + full + "\nrow 2 " + full + "\nrow 3 " + full + "\nrow 4 " + cut);
    spinner.reset();
    levels.clear();

    // Short names are padded; a name with a format directive is shown as written.
    const std::string shortTiles = R"([{"Name": "%s%d", "ItemKey": 1, "Probability": {"Default": 1}}])";
    openText(oneModeLevel("[1, 1, 1]", shortTiles), false);
    spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
    const std::string padded = "%s%d                ";
    EXPECT_EQ(spinner->getGridTileNames(), "row 1 " + padded + padded + padded);
}

TEST_F(SpinnerEndToEndTest, CascadesThatAlwaysWinStopAtTheCap) {
    for (bool gameSpinner : {false, true}) {
        SCOPED_TRACE(gameSpinner ? "game" : "simulation");
        openText(oneModeLevel("[3, 3, 3]", kOnePayer, R"({"PopAndDrop": true})"), gameSpinner);
        spinner->setMaxCascadeSteps(4);
        logLines.clear();
        spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
        EXPECT_EQ(spinner->getCascadeStepCount(), 4);
        // Five evaluations of one winning line, 100 credits each, all counted.
        EXPECT_EQ(spinner->getSpinnerStateContainer().getWinManager().getCurrentSpinWinCredits(), 500);
        EXPECT_EQ(spinner->getSpinnerStateContainer().getStoredStateCount(), gameSpinner ? 4u : 0u);
        EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                                [](const std::string& line) { return line.find("cascade stopped after 4") != std::string::npos; }),
                  1);
        spinner.reset();
        levels.clear();
    }
}

}  // namespace
