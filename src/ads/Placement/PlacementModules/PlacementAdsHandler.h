#pragma once

#include "ads/Placement/PlacementModules/PlacementCommonHandler.h"
#include <string>

#include "ads/IAdListener.h"

// An interstitial ("Ad") or a rewarded video ("VideoAd"), within the day limit of placement ads
// and when one is ready. Counts as shown only when the advertising manager reports a reward; an
// ad in "onexit" does not use up the day limit.
class PlacementAdsHandler : public PlacementCommonHandler, public IAdListener {
public:
    PlacementAdsHandler() = default;
    ~PlacementAdsHandler() override;
    void handlePlacementTask(const std::string& placementName, const std::string& taskType,
                             const CurrentPlacementEndCB& callback, engine::Node* parent) override;
    void onAdStarted(unsigned adType) override;
    void onAdClosed(unsigned adType, bool giveReward) override;
    void onAdFailed(unsigned adType, unsigned failSubevent) override;

private:
    void unregister();

    std::string m_placementName;
    bool m_registered = false;
};
