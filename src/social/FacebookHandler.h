#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ads/IListening.h"
#include "core/Singleton.h"
#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "engine/services/Value.h"
#include "social/IFacebookListener.h"
#include "social/eFBLoginBehaviour.h"
#include "social/sFBAppInviteData.h"
#include "social/sFBLoginData.h"

class CommonLoadingLayer;
class FacebookAnalyticsManager;
class FacebookManager;
class IEngineDelegate;

namespace engine {
class EventListener;
class Node;
}  // namespace engine

// The native side of the player's Facebook login. The Java part owns the social network's
// software; this side asks it to log in or out, to check a kept login, to open the invite dialog
// and to tell whether the messenger app is there, and keeps what it answers about the user. It
// also carries the on-screen login flow (offer, loading layer, offline message, success popup,
// the one-time reward), owns the incentive settings and forwards analytics app events.
//
// A login answer is outside input: one that nobody asked for changes nothing, one that claims a
// success without a user id and an access token counts as a failure that keeps the login data,
// and a login that is never answered ends after kLoginTimeoutSeconds as such a failure, so no
// caller waits for ever. Access tokens and e-mail addresses never go to a log. Main thread only.
class FacebookHandler : public engine::Ref,
                        public Singleton<FacebookHandler>,
                        public IListening<IFacebookListener> {
public:
    static constexpr const char* kJavaReceiver = "ndk-receiver-module-Facebook";
    static constexpr const char* kSelectorGroup = kJavaReceiver;
    static constexpr const char* kJavaClass = "com/modules/facebook/ModuleFacebook";
    static constexpr const char* kResourcesFolder = "ModuleFacebookResources";
    static constexpr const char* kEmailRequestedKey = "email_requested";
    static constexpr const char* kMessengerForegroundEvent = "FB_MESSENGER_INSTALL_STATUS_FOREGROUND_NOTIFICATION";
    static constexpr const char* kSocialConnectionEvent = "socialConnection";
    // The error text of a login the player broke off: the login data stay as they were.
    static constexpr const char* kCancelledByUser = "Cancelled by user";
    static constexpr const char* kTimedOutError = "Social login timed out";
    static constexpr const char* kIncompleteAnswerError = "Social login answer is incomplete";
    static constexpr float kLoginTimeoutSeconds = 60.0f;

    // --- Life cycle ----------------------------------------------------------------------------
    // The first call makes it and registers its bridge callbacks.
    static FacebookHandler* getInstance();
    // Drops the listeners, the flows, the loading layer, the settings and the app-event
    // forwarding, so nothing of one launch reaches the next.
    static void destroyInstance();
    ~FacebookHandler() override;
    virtual bool init();

    // Start-up, once per launch: the Java social class, the module's search paths and texts, the
    // kept login's check, the incentive settings, the app events and the messenger check.
    static void initialize(const std::shared_ptr<IEngineDelegate>& engine);
    static const std::shared_ptr<IEngineDelegate>& getEngineDelegate();
    // Makes the analytics entry point send its app events through this module.
    static void forwardAnalyticsAppEvents();

    // --- Login state ---------------------------------------------------------------------------
    // Without an instance: logged out, nothing checked, no messenger.
    static bool isLoggedIn();
    static bool isLoginStatusCheckDone();
    static bool isFBMessengerInstalled();
    // The logged-in user's id; asking while logged out is a caller's error.
    static std::string getUserFbID();
    static sFBLoginData getLoginData();
    // Sends the login when the device is online, else shows the connection-error popup.
    static void login(eFBLoginBehaviour behaviour);
    // The state changes when the answer comes.
    static void logout();
    static void showAppInviteDialog(const sFBAppInviteData& data);
    // `callback` runs once: at once when nothing needs asking, else on the answer to the
    // e-mail login, whatever it says.
    static void askEmailPermission(const std::function<void()>& callback);

    // A listener is added once; removing an unknown one is ignored. Listeners remove
    // themselves before they go.
    static void addListener(IFacebookListener* listener);
    static void removeListener(IFacebookListener* listener);
    static const std::vector<IFacebookListener*>& getListeners();

    // --- Incentive -----------------------------------------------------------------------------
    static bool isIncentivisedLoginEnabled();
    static int getIncentivisedLoginReward();
    FacebookManager* getFacebookManager() const { return m_facebookManager.get(); }

    // --- App events ----------------------------------------------------------------------------
    static void postBusinessEvent(std::unordered_map<std::string, engine::Value>& params);
    static void postCustomEvent(const std::string& name, const std::string& value);
    static void postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params);
    static void postErrorEvent(const std::map<std::string, std::string>& params);

    // --- Login flow ----------------------------------------------------------------------------
    // Starts the flow on `layer`: the connect offer first when asked, else straight to the login.
    // `callback` runs when the success popup closes or the offer is declined (the flow ends), and
    // on each failure or offline message (the flow stays until the next one replaces it).
    static void showFacebookLoginUI(engine::Node* layer, bool showConnectOffer, const std::function<void()>& callback);
    void onLoginPopupClose(bool connect);
    void showLoginSuccessUI();
    void onPostLoginClose();
    // One loading layer at most: a flow that asks while one is shown keeps that one.
    void addLoadingLayer(engine::Node* layer);
    void removeLoadingLayer();
    bool isLoginPending() const { return m_pendingLogins > 0; }

    FacebookHandler(const FacebookHandler&) = delete;
    FacebookHandler& operator=(const FacebookHandler&) = delete;

private:
    friend class Singleton<FacebookHandler>;
    FacebookHandler();

    void addSearchPaths() const;
    void sendLogin(engine::ValueMap params);
    void checkMessengerInstallStatus();
    void clearSession();
    // A login answer that could not be trusted, or none in time: the login data stay.
    void endLoginWithoutAnswer(const sFBErrorData& error, bool answered);
    // What every answer does (the stored flags only when the Java part did answer).
    void finishLoginAnswer(bool answered);
    void showConnectionErrorPopup();
    void notifyLogin(const sFBLoginData* data, const sFBErrorData* error);
    void callLoginUICallback() const;
    void callEmailPermissionCallback();

    void onLoginResult(const engine::Value& value);
    void onLogoutResult(const engine::Value& value);
    void onAppInviteResult(const engine::Value& value);
    void onLoginStatusResult(const engine::Value& value);
    void onFBMessengerInstallStatusResult(const engine::Value& value);

    bool m_loginStatusCheckDone = false;
    sFBLoginData m_loginData;
    std::unique_ptr<FacebookManager> m_facebookManager;
    std::unique_ptr<FacebookAnalyticsManager> m_analyticsManager;
    std::function<void()> m_loginUICallback;
    std::function<void()> m_emailPermissionCallback;
    engine::WeakRef<engine::Node> m_loginUIParent;  // never keeps a finished scene's layer alive
    engine::WeakRef<CommonLoadingLayer> m_loadingLayer;
    bool m_messengerInstalled = false;
    std::shared_ptr<IEngineDelegate> m_engineDelegate;
    int m_pendingLogins = 0;  // logins sent and not answered yet
    bool m_isInitialized = false;
    engine::EventListener* m_messengerListener = nullptr;
};
