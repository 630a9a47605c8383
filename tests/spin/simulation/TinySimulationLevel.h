#pragma once

#include <memory>
#include <string>

#include "../support/SpinnerStateFixture.h"
#include "bonusengine/logic/BonusGameBox.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "level/properties/BonusGameNameProperty.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "spin/simulation/SimulatorOutcomeStorage.h"

// A tiny level for the statistics and report tests: A pays for 3 and 4 on the middle line, J
// pays 2 and a jackpot for 3, G1 and G2 form win group "G" paying for 3 and 5, B pays nothing;
// "Free" plays the same tiles as free spins, "Bonus" is a bonus game.
class TinySimulationLevelTest : public spin_support::SpinnerStateTest {
protected:
    inline static const std::string kDefault = GameMode::getDefaultGameModeName();

    explicit TinySimulationLevelTest(long long initialCredits) {
        SlotTile g1 = pinned::plainTile("G1", 3);
        SlotTile g2 = pinned::plainTile("G2", 4);
        g1.winGroup = g2.winGroup = "G";
        open({{pinned::lineTile("A", 1, {{4, 20, 0}, {3, 5, 0}}), pinned::lineTile("J", 2, {{3, 2, 1}}), g1, g2,
               pinned::plainTile("B", 5)},
              {3, 3, 3},
              {{1, 1, 1}}});
        level.winGroupsPaytables["G"] = {{5, 50, 0}, {3, 8, 0}};
        level.gameModeNames = {kDefault, "Free", "Bonus"};
        level.tiles["Free"] = level.tiles[kDefault];
        defaultMode = std::make_shared<GameMode>(kDefault);
        freeMode = std::make_shared<GameMode>("Free");
        freeMode->addProperty(std::make_shared<FreeSpinCountProperty>(5, 5));
        bonusMode = std::make_shared<GameMode>("Bonus");
        bonusMode->addProperty(std::make_shared<BonusGameNameProperty>("Wheel"));
        storage.reset(initialCredits, level);
    }

    // The outcome of a bonus game that won gems and rubies but no coins over `rounds` rounds.
    static GenericBonusGameOutput coinlessBonusOutput(long long gems, int rubies, int rounds) {
        BonusGameBox box;
        box.bonusReward.gems = gems;
        box.bonusReward.rubies = rubies;
        GenericBonusGameOutput output;
        output.applyAward(100, box);
        for (int i = 0; i < rounds; ++i) output.finishRound();
        return output;
    }

    std::shared_ptr<GameMode> defaultMode, freeMode, bonusMode;
    SimulatorOutcomeStorage storage{container()};
};
