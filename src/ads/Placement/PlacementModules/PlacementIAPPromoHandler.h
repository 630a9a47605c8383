#pragma once

#include "ads/Placement/PlacementModules/PlacementCommonHandler.h"
#include <memory>
#include <string>

#include "commonui/Currency.h"

class IEngineDelegate;

// A purchase promotion of the placement ("IAPPromo1" or "IAPPromo2"), when it may show and the
// store's products are verified. What the player bought is credited in full (64-bit) through the
// engine delegate; closing it counts as shown, bought or not.
class PlacementIAPPromoHandler : public PlacementCommonHandler {
public:
    explicit PlacementIAPPromoHandler(std::string promotionName) : m_promotionName(std::move(promotionName)) {}
    ~PlacementIAPPromoHandler() override = default;
    void handlePlacementTask(const std::string& placementName, const std::string& taskType,
                             const CurrentPlacementEndCB& callback, engine::Node* parent) override;

    // What a closed promotion hands over, added to the wallet whole; nothing for 0 or less.
    static void creditReward(IEngineDelegate* wallet, Currency currency, long long amount);

private:
    std::string m_promotionName;
};
