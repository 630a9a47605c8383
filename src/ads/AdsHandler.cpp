#include "ads/AdsHandler.h"

#include <algorithm>
#include <utility>

#include "ads/IAdListener.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/NormalPopup.h"
#include "core/IEngineDelegate.h"
#include "commonui/PopupFactory.h"
#include "commonui/ViewManager.h"
#include "engine/app/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Value.h"
#include "services/bridge/NDKHelper.h"

namespace {

constexpr const char* kVideoFailedKey = "AdsHandler.videoNotFilled";
constexpr const char* kAdsFailPopupName = "ADS_FAIL";
constexpr unsigned kVideoAdType = 0;
constexpr unsigned kBannerAdType = 3;
constexpr const char* kSelectorGroup = "AdsHandler";
constexpr const char* kStartedKey = "AdsHandler.adStarted";
constexpr const char* kClosedKey = "AdsHandler.adClosed";
constexpr const char* kFailedKey = "AdsHandler.adFailed";

unsigned readUnsigned(const engine::ValueMap& payload, const char* key) {
    const auto found = payload.find(key);
    return found != payload.end() ? found->second.asUnsignedInt() : 0;
}

}  // namespace

void AdsHandler::initializeAds(const std::shared_ptr<IEngineDelegate>& engine) {
    m_engineDelegate = engine;
    CommonModuleUtils::setupEasyNDK("com/modules/ads/ModuleAds", "initialize", false);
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

AdsHandler::AdsHandler() {
    const struct {
        const char* selector;
        const char* key;
        engine::ValueMap AdsHandler::*payload;
        void (AdsHandler::*tell)(const engine::ValueMap&);
    } reports[] = {{"adStartedCallback", kStartedKey, &AdsHandler::m_startedPayload, &AdsHandler::tellStarted},
                   {"adClosedCallback", kClosedKey, &AdsHandler::m_closedPayload, &AdsHandler::tellClosed},
                   {"adFailedCallback", kFailedKey, &AdsHandler::m_failedPayload, &AdsHandler::tellFailed}};
    for (const auto& report : reports) {
        NDKHelper::addSelector(
            kSelectorGroup, report.selector,
            [this, report](engine::Node*, engine::Value payload) {
                deferReport(report.key, this->*report.payload, std::move(payload), report.tell);
            },
            nullptr);
    }
}

AdsHandler::~AdsHandler() {
    NDKHelper::removeSelectorsInGroup(kSelectorGroup);
    if (engine::Director* director = engine::Director::getInstance()) {
        for (const char* key : {kVideoFailedKey, kStartedKey, kClosedKey, kFailedKey}) {
            director->getScheduler()->unschedule(key, this);
        }
    }
}

void AdsHandler::deferReport(const char* key, engine::ValueMap& stored, const engine::Value& payload,
                             void (AdsHandler::*tell)(const engine::ValueMap&)) {
    stored = payload.asValueMap();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->unschedule(key, this);
    scheduler->schedule([this, tell, &stored](float) { (this->*tell)(stored); }, this, 0.0f, 0, 0.0f, false, key);
}

void AdsHandler::tellStarted(const engine::ValueMap& payload) { notifyAdStarted(readUnsigned(payload, "adType")); }

void AdsHandler::tellClosed(const engine::ValueMap& payload) {
    const unsigned adType = readUnsigned(payload, "adType");
    const auto reward = payload.find("giveReward");
    // A closed banner concerns no listener.
    if (adType < kBannerAdType) {
        notifyAdClosed(adType, reward != payload.end() && reward->second.asBool());
    }
}

void AdsHandler::tellFailed(const engine::ValueMap& payload) {
    notifyAdFailed(readUnsigned(payload, "adType"), readUnsigned(payload, "failEvent"));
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

int32_t AdsHandler::getPendingOffersReward() {
    return engine::KeyValueStore::getInstance()->getInt(kOffersRewardKey, 0);
}

void AdsHandler::clearPendingOffersReward() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setInt(kOffersRewardKey, 0);
    store->flush();
}
