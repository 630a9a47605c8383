#include "platform/AdsReceiver.h"

#include "engine/services/Value.h"
#include "platform/DesktopJavaPart.h"

namespace platform {

namespace {
constexpr int kVideoAdType = 0;
}  // namespace

bool AdsReceiver::onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) {
    const std::string& method = message.method;
    if (method != "showVideoAd" && method != "updateAdsCacheStatus" && method != "showBannerAd" &&
        method != "hideBannerAd") {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.push_back(method);
    }
    if (method == "showVideoAd") {
        javaPart.callNative("adStartedCallback", engine::Value(engine::ValueMap{{"adType", engine::Value(kVideoAdType)}}));
        javaPart.callNative("adClosedCallback", engine::Value(engine::ValueMap{{"adType", engine::Value(kVideoAdType)},
                                                                               {"giveReward", engine::Value(true)}}));
    }
    return true;
}

std::vector<std::string> AdsReceiver::receivedMethods() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

}  // namespace platform
