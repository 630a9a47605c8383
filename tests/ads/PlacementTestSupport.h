#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AdsHandlerTestSupport.h"
#include "ads/PlacementHandler.h"
#include "engine/base/Random.h"
#include "support/ScriptedPlacement.h"

namespace placementtest {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// The wallet and level as the placements see them; every credit is recorded.
class PlacementPlayer : public IEngineDelegate {
public:
    struct Credit {
        bool gems;
        long long amount;
        bool a, b, c;
    };
    void addCredits(long long amount, bool a, bool b, bool c) override { credits.push_back({false, amount, a, b, c}); }
    long long getCurrentCredits() const override { return 0; }
    void addGems(long long amount, bool a, bool b, bool c) override { credits.push_back({true, amount, a, b, c}); }
    long long getCurrentGems() const override { return 0; }
    bool isPayingUser() const override { return paying; }
    int getCurrentStars() const override { return 0; }
    engine::Layer* getPopupLayer() const override { return nullptr; }
    long long getPlayerMaxBet() const override { return 0; }
    int getCurrentPlayingLevel() const override { return playingLevel; }
    double getCurrentPlayerXP() const override { return 0; }

    bool paying = false;
    int playingLevel = 0;
    std::vector<Credit> credits;
};

using scriptedplacement::document;
using scriptedplacement::orderRow;
using scriptedplacement::placementRow;

// A device seed whose draw gives this threshold (1 to 99) in the placement probability test:
// the documented draw, a fresh mt19937 and a 53-bit uniform real times 99 plus 1.
inline uint32_t seedForThreshold(int threshold) {
    for (uint32_t seed = 0;; ++seed) {
        std::mt19937 generator(seed);
        if (static_cast<int>(std::generate_canonical<double, 53>(generator) * 99.0 + 1.0) == threshold) {
            return seed;
        }
    }
}

// The ads fixture with a placement scheduler configured directly from rows; the scheduler's
// crash-report lines are read from the recording Java part.
class PlacementTest : public adshandlertest::AdsTest {
protected:
    PlacementTest() : wallet(std::make_shared<PlacementPlayer>()) {}
    ~PlacementTest() override { engine::Random::setDeviceSeedSource(nullptr); }

    static PlacementHandler* placements() { return PlacementHandler::getInstance(); }
    void configure(const ValueVector& placementRows, const ValueVector& orderRows, int popupsPerPlacement) {
        scriptedplacement::configure(placementRows, orderRows, popupsPerPlacement, wallet);
    }
    static void cache(const char* fileName, const ValueMap& table) {
        ASSERT_TRUE(scriptedplacement::cache(fileName, table));
    }
    void alwaysDraw(int threshold) {
        const uint32_t seed = seedForThreshold(threshold);
        engine::Random::setDeviceSeedSource([seed] { return seed; });
    }
    // Runs a placement on the scene; counts the ends.
    void run(const std::string& name) {
        PlacementHandler::showPlacementAt(name, scene, [this] { ends++; });
    }
    std::vector<std::string> crashLines(const std::string& part = "") const {
        std::vector<std::string> found;
        for (const std::string& line : javaPart->crashLogLines()) {
            if (line.find(part) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }
    static int storedPosition(const std::string& name) {
        return engine::KeyValueStore::getInstance()->getInt(std::string(PlacementHandler::kIndexKeyPrefix) + name, -1);
    }

    std::shared_ptr<PlacementPlayer> wallet;
    int ends = 0;
};

}  // namespace placementtest
