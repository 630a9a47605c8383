#pragma once

#include <string>

#include "engine/base/Types.h"

// The advertising manager, so far as the lobby and the game scene need it: it asks the Java part
// to refresh its ad caches and shows and hides the banner of the network that has one. Which
// networks have fill comes with the ad networks; until then none has unless set.
class AdsHandler {
public:
    static constexpr const char* kJavaReceiver = "ndk-receiver-ads-module";

    static AdsHandler* getInstance();  // created on first use
    static void destroyInstance();

    // "updateAdsCacheStatus" without parameters.
    void updateAdsCacheStatus() const;
    // "hideBannerAd" with {"network": name} for the first network with fill; nothing when none has.
    void hideBannerAd() const;
    bool isBannerFill() const { return !m_bannerNetwork.empty(); }

    // --- Banners -------------------------------------------------------------------------------
    // With fill: "showBannerAd" with {"network": name}, and that network's banner size in screen
    // pixels. Without: nothing sent, (0, 0).
    engine::Size showBannerAd() const;
    // The network whose banner is ready and its size; an empty name means no fill. The ad
    // networks report this once they come; until then it is set by the host and by tests.
    void setBannerFill(const std::string& network, const engine::Size& bannerSize);

private:
    AdsHandler() = default;
    static AdsHandler* s_instance;

    std::string m_bannerNetwork;  // the first network with a banner ready; empty: none
    engine::Size m_bannerSize;
};
