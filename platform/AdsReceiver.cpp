/*
 * Answers ad messages from a stored cache snapshot. A message is matched against a small table of
 * show methods plus three other names, recorded, and then answered by native calls made before
 * onMessage returns. A show request reads its network from the parameters, and isFilled decides
 * between the failure answer and the started and closed pair. The snapshot and the record of
 * methods share one mutex, which is never held during a native call.
 */
#include "platform/AdsReceiver.h"

#include <algorithm>
#include <cctype>

#include "platform/DesktopJavaPart.h"

namespace platform {

namespace {

struct ShowMethod {
    const char* method;
    const char* kind;  // the suffix of the cache-status keys of this kind
    int adType;
};
constexpr ShowMethod kShowMethods[] = {
    {"showVideoAd", "Video", 0}, {"showInterstitialAd", "Interstitial", 1}, {"showOfferWall", "OfferWall", 2}};

std::string lowerCase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

void AdsReceiver::setCacheStatus(const engine::ValueMap& status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cacheStatus = status;
}

bool AdsReceiver::isFilled(const std::string& network, const std::string& kind) const {
    // Keys are compared without regard to case: network "admob" with kind "Video" gives
    // "admobvideo", which matches the snapshot key "AdMobVideo".
    const std::string wanted = lowerCase(network + kind);
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_cacheStatus.begin(), m_cacheStatus.end(), [&](const auto& entry) {
        return lowerCase(entry.first) == wanted && entry.second.asBool();
    });
}

bool AdsReceiver::onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) {
    const std::string& method = message.method;
    const ShowMethod* show = nullptr;
    for (const ShowMethod& candidate : kShowMethods) {
        if (method == candidate.method) {
            show = &candidate;
        }
    }
    // Unknown methods leave before the recording step, so receivedMethods lists handled ones only.
    if (show == nullptr && method != "updateAdsCacheStatus" && method != "showBannerAd" && method != "hideBannerAd") {
        return false;
    }
    engine::ValueMap status;
    {
        // The snapshot is copied so that the lock ends with this block. The mutex is not
        // recursive, and both isFilled and a native handler that calls back into this receiver
        // lock it again.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.push_back(method);
        status = m_cacheStatus;
    }
    if (method == "updateAdsCacheStatus") {
        javaPart.callNative("setAdsCacheStatus", engine::Value(status));
        return true;
    }
    // Only the two banner methods get here without a table entry, and they need no answer.
    if (show == nullptr) {
        return true;
    }
    const engine::ValueMap& params = message.params.asValueMap();
    const auto network = params.find("network");
    const engine::Value adType(show->adType);
    if (network == params.end() || !network->second.isString() || !isFilled(network->second.asString(), show->kind)) {
        javaPart.callNative("adFailedCallback",
                            engine::Value(engine::ValueMap{{"adType", adType}, {"failEvent", engine::Value(0)}}));
        return true;
    }
    javaPart.callNative("adStartedCallback", engine::Value(engine::ValueMap{{"adType", adType}}));
    javaPart.callNative("adClosedCallback",
                        engine::Value(engine::ValueMap{{"adType", adType}, {"giveReward", engine::Value(true)}}));
    return true;
}

std::vector<std::string> AdsReceiver::receivedMethods() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

}  // namespace platform
