/*
 * Turns the spin engine's record of one finished spin into a list of feature names. Two helpers
 * gather what the triggers and the visible grid show into one Seen, afterSpin adds what the
 * spinner, the meters and the outcome storage hold, and a fixed table picks the names. The set of
 * waiting meters is the only state kept between calls, so afterSpin has to run once after each
 * spin, in order, for a meter to be named just when it starts to wait.
 */
#include "FeatureWatch.h"

#include "commands/gamemodes/BonusGameCommand.h"
#include "level/modes/GameMode.h"
#include "level/properties/BonusGameNameProperty.h"
#include "shell/GameSceneFactory.h"
#include "spin/Spinner.h"
#include "spin/TilePosition.h"
#include "spin/grid/ReelNudgeDirection.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/meters/MeterDetector.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/tiles/SimulationTile.h"
#include "spin/transform/Transformer.h"

namespace slothost {

namespace {

using Mode = GameModeProperty::Type;

// Within a spin a flag only goes from false to true, so several transitions or tiles may report
// one feature and it is still named once.
struct Seen {
    bool freeSpins = false;
    bool cascade = false;
    bool stacked = false;
    bool mega = false;
    bool miniGame = false;
    bool bonus = false;
};

// A mode without the name property is no mini-game; with it, the name must equal one of three
// known ones.
bool isMiniGame(const GameMode& mode) {
    const auto name = mode.getProperties().getProperty<BonusGameNameProperty>(Mode::BonusGameName);
    if (name == nullptr) return false;
    const std::string& game = name->getValue();
    return game == BonusGameCommand::kPickAnObject || game == BonusGameCommand::kWheelSpin ||
           game == BonusGameCommand::kDuziZevi;
}

void readTransitions(const Spinner& spinner, Seen& seen) {
    for (const TriggerTransition& transition : spinner.getTriggerTransitions()) {
        const GameMode* mode = transition.gameMode.get();
        if (mode == nullptr) continue;
        // Cascade is tested first, so a mode with both properties does not count as free spins.
        // The bonus name below is tested on its own and can set a second flag for the same mode.
        if (mode->hasProperty(Mode::PopAndDrop)) {
            seen.cascade = true;
        } else if (mode->hasProperty(Mode::FreeSpinCount)) {
            seen.freeSpins = true;
        }
        if (mode->hasProperty(Mode::BonusGameName)) {
            (isMiniGame(*mode) ? seen.miniGame : seen.bonus) = true;
        }
    }
}

// The visible places of the outcome: tiles taller than a row, pieces of mega tiles.
void readGrid(const SpinnerStateContainer& states, Seen& seen) {
    const SimulationGrid& generated = states.getSimulationGrid();
    const SlotGrid& visible = states.getSlotGrid();
    if (!generated.hasOutcome()) return;
    for (int reel = 0; reel < visible.getReelsCount(); ++reel) {
        for (int row = 0; row < visible.getRowsCountForReel(reel); ++row) {
            const SimulationTile& tile = generated.getSimulationTileBySlotGridPosition(TilePosition(reel, row));
            seen.mega = seen.mega || tile.hasProperty(TileProperty::Type::Mega) ||
                        tile.hasProperty(TileProperty::Type::PieceOfMega);
            // Mega tiles are kept out here, since their height can exceed one row as well; a tile
            // of height 3 without either mega property counts as stacked.
            seen.stacked = seen.stacked || (tile.getHeight() > 1 && !tile.hasProperty(TileProperty::Type::Mega) &&
                                            !tile.hasProperty(TileProperty::Type::PieceOfMega));
        }
    }
}

}  // namespace

std::vector<std::string> FeatureWatch::afterSpin(GameSceneFactory& scenes) {
    Spinner& spinner = scenes.getSpinner();
    const SpinnerStateContainer& states = spinner.getSpinnerStateContainer();
    Seen seen;
    readTransitions(spinner, seen);
    readGrid(states, seen);
    seen.cascade = seen.cascade || spinner.getCascadeStepCount() > 0;

    bool nudged = false;
    for (ReelNudgeDirection direction : spinner.getReelNudgeDirections()) {
        nudged = nudged || direction != ReelNudgeDirection::None;
    }
    // A meter counts once, when it starts to wait; it waits until the player activates it.
    bool meterFilled = false;
    std::set<std::string> waiting;
    for (const auto& [name, activation] : scenes.getMeterDetector().getMeterNameToActivationData()) {
        if (activation.isActivated) continue;
        waiting.insert(name);
        // m_waitingMeters still holds the names from the previous call. With A waiting before and
        // A and B waiting now, only B sets the flag, so the set is replaced after the loop. An
        // activated meter drops out of it and counts as new when it waits again.
        meterFilled = meterFilled || m_waitingMeters.count(name) == 0;
    }
    m_waitingMeters = std::move(waiting);

    const struct {
        bool brought;
        const char* name;
    } features[] = {
        {seen.freeSpins, "freespins"},
        {seen.cascade, "cascade"},
        {nudged, "nudge"},
        {scenes.getGameOutcomeStorage().getCurrentSpinRubiesCount() > 0, "ruby"},
        {!spinner.getStickyTileProcessor().getStickyDataArray().empty(), "sticky"},
        {seen.stacked, "stacked"},
        {seen.mega, "mega"},
        {!states.getTransformer().getTransformedTilePositionContainer().empty(), "transform"},
        {meterFilled, "meter"},
        {!spinner.getTapTilePositionsContainer().empty(), "taptile"},
        {seen.miniGame, "minigame"},
        {seen.bonus, "bonus"},
    };
    std::vector<std::string> names;
    for (const auto& feature : features) {
        if (feature.brought) names.emplace_back(feature.name);
    }
    return names;
}

}  // namespace slothost
