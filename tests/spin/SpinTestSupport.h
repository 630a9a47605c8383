#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/testing/ContractAssertions.h"
#include "level/extraflags/MegaExtraFlag.h"
#include "level/extraflags/MultiplierExtraFlag.h"
#include "level/data/SlotTile.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "level/extraflags/TransformerExtraFlag.h"
#include "spin/random/NumberUtils.h"
#include "spin/random/RandomDrawRecorder.h"
#include "spin/random/RandomNumberGenerator.h"

using engine::testing::ContractTest;

using engine::testing::expectViolation;

// The spin draws from both random sources, so a test that fixes or releases one fixes or
// releases the other too.
inline void seedSpinSources(unsigned seed) {
    RandomNumberGenerator::seed(seed);
    NumberUtils::seed(seed);
}

inline void seedSpinSourcesFromDevice() {
    RandomNumberGenerator::seedFromDevice();
    NumberUtils::seedFromDevice();
}

// Contract checks throw, both random sources start from fixed seeds, and the process goes back
// to device seeds afterwards so no later test inherits a sequence.
class SeededSpinTest : public ContractTest {
protected:
    void SetUp() override {
        ContractTest::SetUp();
        seedSpinSources(20240611u);
    }
    void TearDown() override {
        RandomNumberGenerator::setDrawRecorder(nullptr);
        RandomNumberGenerator::setDeviceSeedSource({});
        seedSpinSourcesFromDevice();
        ContractTest::TearDown();
    }
};

// Records every draw while it lives. Draws print as "I min max" (inclusive integer), "N min max"
// (double in [min, max)) or "W min max" (NumberUtils); results are kept beside them.
class RecordedDraws : public IRandomDrawRecorder {
public:
    RecordedDraws() { RandomNumberGenerator::setDrawRecorder(this); }
    ~RecordedDraws() override { RandomNumberGenerator::setDrawRecorder(nullptr); }
    RecordedDraws(const RecordedDraws&) = delete;
    RecordedDraws& operator=(const RecordedDraws&) = delete;

    void onRandomDraw(const RandomDraw& draw) override { draws.push_back(draw); }

    std::vector<std::string> calls() const {
        std::vector<std::string> texts;
        for (const RandomDraw& draw : draws) {
            const char kind = draw.kind == RandomDraw::Kind::Integer  ? 'I'
                              : draw.kind == RandomDraw::Kind::Number ? 'N'
                                                                      : 'W';
            char text[64];
            std::snprintf(text, sizeof(text), "%c %g %g", kind, draw.min, draw.max);
            texts.emplace_back(text);
        }
        return texts;
    }
    void clear() { draws.clear(); }

    std::vector<RandomDraw> draws;
};

// A plain tile with one weight per reel and no feature flags.
inline SlotTile makeTile(int id, const std::string& name, std::vector<float> weights) {
    SlotTile tile;
    tile.id = id;
    tile.name = name;
    tile.isMostHighValueSymbol.assign(weights.size(), false);
    tile.probabilities = std::move(weights);
    return tile;
}

inline SlotTile makeStackedTile(int id, const std::string& name, std::vector<float> weights, std::vector<int> heights) {
    SlotTile tile = makeTile(id, name, std::move(weights));
    tile.extraFlags.stackedExtraFlag = std::make_shared<StackedExtraFlag>(StackedExtraFlag{std::move(heights)});
    return tile;
}

inline SlotTile makeMegaTile(int id, const std::string& name, std::vector<float> weights, int reelCount, int rowCount) {
    SlotTile tile = makeTile(id, name, std::move(weights));
    tile.extraFlags.megaExtraFlag = std::make_shared<MegaExtraFlag>(reelCount, rowCount);
    return tile;
}

inline SlotTile makeMultiplierTile(int id, const std::string& name, std::vector<float> weights,
                                   std::map<int, int> valueProbabilities, bool involvedInWin = true) {
    SlotTile tile = makeTile(id, name, std::move(weights));
    auto flag = std::make_shared<MultiplierExtraFlag>();
    flag->valueProbabilities = std::move(valueProbabilities);
    flag->isWinDependent = involvedInWin;
    tile.extraFlags.multiplierExtraFlag = flag;
    return tile;
}

inline SlotTile makeTransformerTile(int id, const std::string& name, std::vector<float> weights,
                                    int activationProbability, int transformToTileId) {
    SlotTile tile = makeTile(id, name, std::move(weights));
    auto flag = std::make_shared<TransformerExtraFlag>();
    flag->activationProbability = activationProbability;
    flag->tileTransformationProbability = 40;
    flag->transformToTileName = "target";
    flag->transformToTileId = transformToTileId;
    flag->isWinDependent = true;
    flag->affectsNeighborsOnly = false;
    tile.extraFlags.transformerExtraFlag = flag;
    return tile;
}

inline SlotTile makeMysteryTile(int id, const std::string& name, std::vector<float> weights) {
    SlotTile tile = makeTile(id, name, std::move(weights));
    tile.extraFlags.isMystery = true;
    return tile;
}
