#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/base/Types.h"
#include "engine/services/Value.h"

class IAdListener;
class IEngineDelegate;

// The advertising manager as the lobby and the game scene need it: it asks the Java part to
// refresh its ad caches and shows and hides the banner of the network that has one. No network
// reports fill: none has unless the host or a test sets it.
class AdsHandler : public Singleton<AdsHandler> {
public:
    static constexpr const char* kJavaReceiver = "ndk-receiver-ads-module";

    // Start-up: keeps the player's wallet as the ads see it and asks the Java part's ads class to
    // initialise ("initialize" of "com/modules/ads/ModuleAds").
    void initializeAds(const std::shared_ptr<IEngineDelegate>& engine);
    const std::shared_ptr<IEngineDelegate>& getEngineDelegate() const { return m_engineDelegate; }

    // "updateAdsCacheStatus" without parameters.
    void updateAdsCacheStatus() const;
    // "hideBannerAd" with {"network": name} for the first network with fill; nothing when none has.
    void hideBannerAd() const;
    bool isBannerFill() const { return !m_bannerNetwork.empty(); }

    // --- Offer wall --------------------------------------------------------------------------
    static constexpr const char* kOffersRewardKey = "OFFERWALL_REWARD_USERDEFAULT_KEY";
    // Coins earned on the offer wall and not yet credited (the stored integer, default 0).
    static int32_t getPendingOffersReward();
    // Sets the stored amount to 0 and flushes the store.
    static void clearPendingOffersReward();

    // --- Banners -------------------------------------------------------------------------------
    // With fill: "showBannerAd" with {"network": name}, and that network's banner size in screen
    // pixels. Without: nothing sent, (0, 0).
    engine::Size showBannerAd() const;
    // The network whose banner is ready and its size; an empty name means no fill. Set by the
    // host and by tests.
    void setBannerFill(const std::string& network, const engine::Size& bannerSize);

    // --- Rewarded video ---------------------------------------------------------------------
    // Whether a video is loaded. No video network reports its cache status, so it is false
    // unless set.
    bool isVideoAdFill() const { return m_isVideoAdFill; }
    void setVideoAdFill(bool isFilled) { m_isVideoAdFill = isFilled; }
    // Each listener once; unregistering an unknown one does nothing.
    void registerListener(IAdListener* listener);
    void unregisterListener(IAdListener* listener);
    // With a video loaded, asks the Java part for it ("showVideoAd") and uses the fill up; the
    // Java part reports the outcome ("adStartedCallback", "adClosedCallback", "adFailedCallback")
    // and the listeners hear it on the next frame. Without one, they hear onAdFailed(0, 0) on the
    // next frame.
    void showVideoAd();
    // The outcome of an ad, to every listener registered when the call began that still is.
    void notifyAdStarted(unsigned adType);
    void notifyAdClosed(unsigned adType, bool giveReward);
    void notifyAdFailed(unsigned adType, unsigned failSubevent);
    // Opens the ads-failed popup named "ADS_FAIL" on the popup layer; `onClosed` runs exactly
    // once: when that popup closes, or at once when none can be shown (no scene or popup layer,
    // or one is already up), so a caller waiting for it never hangs.
    void showAdsFailPopUp(std::function<void()> onClosed);

private:
    friend class Singleton<AdsHandler>;
    AdsHandler();
    ~AdsHandler();
    // The Java part's report of an ad, kept until the next frame tells the listeners: several of
    // one kind before then are told once, with the last.
    void deferReport(const char* key, engine::ValueMap& stored, const engine::Value& payload,
                     void (AdsHandler::*tell)(const engine::ValueMap&));
    void tellStarted(const engine::ValueMap& payload);
    void tellClosed(const engine::ValueMap& payload);
    void tellFailed(const engine::ValueMap& payload);
    std::shared_ptr<IEngineDelegate> m_engineDelegate;

    bool m_isVideoAdFill = false;
    std::vector<IAdListener*> m_listeners;
    std::string m_bannerNetwork;  // the first network with a banner ready; empty: none
    engine::Size m_bannerSize;
    engine::ValueMap m_startedPayload;
    engine::ValueMap m_closedPayload;
    engine::ValueMap m_failedPayload;
};
