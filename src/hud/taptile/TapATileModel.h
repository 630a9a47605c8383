#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/services/Value.h"
#include "hud/taptile/RewardType.h"
#include "store/SpecialOfferType.h"

// One row of the "TapATile" table in typed form: whether a video comes first, the ranges of the
// coin multiplier and of the gem reward, the offers a tap may give and the chance of each
// reward kind. Every rule of a row is a settings rule (level/SettingsRule.h): inside a
// ScopedSettingsValidation a broken rule throws, so a caller that applies a row to a copy keeps
// its own model whole.
class TapATileModel {
public:
    using Probabilities = std::map<RewardType, int32_t>;

    static constexpr const char* kShowVideoKey = "ShowVideo";
    static constexpr const char* kCoinRewardMultiplierKey = "CoinRewardMultiplier";
    static constexpr const char* kGemRewardKey = "GemReward";
    static constexpr const char* kEligibleSpecialOffersKey = "EligibleSpecialOffers";
    static constexpr const char* kRewardProbabilityKey = "RewardProbability";

    // The values in force until a row is applied.
    TapATileModel();

    // Applies the five keys in table order; each key's rules are checked as it is read.
    void setModel(const engine::ValueMap& row);
    // Whether the row has the five keys; nothing else is tested.
    bool isModelValid(const engine::ValueMap& row) const;

    void setShouldShowVideo(const engine::ValueMap& row);
    void setCoinRewardMultiplier(const engine::ValueMap& row);
    void setGemReward(const engine::ValueMap& row);
    void setEligibleSpecialOffers(const engine::ValueMap& row);
    void setRewardProbability(const engine::ValueMap& row);

    // "Probabilities are invalid" unless the map is non-empty and sums to 100.
    void assertRewardProbabilitiesValidity(Probabilities probabilities) const;
    // The chances with the special offer's share given to coins.
    Probabilities getRewardTypeProbabilitiesWithoutSpecialOffer() const;

    bool shouldShowVideo() const { return m_showVideo; }
    const Probabilities& getRewardProbability() const { return m_rewardProbability; }
    const std::pair<float, float>& getCoinRewardMultiplier() const { return m_coinRewardMultiplier; }
    const std::pair<int64_t, int64_t>& getGemReward() const { return m_gemReward; }
    const std::vector<SpecialOfferType>& getEligibleSpecialOffers() const { return m_eligibleSpecialOffers; }

private:
    bool m_showVideo = false;
    std::pair<float, float> m_coinRewardMultiplier{1.0f, 5.0f};
    std::pair<int64_t, int64_t> m_gemReward{1, 2};
    std::vector<SpecialOfferType> m_eligibleSpecialOffers{SpecialOfferType::MYSTERY_GIFT};
    Probabilities m_rewardProbability;
};
