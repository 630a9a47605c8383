#include "ads/AdsHandler.h"

#include <algorithm>
#include <utility>

#include "ads/IAdListener.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/ViewManager.h"
#include "engine/app/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/Value.h"
#include "services/bridge/NDKHelper.h"

namespace {

constexpr const char* kVideoFailedKey = "AdsHandler.videoNotFilled";
constexpr const char* kAdsFailPopupName = "ADS_FAIL";
constexpr unsigned kVideoAdType = 0;

}  // namespace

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

// --- Rewarded video ---------------------------------------------------------------------------

AdsHandler::~AdsHandler() {
    if (engine::Director* director = engine::Director::getInstance()) {
        director->getScheduler()->unschedule(kVideoFailedKey, this);
    }
}

void AdsHandler::registerListener(IAdListener* listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void AdsHandler::unregisterListener(IAdListener* listener) {
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end()) {
        m_listeners.erase(found);
    }
}

void AdsHandler::showVideoAd() {
    if (!m_isVideoAdFill) {
        // As the networks would answer: a failure one frame later, never inside the request.
        engine::Director::getInstance()->getScheduler()->schedule(
            [this](float) { notifyAdFailed(kVideoAdType, 0); }, this, 0.0f, 0, 0.0f, false, kVideoFailedKey);
        return;
    }
    m_isVideoAdFill = false;
    sendMessageWithParams("showVideoAd", engine::Value(engine::ValueMap()), kJavaReceiver);
}

namespace {

// A listener may unregister itself, or others, while it is told.
template <typename Call>
void tellListeners(const std::vector<IAdListener*>& listeners, const std::vector<IAdListener*>& registered, Call call) {
    for (IAdListener* listener : listeners) {
        if (std::find(registered.begin(), registered.end(), listener) != registered.end()) {
            call(listener);
        }
    }
}

}  // namespace

void AdsHandler::notifyAdStarted(unsigned adType) {
    const std::vector<IAdListener*> snapshot = m_listeners;
    tellListeners(snapshot, m_listeners, [&](IAdListener* listener) { listener->onAdStarted(adType); });
}

void AdsHandler::notifyAdClosed(unsigned adType, bool giveReward) {
    const std::vector<IAdListener*> snapshot = m_listeners;
    tellListeners(snapshot, m_listeners, [&](IAdListener* listener) { listener->onAdClosed(adType, giveReward); });
}

void AdsHandler::notifyAdFailed(unsigned adType, unsigned failSubevent) {
    const std::vector<IAdListener*> snapshot = m_listeners;
    tellListeners(snapshot, m_listeners, [&](IAdListener* listener) { listener->onAdFailed(adType, failSubevent); });
}

void AdsHandler::showAdsFailPopUp(std::function<void()> onClosed) {
    engine::Layer* popupLayer = ViewManager::findPopupLayer();
    NormalPopup* popup = nullptr;
    if (popupLayer != nullptr && popupLayer->getChildByName(kAdsFailPopupName) == nullptr) {
        popup = PopupFactory::createAdsFailedPopUp(popupLayer);
    }
    if (popup == nullptr) {
        // Nothing on screen that could call back: the caller goes on at once.
        if (onClosed) {
            onClosed();
        }
        return;
    }
    popup->setName(kAdsFailPopupName);
    popup->m_pressedButtonCallback = [onClosed = std::move(onClosed)](NormalPopup::PressedButtonType) {
        if (onClosed) {
            onClosed();
        }
    };
}
