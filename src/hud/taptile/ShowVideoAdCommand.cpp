/*
 * Listens for the ad's outcome and completes after it closes or fails. The shared flag is only
 * ever raised here, never cleared, so a rewarded close leaves it as it was.
 */
#include "hud/taptile/ShowVideoAdCommand.h"

#include "ads/AdsHandler.h"

ShowVideoAdCommand::ShowVideoAdCommand(std::shared_ptr<bool> isRewardForfeited)
    : m_isRewardForfeited(std::move(isRewardForfeited)) {}

// Needed when the command is destroyed before the ad has reported.
ShowVideoAdCommand::~ShowVideoAdCommand() { AdsHandler::getInstance()->unregisterListener(this); }

void ShowVideoAdCommand::virtualStart() {
    // Registered before the ad is requested, so an immediate failure is heard too.
    AdsHandler::getInstance()->registerListener(this);
    AdsHandler::getInstance()->showVideoAd();
}

void ShowVideoAdCommand::onAdStarted(unsigned /*adType*/) {}

void ShowVideoAdCommand::onAdClosed(unsigned /*adType*/, bool giveReward) {
    AdsHandler::getInstance()->unregisterListener(this);
    if (!giveReward) {
        *m_isRewardForfeited = true;
    }
    complete();
}

void ShowVideoAdCommand::onAdFailed(unsigned /*adType*/, unsigned /*failSubevent*/) {
    *m_isRewardForfeited = true;
    AdsHandler::getInstance()->unregisterListener(this);
    // The popup's function runs exactly once, also when no popup can be shown.
    AdsHandler::getInstance()->showAdsFailPopUp([this] { complete(); });
}
