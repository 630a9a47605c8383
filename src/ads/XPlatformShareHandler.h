#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/services/Value.h"
#include "services/config/iParseHandler.h"

// The native share sheet. A share keeps its answer callback and the node it was asked from
// (while that node lives) until the Java part answers "sharingCompleteCallback"; one share is
// pending at a time, a new one replaces the old, and an answer is paid to its share once.
// What a share pays, how many days it blocks the next counted one and whether it pays without
// the share-complete popup come from the "M_XPlatformShare" table, reloaded as soon as a
// remote copy arrives. Without a usable table sharing is always enabled and pays 0.
class XPlatformShareHandler : public Singleton<XPlatformShareHandler>, public iParseHandler {
public:
    // (value, reward text); (0, "") when nothing is paid.
    using ShareCallback = std::function<void(int, std::string)>;

    static constexpr const char* kJavaReceiver = "ndk-receiver-xplatformshare-module";
    static constexpr const char* kSelectorGroup = "ModuleXPlatformShareSelector";
    static constexpr const char* kJavaClass = "com/modules/xplatformshare/ModuleXPlatformShare";
    static constexpr const char* kTableName = "M_XPlatformShare";
    static constexpr const char* kResourcesFolder = "ModuleXPlatformShareResources";
    static constexpr int kRowLimit = 100;

    // --- Life cycle ---------------------------------------------------------------------------
    // Start-up: the module's search paths and texts, the Java share class, the table and the
    // answer's callback.
    static void initialize();
    bool isInitialized() const { return m_isInitialized; }
    static void destroyInstance();  // also removes its bridge callback
    ~XPlatformShareHandler() override;

    // --- Sharing ------------------------------------------------------------------------------
    // Keeps the callback and the parent and sends the request. trackLimits: the share counts
    // for the waiting days (the free-coins popup), not a menu's share.
    static void showShareScreen(engine::Node* parent, ShareCallback callback, bool trackLimits);
    // Asks first in a two-button popup; during the waiting days, or when shares pay without a
    // popup, the callback gets (0, "") at once.
    static void showSharePopup(engine::Node* parent, ShareCallback callback);
    // Posts "MANAGED_BACKGROUND_TASK_STARTED" (the share sheet takes the app to the background)
    // and sends "showShareScreen" with the title, the message, the store address and the flag.
    void showNativeUI(bool trackLimits);
    void sharingCompleteCallback(engine::Node* node, const engine::Value& value);

    bool isShareEnabled() const;
    int getShareReward() const { return m_value; }
    int getDaysWait() const { return m_daysWait; }
    bool isRewarded() const { return m_rewarded; }
    const std::string& getRewardText() const { return m_reward; }

    const ShareCallback& getPendingCallback() const { return m_callback; }
    engine::Node* getPendingParent() const { return m_parent.get(); }

    // --- Configuration ------------------------------------------------------------------------
    void addSearchPath() const;
    void setupLocalization() const;
    void addNDKSelectors();
    static bool setupJavaModule();
    void getConfigurationsFromParse();
    void loadLocalParseConfiguration(const std::string& tableName);
    // False, and nothing changed, for a file without a "results" list.
    bool loadParseLocalConfiguration(const std::string& path);
    // Replaces the file in the writable path atomically; false (the old file kept) on failure.
    bool writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& value);
    void parseDataRetrievedSuccess(const std::string& tableName, const engine::Value& value) override;
    void parseDataRetrievedFailed(const std::string& tableName) override;

    XPlatformShareHandler(const XPlatformShareHandler&) = delete;
    XPlatformShareHandler& operator=(const XPlatformShareHandler&) = delete;

private:
    friend class Singleton<XPlatformShareHandler>;
    XPlatformShareHandler() = default;
    // The pending share's callback, taken out so that one answer pays once.
    ShareCallback takeCallback();
    void showShareCompletePopup(ShareCallback callback, bool trackLimits);

    int m_daysWait = 0;
    int m_value = 0;
    bool m_rewarded = false;
    std::string m_reward;
    ShareCallback m_callback;
    engine::WeakRef<engine::Node> m_parent;  // never keeps a finished scene's layer alive
    bool m_isInitialized = false;
};
