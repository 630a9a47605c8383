#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ads/AdsHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/services/Value.h"
#include "hud/taptile/TapATileHandler.h"
#include "spin/random/RandomNumberGenerator.h"
#include "store/SpecialOfferHandler.h"

namespace taptiletest {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// A row that every rule accepts; `changes` replace or add keys, a null value removes the key.
inline ValueMap row(const ValueMap& changes = {}) {
    ValueMap result{
        {"ShowVideo", Value(false)},
        {"CoinRewardMultiplier", Value(ValueVector{Value(1), Value(5)})},
        {"GemReward", Value(ValueVector{Value(1), Value(3)})},
        {"EligibleSpecialOffers", Value(ValueVector{Value("mysterygift")})},
        {"RewardProbability", Value(R"({"Coins":60,"Gems":40,"SpecialOffer":0})")},
    };
    for (const auto& [key, value] : changes) {
        if (value.isNull()) {
            result.erase(key);
        } else {
            result[key] = value;
        }
    }
    return result;
}

inline Value table(const ValueMap& firstRow) { return Value(ValueMap{{"results", Value(ValueVector{Value(firstRow)})}}); }

inline Value probabilities(const std::string& text) { return Value(text); }

// Seeds the shared generator so that its next draw from 1 to 100 is `value`.
inline void nextPercentageIs(int value) {
    for (uint32_t seed = 1; seed < 100000; ++seed) {
        RandomNumberGenerator::seed(seed);
        if (RandomNumberGenerator::getRandomInteger(1, 100) == value) {
            RandomNumberGenerator::seed(seed);
            return;
        }
    }
    FAIL() << "no seed draws " << value;
}

// The singletons the tap-a-tile feature asks, gone after every test.
struct SingletonsCleanup {
    ~SingletonsCleanup() {
        SingletonRegistry::destroyAll();
        RandomNumberGenerator::seedFromDevice();
    }
};

}  // namespace taptiletest
