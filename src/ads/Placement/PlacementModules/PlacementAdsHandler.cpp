/*
 * Runs a single ad as a placement task, listening to AdsHandler only from just before the ad is
 * requested until it closes or fails. Every ending drops the listener first and then reports.
 */
#include "ads/Placement/PlacementModules/PlacementAdsHandler.h"

#include "ads/AdsHandler.h"
#include "ads/PlacementHandler.h"

// A task can be destroyed without its ad having closed or failed; AdsHandler must not keep a
// pointer to it.
PlacementAdsHandler::~PlacementAdsHandler() { unregister(); }

void PlacementAdsHandler::handlePlacementTask(const std::string& placementName, const std::string& taskType,
                                              const CurrentPlacementEndCB& callback, engine::Node* /*parent*/) {
    m_callback = callback;
    m_placementName = placementName;
    AdsHandler* ads = AdsHandler::getInstance();
    const bool video = taskType == "VideoAd";
    if (!ads->isPlacementAdsValidForDayLimit() || !(video ? ads->isVideoAdFill() : ads->isInterstitialFill())) {
        report(false, false);
        return;
    }
    // Registered before the show call, so that an event raised inside that call still arrives.
    ads->registerListener(this);
    m_registered = true;
    if (video) {
        ads->showVideoAd();
    } else {
        ads->showInterstitialAd();
    }
}

void PlacementAdsHandler::onAdStarted(unsigned /*adType*/) {
    if (m_placementName != PlacementHandler::kExitPlacement) {
        AdsHandler::getInstance()->recordPlacementAdsForDayLimit();
    }
}

void PlacementAdsHandler::onAdClosed(unsigned /*adType*/, bool giveReward) {
    // Done before the report, because the report can start the next ad task, which registers
    // itself.
    unregister();
    report(false, giveReward);
}

void PlacementAdsHandler::onAdFailed(unsigned /*adType*/, unsigned /*failSubevent*/) {
    unregister();
    report(false, false);
}

void PlacementAdsHandler::unregister() {
    // Asking hasInstance first keeps a late destructor from reaching for a manager that is gone.
    if (m_registered && AdsHandler::hasInstance()) {
        AdsHandler::getInstance()->unregisterListener(this);
    }
    m_registered = false;
}
