/*
 * Carries Facebook login, logout, app invites and the Messenger check between the game and the
 * Java part. Requests go out as named messages to kJavaReceiver, and the answers come back through
 * the selectors that init() registers, one callback method each. Logins are counted in
 * m_pendingLogins and guarded by one timer, so a request ends by an answer or by the time-out. An
 * ended login tells the listeners first and then serves the two stored callbacks, that of the
 * login flow and that of the e-mail request. Until initialize() has run, the incentive queries
 * report no reward.
 */
#include "social/FacebookHandler.h"

#include <cstdint>
#include <utility>

#include "ads/SubscriptionManager.h"
#include "commonui/CollectPopup.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/popups/ConnectPopup.h"
#include "core/AnalyticsConstants.h"
#include "core/EventNames.h"
#include "core/IEngineDelegate.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "social/FacebookAnalyticsManager.h"
#include "social/FacebookManager.h"
#include "social/sFBAppInviteResult.h"
#include "social/sFBErrorData.h"

namespace {

constexpr const char* kLogTag = "FacebookHandler";
constexpr const char* kLoginTimeoutKey = "FacebookLoginTimeout";
constexpr const char* kLocalizationFolder = "ModuleFacebookResources/localizations/";
constexpr const char* kLocalizationFile = "fb_localizable";
constexpr const char* kConnectionErrorTitle = "FACEBOOK/LOGIN/ERROR/CONNECTION/TITLE";
constexpr const char* kConnectionErrorText = "FACEBOOK/LOGIN/ERROR/CONNECTION/DESC";
constexpr const char* kConnectionErrorButton = "Ok_button";
constexpr const char* kConnectionErrorScene = "NormalPopupSingle.csb";
constexpr const char* kSuccessTitle = "FACEBOOK/LOGIN_SUCCESS/TITLE2";
constexpr const char* kSuccessText = "FACEBOOK/LOGIN_SUCCESS/MESSAGE";
constexpr const char* kNetworkName = "Facebook";
// The mailing list's two numbers are not read by it; the login passes these.
constexpr int kSubscriptionFirstArgument = 30;
constexpr int kSubscriptionSecondArgument = 60;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// A present key holds a non-null value; a missing or non-text one reads as "".
bool has(const engine::ValueMap& answer, const char* key) {
    const auto found = answer.find(key);
    return found != answer.end() && !found->second.isNull();
}
std::string textOf(const engine::ValueMap& answer, const char* key) {
    const auto found = answer.find(key);
    return found != answer.end() && found->second.isString() ? found->second.asString() : std::string();
}
// An answer without a numeric code gives 0, the same code the handler uses for its own time-out
// and incomplete-answer errors, so listeners have to tell those apart by the text.
int32_t integerOf(const engine::ValueMap& answer, const char* key) {
    const auto found = answer.find(key);
    return found != answer.end() && found->second.isNumber() ? found->second.asInt() : 0;
}

// Flushed at once, so the flag does not wait for some later flush. While it is set,
// askEmailPermission() sends no login of its own.
void setEmailRequested() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBool(FacebookHandler::kEmailRequestedKey, true);
    store->flush();
}

}  // namespace

// --- Life cycle ---------------------------------------------------------------------------------

FacebookHandler::FacebookHandler() = default;

// init() is called only after createInstance() has returned, so the handler already exists when
// its callbacks are registered. A call may create the handler; code that must not do so, such as
// the state queries and the popup lambdas, tests hasInstance() first.
FacebookHandler* FacebookHandler::getInstance() {
    if (!hasInstance()) {
        createInstance()->init();
    }
    return existingInstance();
}

bool FacebookHandler::init() {
    const struct {
        const char* name;
        void (FacebookHandler::*callback)(const engine::Value&);
    } callbacks[] = {{"onLoginResult", &FacebookHandler::onLoginResult},
                     {"onLogoutResult", &FacebookHandler::onLogoutResult},
                     {"onAppInviteResult", &FacebookHandler::onAppInviteResult},
                     {"onLoginStatusResult", &FacebookHandler::onLoginStatusResult},
                     {"onFBMessengerInstallStatusResult", &FacebookHandler::onFBMessengerInstallStatusResult}};
    // The group is emptied first, so registering again replaces the callbacks instead of adding to
    // them.
    NDKHelper::removeSelectorsInGroup(kSelectorGroup);
    for (const auto& entry : callbacks) {
        // The member pointer is copied into the lambda because the table is gone when init()
        // returns. The handler itself is held as a raw pointer, so destroyInstance() must empty
        // the group before the handler is deleted.
        NDKHelper::addSelector(
            kSelectorGroup, entry.name,
            [this, callback = entry.callback](engine::Node*, engine::Value value) { (this->*callback)(value); },
            nullptr);
    }
    return true;
}

// Cuts the ties that hold a raw pointer to the handler or its manager before the base class
// deletes it: the Java callbacks, the login timer, the Messenger listener and the analytics
// forwarder. The stored callbacks are dropped without being called. With no instance it goes
// straight to the base call.
void FacebookHandler::destroyInstance() {
    if (FacebookHandler* handler = existingInstance()) {
        NDKHelper::removeSelectorsInGroup(kSelectorGroup);
        if (engine::Director* director = engine::Director::getInstance()) {
            director->getScheduler()->unschedule(kLoginTimeoutKey, handler);
            if (handler->m_messengerListener != nullptr) {
                director->getEventDispatcher()->removeEventListener(handler->m_messengerListener);
            }
        }
        handler->m_messengerListener = nullptr;
        // hasInstance() keeps this from creating an AnalyticsHandler during shutdown. The
        // forwarder is taken out only if it is still this handler's manager, which dies with the
        // handler; one that somebody else installed stays.
        if (AnalyticsHandler::hasInstance() &&
            AnalyticsHandler::getInstance()->getAppEventForwarder() == handler->m_analyticsManager.get()) {
            AnalyticsHandler::getInstance()->setAppEventForwarder(nullptr);
        }
        handler->removeAllListeners();
        handler->removeLoadingLayer();
        handler->m_loginUICallback = nullptr;
        handler->m_emailPermissionCallback = nullptr;
        handler->m_engineDelegate.reset();
    }
    Singleton<FacebookHandler>::destroyInstance();
}

FacebookHandler::~FacebookHandler() = default;

void FacebookHandler::initialize(const std::shared_ptr<IEngineDelegate>& engine) {
    FacebookHandler* handler = getInstance();
    // Taken over on each call, even a repeated one, so a new engine delegate replaces the old one
    // while the set-up below is not run again.
    handler->m_engineDelegate = engine;
    if (handler->m_isInitialized) {
        return;  // the texts and the settings are loaded once per launch
    }
    handler->m_isInitialized = true;
    CommonModuleUtils::setupJavaModule(kJavaClass, "initialize", true);
    handler->addSearchPaths();
    // getInstance() has registered the callbacks by now, so onLoginStatusResult() can receive the
    // answer. That answer may set the access token without any login having been asked for.
    sendMessageWithParams("checkLoginStatus", engine::Value(), kJavaReceiver);
    handler->m_facebookManager = std::make_unique<FacebookManager>();
    handler->m_facebookManager->initialize();
    if (handler->m_analyticsManager == nullptr) {
        handler->m_analyticsManager = std::make_unique<FacebookAnalyticsManager>();
    }
    forwardAnalyticsAppEvents();
    LocalizationHandler::setDefaultLanguage("en");
    LocalizationHandler::loadCurrentLanguageFile(kLocalizationFolder, kLocalizationFile);
    // Captures the handler as a raw pointer, which holds because destroyInstance() removes this
    // listener first. The direct check below covers the launch itself, the listener each later
    // foreground event.
    handler->m_messengerListener = engine::CustomEventListener::create(
        kMessengerForegroundEvent, [handler](engine::CustomEvent*) { handler->checkMessengerInstallStatus(); });
    handler->checkMessengerInstallStatus();
    dispatcher()->addEventListenerWithFixedPriority(handler->m_messengerListener, 1);
}

// Returns a reference, so the case without a handler needs a static empty pointer to refer to;
// asking creates no handler.
const std::shared_ptr<IEngineDelegate>& FacebookHandler::getEngineDelegate() {
    static const std::shared_ptr<IEngineDelegate> kNone;
    return hasInstance() ? existingInstance()->m_engineDelegate : kNone;
}

// May run before initialize(): whichever comes first creates the manager and the other keeps it,
// so the raw pointer given to AnalyticsHandler is not left dangling by a second make_unique.
void FacebookHandler::forwardAnalyticsAppEvents() {
    FacebookHandler* handler = getInstance();
    if (handler->m_analyticsManager == nullptr) {
        handler->m_analyticsManager = std::make_unique<FacebookAnalyticsManager>();
    }
    AnalyticsHandler::getInstance()->setAppEventForwarder(handler->m_analyticsManager.get());
}

// Reads the engine's list and writes it back with two folders at the end, so the existing entries
// keep their place. Each run would add the folders again; the m_isInitialized test in initialize()
// prevents that.
void FacebookHandler::addSearchPaths() const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.push_back(kResourcesFolder);
    paths.push_back(std::string(kResourcesFolder) + "/Configs");
    files->setSearchPaths(paths);
}

// --- Login state --------------------------------------------------------------------------------

bool FacebookHandler::isLoggedIn() { return hasInstance() && !existingInstance()->m_loginData.accessToken.empty(); }

bool FacebookHandler::isLoginStatusCheckDone() { return hasInstance() && existingInstance()->m_loginStatusCheckDone; }

bool FacebookHandler::isFBMessengerInstalled() { return hasInstance() && existingInstance()->m_messengerInstalled; }

std::string FacebookHandler::getUserFbID() {
    FacebookHandler* instance = getInstance();
    GAME_ASSERT(instance->isLoggedIn(), "User not loged in to facebook. Should not ask for user id");
    return instance->m_loginData.userId;
}

sFBLoginData FacebookHandler::getLoginData() {
    return hasInstance() ? existingInstance()->m_loginData : sFBLoginData{};
}

void FacebookHandler::login(eFBLoginBehaviour behaviour) {
    FacebookHandler* handler = getInstance();
    // Offline, nothing is sent, counted or timed, and the listeners hear nothing; a waiting flow
    // is released through the popup instead. The loading layer goes first because
    // onLoginPopupClose() may have put it up just before calling here.
    if (!CommonModuleUtils::isConnectedToNetwork()) {
        handler->removeLoadingLayer();
        handler->showConnectionErrorPopup();
        return;
    }
    dispatcher()->dispatchCustomEvent(EventNames::MANAGED_BACKGROUND_TASK_STARTED);
    handler->sendLogin(engine::ValueMap{{"behaviour", engine::Value(static_cast<int32_t>(behaviour))}});
}

void FacebookHandler::sendLogin(engine::ValueMap params) {
    // Counted before the message goes out, since onLoginResult() ignores answers while the count
    // is 0. Example: two requests make 2, the first answer leaves 1 and the timer running, the
    // second leaves 0 and stops it.
    ++m_pendingLogins;
    // One time-out for whatever is outstanding: each new request gives the Java part the full time.
    scheduler()->unschedule(kLoginTimeoutKey, this);
    scheduler()->schedule(
        [this](float) {
            engine::log(engine::LogLevel::Warn, kLogTag, "the Java part did not answer the login in time");
            // Gives up all outstanding requests together, including those sent earlier. With the
            // count at 0, an answer that still arrives later is ignored, so the callers are not
            // told twice.
            m_pendingLogins = 0;
            endLoginWithoutAnswer(sFBErrorData{0, kTimedOutError}, false);
        },
        this, 0.0f, 0, kLoginTimeoutSeconds, false, kLoginTimeoutKey);
    sendMessageWithParams("login", engine::Value(std::move(params)), kJavaReceiver);
}

// Only asks: the session is cleared and the listeners are told when the answer reaches
// onLogoutResult(), so isLoggedIn() can still be true right after this call.
void FacebookHandler::logout() { sendMessageWithParams("logout", engine::Value(), kJavaReceiver); }

void FacebookHandler::showAppInviteDialog(const sFBAppInviteData& data) {
    getInstance();  // its answer needs the callbacks
    engine::ValueMap params{{"appInvitePreviewImageURL", engine::Value(data.previewImageUrl)},
                            {"appLinkURL", engine::Value(data.appLinkUrl)},
                            {"appInviteTitle", engine::Value(data.title)},
                            {"appInviteMessage", engine::Value(data.message)}};
    sendMessageWithParams("showAppInviteDialog", engine::Value(std::move(params)), kJavaReceiver);
}

// Runs the callback before returning when the e-mail was already asked for, is already known or
// nobody is logged in; otherwise it waits until the login is answered or times out. A second call
// replaces a callback that is still waiting.
void FacebookHandler::askEmailPermission(const std::function<void()>& callback) {
    FacebookHandler* handler = getInstance();
    handler->m_emailPermissionCallback = callback;
    const bool requested = engine::KeyValueStore::getInstance()->getBool(kEmailRequestedKey, false);
    if (requested || !isLoggedIn() || !handler->m_loginData.email.empty()) {
        handler->callEmailPermissionCallback();
        return;
    }
    // Stored before sending, so even a login that times out counts as asked and this method does
    // not prompt the user again.
    setEmailRequested();
    handler->sendLogin(engine::ValueMap{{"behaviour", engine::Value(static_cast<int32_t>(eFBLoginBehaviour::STANDARD))},
                                        {"forced", engine::Value(true)}});
}

void FacebookHandler::callEmailPermissionCallback() {
    // Taken out of the member before the call, so it runs once and may itself call
    // askEmailPermission() without its new callback being wiped afterwards. The explicit nullptr
    // is needed because a moved-from std::function has an unspecified value.
    std::function<void()> callback = std::move(m_emailPermissionCallback);
    m_emailPermissionCallback = nullptr;
    if (callback) {
        callback();
    }
}

void FacebookHandler::checkMessengerInstallStatus() {
    // Asked again at each foreground event until the answer is yes, so an installation made while
    // the game is running is noticed.
    if (!m_messengerInstalled) {
        sendMessageWithParams("FBMessengerInstallStatus", engine::Value(), kJavaReceiver);
    }
}

// --- Listeners ----------------------------------------------------------------------------------

void FacebookHandler::addListener(IFacebookListener* listener) {
    // The base class must be named here: an unqualified call would find this static method and
    // recurse.
    getInstance()->IListening<IFacebookListener>::addListener(listener);
}

void FacebookHandler::removeListener(IFacebookListener* listener) {
    // Creates no handler, so a listener can still unregister after destroyInstance().
    if (hasInstance()) {
        existingInstance()->IListening<IFacebookListener>::removeListener(listener);
    }
}

const std::vector<IFacebookListener*>& FacebookHandler::getListeners() {
    static const std::vector<IFacebookListener*> kNone;
    return hasInstance() ? existingInstance()->m_listeners : kNone;
}

// In every call one pointer is set and the other null: data for a success, error for a failure.
// Both point at objects that live only for the duration of the call, so a listener that needs them
// later has to copy them.
void FacebookHandler::notifyLogin(const sFBLoginData* data, const sFBErrorData* error) {
    for_each_listener([data, error](IFacebookListener* listener) { listener->onFacebookLogin(data, error); });
}

// --- Incentive and app events -------------------------------------------------------------------

bool FacebookHandler::isIncentivisedLoginEnabled() {
    return hasInstance() && existingInstance()->m_facebookManager != nullptr &&
           existingInstance()->m_facebookManager->isFacebookLoginIncentivised();
}

// Without a handler, or before initialize() has made the manager, the reward is 0.
int FacebookHandler::getIncentivisedLoginReward() {
    return hasInstance() && existingInstance()->m_facebookManager != nullptr
               ? existingInstance()->m_facebookManager->getFacebookLoginReward()
               : 0;
}

// This and the post methods below drop the event while there is no analytics manager, that is,
// before initialize() or forwardAnalyticsAppEvents() has run.
void FacebookHandler::postBusinessEvent(std::unordered_map<std::string, engine::Value>& params) {
    FacebookHandler* handler = getInstance();
    if (handler->m_analyticsManager != nullptr) {
        handler->m_analyticsManager->postBusinessEvent(params);
    }
}

void FacebookHandler::postCustomEvent(const std::string& name, const std::string& value) {
    FacebookHandler* handler = getInstance();
    if (handler->m_analyticsManager != nullptr) {
        handler->m_analyticsManager->postCustomEvent(name, value);
    }
}

void FacebookHandler::postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    FacebookHandler* handler = getInstance();
    if (handler->m_analyticsManager != nullptr) {
        handler->m_analyticsManager->postCustomEvent(name, params);
    }
}

void FacebookHandler::postErrorEvent(const std::map<std::string, std::string>& params) {
    FacebookHandler* handler = getInstance();
    if (handler->m_analyticsManager != nullptr) {
        handler->m_analyticsManager->postErrorEvent(params);
    }
}

// --- Answers of the Java part -------------------------------------------------------------------

void FacebookHandler::onLoginResult(const engine::Value& value) {
    // A malformed answer uses up no pending login, so the timer keeps running and still ends the
    // request.
    if (!value.isMap()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "login answer that is not a dictionary, ignored");
        return;
    }
    if (m_pendingLogins == 0) {
        engine::log(engine::LogLevel::Warn, kLogTag, "login answer without a login asked for, ignored");
        return;
    }
    const engine::ValueMap& answer = value.asValueMap();
    // A success needs both a user id and a token. An answer that reports no error but lacks one of
    // them ends as a failed login, and the stored session is left as it was.
    if (!has(answer, "error") && (textOf(answer, "accessToken").empty() || textOf(answer, "userID").empty())) {
        engine::log(engine::LogLevel::Warn, kLogTag, "login answer without a user id or an access token, refused");
        --m_pendingLogins;
        endLoginWithoutAnswer(sFBErrorData{0, kIncompleteAnswerError}, true);
        return;
    }
    // The count goes down before finishLoginAnswer(), which stops the timer only at 0.
    --m_pendingLogins;
    finishLoginAnswer(true);
    if (has(answer, "error")) {
        const sFBErrorData error{integerOf(answer, "code"), textOf(answer, "error")};
        // A cancelled dialog says nothing about the existing session, so a logged-in user who
        // dismisses the e-mail login stays logged in. Any other error clears the session.
        if (error.text != kCancelledByUser) {
            clearSession();
        }
        notifyLogin(nullptr, &error);
        callLoginUICallback();
        // The e-mail login's caller is released by any answer, not only a success.
        callEmailPermissionCallback();
        return;
    }
    m_loginData = sFBLoginData{textOf(answer, "userID"),        textOf(answer, "userName"),
                               textOf(answer, "userFirstName"), textOf(answer, "userLastName"),
                               textOf(answer, "userEmail"),     textOf(answer, "accessToken")};
    const sFBLoginData loginData = m_loginData;  // a listener may log out while it is told
    notifyLogin(&loginData, nullptr);
    AnalyticsHandler::Params params{{"networkName", engine::Value(kNetworkName)},
                                    {"socialID", engine::Value(loginData.userId)}};
    AnalyticsHandler::postGeneralEvent(kSocialConnectionEvent, params);
    // A stored callback means that showFacebookLoginUI() has a flow open. It is then called when
    // the success popup closes, or at once if none can be shown. Without one, the login is
    // reported through the listeners alone.
    if (m_loginUICallback) {
        showLoginSuccessUI();
    }
    callEmailPermissionCallback();
    // Works on the copy, since the listeners and callbacks above may have changed m_loginData.
    if (!loginData.email.empty()) {
        SubscriptionManager::getInstance()->subscribe(loginData.email, loginData.firstName, loginData.lastName,
                                                      [](SubscriptionResponse) {}, kSubscriptionFirstArgument,
                                                      kSubscriptionSecondArgument);
    }
}

// The argument is false only for the time-out: nothing is known of the login then, so neither the
// e-mail flag nor the status check is marked here. The loading layer goes with whichever answer
// comes first, even while other logins are pending.
void FacebookHandler::finishLoginAnswer(bool answered) {
    if (answered) {
        setEmailRequested();
        m_loginStatusCheckDone = true;
    }
    if (m_pendingLogins == 0) {
        scheduler()->unschedule(kLoginTimeoutKey, this);
    }
    removeLoadingLayer();
}

// The shared end of the time-out and the incomplete answer. The caller must have lowered
// m_pendingLogins first, because the timer is stopped only at 0. m_loginData is not touched, so a
// user who was logged in before stays logged in.
void FacebookHandler::endLoginWithoutAnswer(const sFBErrorData& error, bool answered) {
    finishLoginAnswer(answered);
    notifyLogin(nullptr, &error);
    callLoginUICallback();
    callEmailPermissionCallback();
}

// The empty token alone makes isLoggedIn() false. The next successful login answer overwrites the
// whole record, including the fields left alone here.
void FacebookHandler::clearSession() {
    m_loginData.accessToken.clear();
    m_loginData.userName.clear();
    m_loginData.userId.clear();
}

void FacebookHandler::onLogoutResult(const engine::Value& /*value*/) {
    // The content of the answer is not looked at; its arrival means logged out. Clearing comes
    // first, so a listener that asks isLoggedIn() gets false.
    clearSession();
    for_each_listener([](IFacebookListener* listener) { listener->onFacebookLogout(); });
}

void FacebookHandler::onAppInviteResult(const engine::Value& value) {
    // An answer that is no dictionary is passed on as a cancelled invite, so the listeners still
    // get their call, with either a result or an error set and the other null.
    if (!value.isMap()) {
        const sFBAppInviteResult result{false, "cancel"};
        for_each_listener([&result](IFacebookListener* listener) { listener->onFacebookAppInvite(&result, nullptr); });
        return;
    }
    const engine::ValueMap& answer = value.asValueMap();
    if (has(answer, "error")) {
        const sFBErrorData error{integerOf(answer, "code"), textOf(answer, "error")};
        for_each_listener([&error](IFacebookListener* listener) { listener->onFacebookAppInvite(nullptr, &error); });
        return;
    }
    // Only the number 1 counts as completed; a missing or non-numeric "didComplete" reads as 0 and
    // so as not completed.
    const sFBAppInviteResult result{integerOf(answer, "didComplete") == 1, textOf(answer, "completionGesture")};
    for_each_listener([&result](IFacebookListener* listener) { listener->onFacebookAppInvite(&result, nullptr); });
}

void FacebookHandler::onLoginStatusResult(const engine::Value& value) {
    if (!value.isMap()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "login status answer that is not a dictionary, ignored");
        return;
    }
    // Any well-formed answer ends the check, also one that brings no token.
    m_loginStatusCheckDone = true;
    const engine::ValueMap& answer = value.asValueMap();
    // Only the token is taken over. A non-empty one makes isLoggedIn() true, while the id, names
    // and e-mail keep their values until a login answer fills them.
    if (has(answer, "accessToken")) {
        m_loginData.accessToken = textOf(answer, "accessToken");
    }
}

void FacebookHandler::onFBMessengerInstallStatusResult(const engine::Value& value) {
    if (!value.isMap()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "messenger answer that is not a dictionary, ignored");
        return;
    }
    const engine::ValueMap& answer = value.asValueMap();
    const auto found = answer.find("FBMessengerInstallStatus");
    if (found != answer.end() && !found->second.isNull()) {
        // A positive answer is final for the process.
        m_messengerInstalled = m_messengerInstalled || found->second.asBool();
    }
}

// --- Login flow ---------------------------------------------------------------------------------

void FacebookHandler::showFacebookLoginUI(engine::Node* layer, bool showConnectOffer,
                                          const std::function<void()>& callback) {
    FacebookHandler* handler = getInstance();
    // A new call replaces the callback and parent of a flow that has not ended. The later steps
    // read the parent through get() and test it for null, as the flow can also run without one.
    handler->m_loginUICallback = callback;
    handler->m_loginUIParent.reset(layer);
    // Without the offer the flow goes on as if the player had chosen to connect.
    if (!showConnectOffer) {
        handler->onLoginPopupClose(true);
        return;
    }
    // A null layer ends like a popup that cannot be created: the callback runs before this method
    // returns.
    ConnectPopup* popup = layer != nullptr ? ConnectPopup::create(getIncentivisedLoginReward()) : nullptr;
    if (popup == nullptr) {
        engine::log(engine::LogLevel::Warn, kLogTag, "the connect offer cannot be shown: the flow ends");
        handler->onLoginPopupClose(false);
        return;
    }
    // The button may be pressed after destroyInstance(), so the lambda captures nothing and looks
    // the instance up when it runs.
    popup->m_connectCallback = [](bool connect) {
        if (FacebookHandler::hasInstance()) {
            FacebookHandler::getInstance()->onLoginPopupClose(connect);
        }
    };
    layer->addChild(popup);
    popup->show();
}

void FacebookHandler::onLoginPopupClose(bool connect) {
    if (connect) {
        // For a user who is already logged in no request is sent and no answer will come, so the
        // success step follows directly.
        if (isLoggedIn()) {
            showLoginSuccessUI();
            return;
        }
        if (engine::Node* parent = m_loginUIParent.get()) {
            addLoadingLayer(parent);
        }
        login(eFBLoginBehaviour::STANDARD);
        return;
    }
    // Declining ends the flow. The members are emptied before the call, so a callback that starts
    // a new flow does not have its state wiped afterwards.
    std::function<void()> callback = std::move(m_loginUICallback);
    m_loginUICallback = nullptr;
    m_loginUIParent.reset();
    if (callback) {
        callback();
    }
}

void FacebookHandler::showLoginSuccessUI() {
    // No callback means that no flow is open, so both the popup and the registration event are
    // left out.
    if (!m_loginUICallback) {
        return;
    }
    engine::Node* parent = m_loginUIParent.get();
    // Stays false when the parent is gone or the popup cannot be created. The flow is then ended
    // below, since no button will do it.
    bool shown = false;
    if (parent != nullptr) {
        const bool incentivised = isIncentivisedLoginEnabled();
        const int32_t reward = getIncentivisedLoginReward();
        if (incentivised) {
            shown = CollectPopup::create(parent, kSuccessTitle, kSuccessText, static_cast<long long>(reward),
                                         Currency::COINS, [](Currency, long long) {
                                             if (FacebookHandler::hasInstance()) {
                                                 FacebookHandler::getInstance()->onPostLoginClose();
                                             }
                                         }) != nullptr;
        } else if (NormalPopup* popup = PopupFactory::createLoginSuccessisNonIncentivisedPopup(parent)) {
            popup->m_pressedButtonCallback = [](NormalPopup::PressedButtonType) {
                if (FacebookHandler::hasInstance()) {
                    FacebookHandler::getInstance()->onPostLoginClose();
                }
            };
            shown = true;
        }
    }
    // Posted even when no popup could be shown, since the login itself has succeeded.
    if (m_analyticsManager != nullptr) {
        std::unordered_map<std::string, engine::Value> registration{
            {BusinessEventParams::EVENT_NAME, engine::Value(BusinessEvents::COMPLETE_REGISTRATION)},
            {"registration_method", engine::Value(kNetworkName)}};
        m_analyticsManager->postBusinessEvent(registration);
    }
    if (!shown) {
        // The screen that asked is gone: nothing to show and nothing paid, but the caller hears
        // that the flow is over.
        engine::log(engine::LogLevel::Warn, kLogTag, "the login success popup cannot be shown: the flow ends");
        std::function<void()> callback = std::move(m_loginUICallback);
        m_loginUICallback = nullptr;
        m_loginUIParent.reset();
        if (callback) {
            callback();
        }
    }
}

void FacebookHandler::onPostLoginClose() {
    // Both values are read before the callback and before markIncentiveDelivered(), so neither can
    // change what this login pays.
    const bool incentivised = isIncentivisedLoginEnabled();
    const int32_t reward = getIncentivisedLoginReward();
    std::function<void()> callback = std::move(m_loginUICallback);
    m_loginUICallback = nullptr;
    m_loginUIParent.reset();
    if (callback) {
        callback();
    }
    // With a reward of 500 the event's user data is a pointer whose value is 500: a receiver must
    // cast it back to an integer and never dereference it. The delivery is marked after the event
    // has been dispatched.
    if (incentivised) {
        // The amount travels in the user-data slot itself; the shell credits it.
        dispatcher()->dispatchCustomEvent(EventNames::REWARD_CREDITS_NOTIFICATION,
                                          reinterpret_cast<void*>(static_cast<intptr_t>(reward)));
        if (m_facebookManager != nullptr) {
            m_facebookManager->markIncentiveDelivered();
        }
    }
}

// Leaves the callback and the parent in place, so after a failed login a later successful one
// still reaches showLoginSuccessUI() and calls it again. The local copy keeps the function alive
// if the callback opens a new flow and so replaces the member.
void FacebookHandler::callLoginUICallback() const {
    if (m_loginUICallback) {
        const std::function<void()> callback = m_loginUICallback;  // it stays stored
        callback();
    }
}

void FacebookHandler::addLoadingLayer(engine::Node* layer) {
    if (m_loadingLayer.get() != nullptr) {
        // A second flow while one waits: the shown layer already covers the screen and goes with
        // the coming answer.
        return;
    }
    CommonLoadingLayer* loading = CommonModuleUtils::getLoadingLayer(std::function<void()>());
    if (loading == nullptr || layer == nullptr) {
        return;
    }
    layer->addChild(loading);
    m_loadingLayer.reset(loading);
}

void FacebookHandler::removeLoadingLayer() {
    // Does nothing when no layer is shown, so the login paths call this without checking.
    if (CommonLoadingLayer* loading = m_loadingLayer.get()) {
        loading->removeFromParent();
    }
    m_loadingLayer.reset();
}

void FacebookHandler::showConnectionErrorPopup() {
    // The engine's popup layer is preferred; the screen that opened the flow is the fallback,
    // which exists only after showFacebookLoginUI().
    engine::Node* parent = m_engineDelegate != nullptr ? m_engineDelegate->getPopupLayer() : nullptr;
    if (parent == nullptr) {
        parent = m_loginUIParent.get();
    }
    NormalPopup* popup = parent != nullptr
                             ? NormalPopup::createSingleButtonPopup(parent, kConnectionErrorTitle, kConnectionErrorText,
                                                                    kConnectionErrorButton, kConnectionErrorScene)
                             : nullptr;
    // Without a popup there is no button to wait for, so the flow's caller is told at once instead
    // of being left waiting.
    if (popup == nullptr) {
        engine::log(engine::LogLevel::Warn, kLogTag, "offline, and no popup can say so");
        callLoginUICallback();
        return;
    }
    popup->m_pressedButtonCallback = [](NormalPopup::PressedButtonType) {
        if (FacebookHandler::hasInstance()) {
            FacebookHandler::getInstance()->callLoginUICallback();
        }
    };
}
