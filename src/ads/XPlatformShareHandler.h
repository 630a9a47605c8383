#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

// The native share sheet. A share keeps its answer callback and the node it was asked from
// (while that node lives) until the Java part answers; one share is pending at a time, a new one replaces the old.
// Only the request is sent: the Java part's answer is not handled.
class XPlatformShareHandler : public Singleton<XPlatformShareHandler> {
public:
    using ShareCallback = std::function<void(int, std::string)>;

    static constexpr const char* kJavaReceiver = "ndk-receiver-xplatformshare-module";

    // Start-up: asks the Java part's share class to initialise ("initialize" of
    // "com/modules/xplatformshare/ModuleXPlatformShare").
    static void initialize();
    bool isInitialized() const { return m_isInitialized; }

    // Keeps the callback and the parent, posts "MANAGED_BACKGROUND_TASK_STARTED" (the share
    // sheet takes the app to the background) and sends "showShareScreen" with the title, the
    // message, the store address and the flag.
    static void showShareScreen(engine::Node* parent, ShareCallback callback, bool trackLimits);

    const ShareCallback& getPendingCallback() const { return m_callback; }
    engine::Node* getPendingParent() const { return m_parent.get(); }

private:
    friend class Singleton<XPlatformShareHandler>;
    XPlatformShareHandler() = default;
    void showNativeUI(bool trackLimits);

    ShareCallback m_callback;
    bool m_isInitialized = false;
    engine::WeakRef<engine::Node> m_parent;  // never keeps a finished scene's layer alive
};
