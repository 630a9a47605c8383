#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/services/Value.h"
#include "platform/JavaReceiver.h"

namespace platform {

// "ndk-receiver-xplatformshare-module": the native share sheet. The desktop has none, so every
// "showShareScreen" {"title", "message", "ShareURL", "trackLimits"} is answered at once with
// "sharingCompleteCallback" {"isShareDone": false, "trackLimits": as sent}: the player did not
// share. When set so, the player shares ("isShareDone": true).
class ShareReceiver : public JavaReceiver {
public:
    static constexpr const char* kName = "ndk-receiver-xplatformshare-module";
    static constexpr const char* kModuleClass = "com/modules/xplatformshare/ModuleXPlatformShare";

    std::string name() const override { return kName; }
    bool onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) override;

    void setSharesDone(bool done);
    // The parameters of every "showShareScreen", in order.
    std::vector<engine::ValueMap> shareRequests() const;

private:
    mutable std::mutex m_mutex;
    bool m_sharesDone = false;
    std::vector<engine::ValueMap> m_shareRequests;
};

}  // namespace platform
