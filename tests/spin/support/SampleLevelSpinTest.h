#pragma once

// A sample level loaded the way the game loads it, over a player on the bundled settings: the
// level's parsers and manager, the game mode manager, the meter detector and a jackpot provider.
// Where the meter states go is the fixture's parameter, so a test can either keep the real
// storage or see its calls beside the outcome storage's in one call log.

#include <memory>

#include "../SpinTestSupport.h"
#include "../rigging/PlayerTestSupport.h"
#include "GameSceneSpin.h"
#include "PinnedGrid.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "engine/services/FileUtils.h"
#include "level/modes/GameModeManager.h"
#include "level/parser/LevelManager.h"
#include "level/parser/LevelParser.h"
#include "spin/Spinner.h"
#include "spin/meters/MeterDetector.h"
#include "spin/meters/MeterStateSerialiser.h"

namespace spin_support {

// The real meter state storage, nothing noted.
struct PlainMeterStates {
    MeterStateSerialiser serialiser;
};

// The outcome storage and the meter state storage note their calls in one log, so a test sees
// them in the order the spin made them.
struct LoggedSpinCalls {
    scene::CallLog log;
    scene::LoggingOutcomeStorage outcomes{log};
    scene::LoggingMeterSerialiser serialiser{log};
};

// The storage comes before the meter detector, which keeps its serialiser's address. Spins draw
// from both random sources, so the process goes back to device seeds afterwards.
template <typename Storage>
class SampleLevelSpinTest : public PlayerTest, protected Storage {
protected:
    SampleLevelSpinTest() {
        engine::FileUtils::getInstance()->setResourceRoot(SLOT_RESOURCES_DIR);
        this->serialiser.initialize(1);
    }
    ~SampleLevelSpinTest() override { seedSpinSourcesFromDevice(); }

    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    LevelManager levels{parser, ProgressionMechanic::Nonlinear};
    GameModeManager modes;
    MeterDetector meters{this->serialiser, *player};
    pinned::FakeJackpotProvider jackpots;
};

// One spinner over the loaded level 1, noting its outcomes and meter reads in the call log.
class LoggedSampleLevelSpinTest : public SampleLevelSpinTest<LoggedSpinCalls> {
protected:
    // Made before the mode manager is given the level, so that it hears the level's first game
    // mode being entered.
    Spinner& openSpinner(bool gameSpinner) {
        spinner = std::make_unique<Spinner>(modes, outcomes, serialiser, meters, jackpots, gameSpinner);
        modes.setLevelData(&levels.getLevelData(1), nullptr);
        return *spinner;
    }

    std::unique_ptr<Spinner> spinner;
};

}  // namespace spin_support
