#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/JavaReceiver.h"

namespace platform {

// "ndk-receiver-ads-module": the ad networks. The desktop has no network, so nothing is ever
// filled; a video the game shows anyway plays out as one watched to its end: the Java part
// reports it started, then closed with its reward ("adStartedCallback", "adClosedCallback" with
// {"adType": 0, "giveReward": true}). Banner requests and cache refreshes are only recorded.
class AdsReceiver : public JavaReceiver {
public:
    static constexpr const char* kName = "ndk-receiver-ads-module";

    std::string name() const override { return kName; }
    bool onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) override;

    std::vector<std::string> receivedMethods() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_received;
};

}  // namespace platform
