#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/RecordingOutcomeStorage.h"
#include "../support/SampleLevelSpinTest.h"
#include "level/modes/GameMode.h"
#include "level/data/LevelData.h"
#include "level/data/SlotTile.h"
#include "spin/SpinInputData.h"
#include "spin/Spinner.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/simulation/SimulatorMeterSerialiser.h"
#include "spin/transform/Transformer.h"
#include "spin/wins/WinManager.h"

namespace {

// Everything a spin leaves for its readers: the mode it was played in, the columns behind the
// grid with their window offsets, the visible grid, every win and the credits.
struct SpinRecord {
    std::string mode;
    std::string columns;
    std::string grid;
    std::vector<std::string> wins;
    int64_t credits = 0;
    size_t turnedPlaces = 0;  // by the transformation stage
    bool operator==(const SpinRecord&) const = default;
};

std::string describeColumns(const SimulationGrid& grid) {
    std::string text;
    for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
        text += "reel " + std::to_string(reel) + " top " + std::to_string(grid.getTopRowForReel(reel)) + ":";
        for (const SimulationTile& tile : grid.getReel(reel)) {
            text += " " + std::to_string(tile.getTile()->id) + "x" + std::to_string(tile.getHeight());
        }
        for (int row = 0; row < static_cast<int>(grid.getRowCountPerReel()->at(static_cast<size_t>(reel))); ++row) {
            text += " @" + std::to_string(grid.getSimulationGridPositionFromSlotGridPosition(TilePosition(reel, row)).row);
        }
        text += "\n";
    }
    return text;
}

std::string describeWin(const WinData& win) {
    std::string text = (win.slotTile != nullptr ? win.slotTile->name : std::string("-")) + " group " + win.groupName + " line " +
                       std::to_string(win.winlineId) + " reward " + std::to_string(win.reward) + " jackpot " +
                       std::to_string(win.jackpot) + " x" + std::to_string(win.multiplier) + " amount " +
                       std::to_string(win.winAmount) + " count " + std::to_string(win.tileCount) + " at";
    for (const TilePosition& position : win.tilePositions) {
        text += " " + std::to_string(position.reel) + "/" + std::to_string(position.row);
    }
    return text;
}

// The sample levels played as the simulation plays them (detected transitions drive the game
// modes, bonus modes are left at once), once with the spinner's shorter paths for plain modes
// and once without.
class SpecialisedPathsTest : public spin_support::SampleLevelSpinTest<spin_support::PlainMeterStates> {
protected:
    std::vector<SpinRecord> play(const LevelData& level, bool specialised, unsigned seed, int spins) {
        // A spinner of its own over a game mode manager of its own: every spinner hears every
        // mode change, so the two runs must not live at the same time.
        spin_support::RecordingOutcomeStorage outcomes;
        SimulatorMeterSerialiser meterStates;
        MeterDetector meterDetector(meterStates, *player);
        GameModeManager gameModes;
        Spinner spinner(gameModes, outcomes, meterStates, meterDetector, jackpots, false);
        spinner.setSpecialisedPathsEnabled(specialised);
        seedSpinSources(seed);
        gameModes.setLevelData(&level, nullptr);

        std::vector<SpinRecord> records;
        for (int i = 0; i < spins; ++i) {
            SpinRecord record;
            record.mode = gameModes.getActiveTransitionGameMode()->getName();
            spinner.spin(SpinInputData(RigType::NONE, 1.0f, 100));
            const SpinnerStateContainer& states = spinner.getSpinnerStateContainer();
            record.columns = describeColumns(states.getSimulationGrid());
            record.grid = spinner.getGridTileNames();
            for (const WinData& win : states.getWinManager().getWinData()) {
                record.wins.push_back(describeWin(win));
            }
            record.credits = states.getWinManager().getCurrentSpinWinCredits();
            record.turnedPlaces = states.getTransformer().getTransformedTilePositionContainer().size();
            records.push_back(std::move(record));

            PrioritizedTransitionSet& pending =
                gameModes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions();
            for (const TriggerTransition& transition : spinner.getTriggerTransitions()) {
                pending.insert(transition);
            }
            step(gameModes);
            while (gameModes.getActiveTransitionGameMode()->hasProperty(GameModeProperty::Type::BonusGameName)) {
                step(gameModes);
            }
        }
        return records;
    }

    static void step(GameModeManager& gameModes) {
        const PendingTriggerTransitionContainer& pending = gameModes.getPendingTriggerTransitionContainer();
        if (pending.isThereAnyPendingTransitions() &&
            pending.getNextTriggerTransition().transitionType == TransitionType::HiddenSelectionPopup) {
            gameModes.setHiddenSelectionRewardValueForNextTransition(
                pending.getNextTriggerTransition().rewardOptions.values.front());
        }
        gameModes.processNextTriggerTransition(false);
    }
};

// Level 2's modes draw feature tiles of one row (the one-pass generation with features), level 3
// separates its tiles by empty places and nudges, level 4 draws taller and mega tiles (each in a
// one pass of its own).
TEST_F(SpecialisedPathsTest, PlainModesPlayTheSameSpinsAsTheGeneralEngine) {
    for (int levelIndex = 1; levelIndex <= 4; ++levelIndex) {
        levels.load("levels/level" + std::to_string(levelIndex) + "/LevelConfig.json", levelIndex);
        const LevelData& level = levels.getLevelData(levelIndex);
        for (unsigned seed : {1u, 77u}) {
            const std::vector<SpinRecord> general = play(level, false, seed, 3000);
            const std::vector<SpinRecord> specialised = play(level, true, seed, 3000);
            ASSERT_EQ(general.size(), specialised.size());
            std::set<std::string> modesPlayed;
            for (const SpinRecord& record : general) modesPlayed.insert(record.mode);
            // The first two levels leave their base game: their other modes are compared too.
            if (levelIndex < 3) {
                EXPECT_GT(modesPlayed.size(), 1u) << "level " << levelIndex;
            }
            for (size_t spin = 0; spin < general.size(); ++spin) {
                ASSERT_EQ(general[spin], specialised[spin])
                    << "level " << levelIndex << " seed " << seed << " spin " << spin << "\n"
                    << general[spin].mode << "\n" << general[spin].columns << general[spin].grid;
            }
        }
    }
}

// Every mode of level 2 draws transformer tiles: on spins where the transformation turns
// nothing the wins may be found from the drawn tiles, on the others only from the places shown
// after it. The general engine always reads the places shown.
TEST_F(SpecialisedPathsTest, TransformerSpinsPayThePlacesShownWhetherOrNotATileTurned) {
    levels.load("levels/level2/LevelConfig.json", 2);
    const LevelData& level = levels.getLevelData(2);
    const std::vector<SpinRecord> general = play(level, false, 5u, 2000);
    const std::vector<SpinRecord> specialised = play(level, true, 5u, 2000);
    ASSERT_EQ(general.size(), specialised.size());
    size_t turnedWinning = 0;
    size_t untouchedWinning = 0;
    for (size_t spin = 0; spin < general.size(); ++spin) {
        ASSERT_EQ(general[spin], specialised[spin]) << "spin " << spin << "\n" << general[spin].grid;
        if (!specialised[spin].wins.empty()) {
            ++(specialised[spin].turnedPlaces > 0 ? turnedWinning : untouchedWinning);
        }
    }
    // Both kinds of spin were played, and won.
    EXPECT_GT(turnedWinning, 0u);
    EXPECT_GT(untouchedWinning, 0u);
}

}  // namespace
