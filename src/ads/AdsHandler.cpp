#include "ads/AdsHandler.h"

#include "engine/services/Value.h"
#include "services/bridge/NDKHelper.h"

AdsHandler* AdsHandler::s_instance = nullptr;

AdsHandler* AdsHandler::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new AdsHandler();
    }
    return s_instance;
}

void AdsHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void AdsHandler::updateAdsCacheStatus() const {
    sendMessageWithParams("updateAdsCacheStatus", engine::Value(), kJavaReceiver);
}

void AdsHandler::hideBannerAd() const {
    // No network reports fill yet, so no banner is up.
}
