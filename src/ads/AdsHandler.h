#pragma once

// The advertising manager, so far as the lobby needs it: it asks the Java part to refresh its
// ad caches and hides the banner of the network that has one. Which networks have fill comes
// with the ad networks; until then none has, so there is no banner to hide.
class AdsHandler {
public:
    static constexpr const char* kJavaReceiver = "ndk-receiver-ads-module";

    static AdsHandler* getInstance();  // created on first use
    static void destroyInstance();

    // "updateAdsCacheStatus" without parameters.
    void updateAdsCacheStatus() const;
    // "hideBannerAd" with {"network": name} for the first network with fill; nothing when none has.
    void hideBannerAd() const;
    bool isBannerFill() const { return false; }

private:
    AdsHandler() = default;
    static AdsHandler* s_instance;
};
