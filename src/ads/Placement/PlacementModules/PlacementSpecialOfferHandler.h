#pragma once

#include "ads/Placement/PlacementModules/PlacementCommonHandler.h"

#include "store/ISpecialOfferListener.h"
#include "store/SpecialOfferType.h"

// The dialog of one special offer. Completes, as shown, on the first result for its own offer
// type that is not FINISHED (refusals included); results of other offers leave it waiting.
class PlacementSpecialOfferHandler : public PlacementCommonHandler, private ISpecialOfferListener {
public:
    // Listens to the special-offer handler from now until it is destroyed.
    explicit PlacementSpecialOfferHandler(SpecialOfferType type);
    ~PlacementSpecialOfferHandler() override;
    void handlePlacementTask(const std::string& placementName, const std::string& taskType,
                             const CurrentPlacementEndCB& callback, engine::Node* parent) override;

private:
    void onSpecialOfferResult(const sOfferResponseData& result) override;

    SpecialOfferType m_type;
};
