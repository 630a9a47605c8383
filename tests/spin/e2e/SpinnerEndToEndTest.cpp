#include <memory>
#include <string>
#include <vector>

#include "../rigging/PlayerTestSupport.h"
#include "../support/PinnedGrid.h"
#include "../support/RecordingOutcomeStorage.h"
#include "bonusengine/GenericBonusGameParser.h"
#include "level/GameModeManager.h"
#include "level/LevelManager.h"
#include "level/LevelParser.h"
#include "spin/SpinInputData.h"
#include "spin/Spinner.h"
#include "spin/meters/MeterDetector.h"
#include "spin/meters/MeterStateSerialiser.h"
#include "spin/random/NumberUtils.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/wins/WinManager.h"

namespace {

struct SpinRecord {
    std::string grid;
    int64_t credits;
    bool operator==(const SpinRecord&) const = default;
};

// A sample level loaded the way the game loads it, its game mode manager and one spinner.
class SpinnerEndToEndTest : public PlayerTest {
protected:
    SpinnerEndToEndTest() {
        engine::FileUtils::getInstance()->setResourceRoot(SLOT_RESOURCES_DIR);
        serialiser.initialize(1);
    }
    ~SpinnerEndToEndTest() override {
        spinner.reset();
        RandomNumberGenerator::seedFromDevice();
        NumberUtils::seedFromDevice();
    }

    void open(const std::string& level, bool gameSpinner) {
        levels.load("levels/" + level + "/LevelConfig.json", 1);
        spinner = std::make_unique<Spinner>(modes, outcomes, serialiser, meters, jackpots, gameSpinner);
        modes.setLevelData(&levels.getLevelData(1), nullptr);
    }
    std::vector<SpinRecord> run(unsigned seed, int spins) {
        RandomNumberGenerator::seed(seed);
        NumberUtils::seed(seed);
        std::vector<SpinRecord> records;
        for (int i = 0; i < spins; ++i) {
            spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
            records.push_back({spinner->getGridTileNames(),
                               spinner->getSpinnerStateContainer().getWinManager().getCurrentSpinWinCredits()});
        }
        return records;
    }

    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    LevelManager levels{parser, ProgressionMechanic::Nonlinear};
    GameModeManager modes;
    sp3::RecordingOutcomeStorage outcomes;
    MeterStateSerialiser serialiser;
    MeterDetector meters{serialiser, *player};
    pinned::FakeJackpotProvider jackpots;
    std::unique_ptr<Spinner> spinner;
};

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

}  // namespace
