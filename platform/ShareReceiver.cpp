/*
 * Records each share request and answers it within the same onMessage call, with the outcome
 * chosen beforehand through setSharesDone.
 */
#include "platform/ShareReceiver.h"

#include "platform/DesktopJavaPart.h"

namespace platform {

namespace {
constexpr const char* kTrackLimitsKey = "trackLimits";
}

void ShareReceiver::setSharesDone(bool done) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sharesDone = done;
}

std::vector<engine::ValueMap> ShareReceiver::shareRequests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shareRequests;
}

bool ShareReceiver::onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) {
    if (message.method != "showShareScreen") {
        return false;
    }
    // Parameters that are not a map count as an empty map, so such a request is still recorded and
    // answered.
    const engine::ValueMap params = message.params.isMap() ? message.params.asValueMap() : engine::ValueMap();
    const auto track = params.find(kTrackLimitsKey);
    // Without the member the answer carries false.
    const bool trackLimits = track != params.end() && track->second.asBool();
    bool done = false;
    {
        // The lock ends before callNative, so native code that reacts by sharing again or reading
        // shareRequests does not block on it.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shareRequests.push_back(params);
        done = m_sharesDone;
    }
    javaPart.callNative("sharingCompleteCallback",
                        engine::Value(engine::ValueMap{{"isShareDone", engine::Value(done)},
                                                       {kTrackLimitsKey, engine::Value(trackLimits)}}));
    return true;
}

}  // namespace platform
