#pragma once

#include <functional>
#include <memory>
#include <string>

#include "commands/ListenerRegistration.h"
#include "core/Singleton.h"
#include "engine/base/RefPtr.h"
#include "engine/services/Value.h"
#include "rewards/MegaFreeSpinsPopup.h"
#include "rewards/freespins/FreeSpinsConfig.h"
#include "services/config/iParseHandler.h"

class IFreeSpinDelegate;

namespace engine {
class Node;
}

// The free-spins gift: a configured external trigger (a level and the free-spins mode it opens
// in) that the lobby may offer so many times per session and per day. A request within the
// limits posts the trigger for the shell, whose external-trigger command comes back with the
// trigger's data; the handler then shows the gift's popup and reports the player's answer, to
// the command first and then to the one who asked. It also registers a reminder each time the
// app goes to the background.
//
// The configuration is the cached copy of the remote table, else the shipped file; a fetched
// table is only cached, for the next start. Without a configuration there is no gift: every
// request is refused and no reminder is registered. Main thread only.
class FreeSpinsHandler : public iParseHandler, public Singleton<FreeSpinsHandler> {
public:
    using AnswerCallback = std::function<void(bool accepted)>;

    static constexpr const char* kFirstSessionKey = "FREESPINS_FIRST_SESSION";
    static constexpr const char* kLoggedDatePrefixKey = "FREESPINS_LOGGED_DATE_PREFIX";
    static constexpr const char* kTriggerFreeSpinPopupEvent = "ON_TRIGGER_FREESPIN_POPUP";
    static constexpr const char* kBackgroundEvent = "FREESPINS_BACKGROUND_NOTIFICATIONS";
    static constexpr const char* kForegroundEvent = "FREESPINS_FOREGROUND_NOTIFICATIONS";
    static constexpr const char* kNotificationKey = "FreeSpins_LocalNotification_short";
    static constexpr const char* kParseClassName = "FreeSpins";
    static constexpr int kParseRowLimit = 100;
    static constexpr const char* kConfigFileName = "FreeSpinsConfig.plist";
    static constexpr const char* kCacheFolder = "ModuleFreeSpins/";

    // --- Life cycle ----------------------------------------------------------------------------
    // Start-up: asks for a fresh table (cached for the next start), reads the configuration,
    // keeps the delegate that judges triggers; the first run of the app is remembered, and
    // stored as over.
    static void initialize(IFreeSpinDelegate* delegate);
    static void destroyInstance();

    // --- The gift ------------------------------------------------------------------------------
    static bool isFreeSpinValidForCurrentSession();
    static bool isFreeSpinValidForCurrentDay();
    // Whether the configured trigger names a level the game knows (the delegate judges).
    static bool isFreeSpinDataValid();
    static bool shouldShowFreeSpinsPopup();
    // Within the limits: posts the trigger (kTriggerFreeSpinPopupEvent) and keeps the parent
    // and the answer for the popup that follows. Otherwise `onAnswer` gets false at once.
    static void showFreeSpinsPopup(engine::Node* parent, const AnswerCallback& onAnswer, bool acceptOnClose);
    // The external trigger's offer: `onTrigger` gets the answer, then the answer callback of the
    // gift's popup request; both get false at once when the popup cannot be created. Posts
    // "DisplayMegaFreeSpinsPopup" in either case.
    static void showFreeSpinWithData(MegaFreeSpinsPopup::PopupData data, const AnswerCallback& onTrigger);
    // Calls the kept trigger callback with the answer; the data is not used.
    static void triggerFreeSpinEvent(const MegaFreeSpinsPopup::PopupData& data, bool accepted);
    bool isPopupIncentivized() const;

    void recordFreeSpinForSessionLimit() { ++m_popupsThisSession; }
    static void recordFreeSpinForDayLimit();
    void registerLocalNotifications();

    // --- Configuration -------------------------------------------------------------------------
    void getFreeSpinsConfigFromParse();
    void loadFreeSpinsConfig();
    // False when the file holds no "results"; true otherwise, also when no entry fits.
    bool parseFreeSpinsConfig(const std::string& path);
    // The "android" entry, else the "all" one (either in any case), else an empty map.
    engine::ValueMap getValidConfigMapForPlatform(const engine::ValueVector& entries) const;
    void parseDataRetrievedSuccess(const std::string& name, const engine::Value& value) override;
    void parseDataRetrievedFailed(const std::string& error) override;
    static std::string getCachedConfigPath();

    const std::shared_ptr<FreeSpinsConfig>& getConfig() const { return m_config; }
    // The third argument of the latest gift let through, false while none was: a forced free
    // spin counts as accepted however its popup closes.
    bool isForcedFreeSpin() const { return m_acceptOnClose; }
    bool isFirstSession() const { return m_isFirstSession; }
    IFreeSpinDelegate* getDelegate() const { return m_delegate; }

    FreeSpinsHandler(const FreeSpinsHandler&) = delete;
    FreeSpinsHandler& operator=(const FreeSpinsHandler&) = delete;

private:
    friend class Singleton<FreeSpinsHandler>;
    FreeSpinsHandler();
    ~FreeSpinsHandler() override;

    static std::string todayKey();
    void onPopupAnswered(bool result);

    std::shared_ptr<FreeSpinsConfig> m_config;
    bool m_isFirstSession = false;
    int m_popupsThisSession = 0;
    // Held, so a popup that follows a lobby already gone lands on a node that still exists.
    engine::RefPtr<engine::Node> m_parent;
    AnswerCallback m_answerCallback;
    AnswerCallback m_triggerCallback;
    bool m_acceptOnClose = false;
    IFreeSpinDelegate* m_delegate = nullptr;  // not owned
    ListenerRegistration m_backgroundListener;
    ListenerRegistration m_foregroundListener;
};
