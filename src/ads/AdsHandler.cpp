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
    if (isBannerFill()) {
        sendMessageWithParams("hideBannerAd", engine::Value(engine::ValueMap{{"network", engine::Value(m_bannerNetwork)}}),
                              kJavaReceiver);
    }
}

engine::Size AdsHandler::showBannerAd() const {
    if (!isBannerFill()) {
        return engine::Size(0, 0);
    }
    sendMessageWithParams("showBannerAd", engine::Value(engine::ValueMap{{"network", engine::Value(m_bannerNetwork)}}),
                          kJavaReceiver);
    return m_bannerSize;
}

void AdsHandler::setBannerFill(const std::string& network, const engine::Size& bannerSize) {
    m_bannerNetwork = network;
    m_bannerSize = bannerSize;
}
