#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/services/Value.h"
#include "platform/JavaReceiver.h"

namespace platform {

// "ndk-receiver-ads-module": the ad networks. The desktop has none, so by default nothing is
// filled: "updateAdsCacheStatus" answers "setAdsCacheStatus" with an empty snapshot. A host or
// test may set the snapshot it reports ({"AdMobVideo": true, "AdMobBanner": {"cached": true,
// "width": 320, "height": 50}, ...}); a network it reports filled plays every video,
// interstitial or offer wall it is asked for to the end: "adStartedCallback" {"adType"}, then
// "adClosedCallback" {"adType", "giveReward": true}. One it does not report fails
// ("adFailedCallback" {"adType", "failEvent": 0}). Banner requests are only recorded.
class AdsReceiver : public JavaReceiver {
public:
    static constexpr const char* kName = "ndk-receiver-ads-module";
    static constexpr const char* kModuleClass = "com/modules/ads/ModuleAds";

    std::string name() const override { return kName; }
    bool onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) override;

    // What "updateAdsCacheStatus" answers from now on.
    void setCacheStatus(const engine::ValueMap& status);
    // Every method received, in order.
    std::vector<std::string> receivedMethods() const;

private:
    // Whether the snapshot says the network holds an ad of the kind ("Video", ...).
    bool isFilled(const std::string& network, const std::string& kind) const;

    mutable std::mutex m_mutex;
    engine::ValueMap m_cacheStatus;
    std::vector<std::string> m_received;
};

}  // namespace platform
