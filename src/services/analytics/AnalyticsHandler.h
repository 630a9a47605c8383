#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/services/Value.h"
#include "services/analytics/Reward.h"

class GameAnalyticsHandler;
class IAppEventForwarder;
class IEngineDelegate;

namespace engine {
class Node;
}

// The one entry point for analytics. Each call fans out to up to three destinations: the
// GameAnalytics REST client, the Java part's analytics services (receiver
// "ndk-receiver-analytics-module": DeltaDNA, AppsFlyer, Crashlytics and the other services it
// carries) and the social network's app events, through the forwarder the social module
// registers (none registered: no app events).
//
// "Set up" means the GameAnalytics client exists (after initialize()); the operations marked
// gated below do nothing before. Crash-report lines and keys, non-fatal errors and the app
// events are never gated. Amounts travel as exact 64-bit integers.
//
// The static operations create the single instance on first use. Main thread only.
class AnalyticsHandler : public Singleton<AnalyticsHandler> {
public:
    using Params = std::unordered_map<std::string, engine::Value>;

    static constexpr const char* kJavaReceiver = "ndk-receiver-analytics-module";
    static constexpr const char* kSelectorGroup = "AnalyticsHandler";
    static constexpr size_t kErrorEventRecordSize = 100;

    struct ErrorEvent {
        std::map<std::string, std::string> fields;
        bool sendNow = false;
    };

    // "initializeAnalytics" to the Java part's game receiver, the engine delegate (replacing
    // any earlier one), then setupGameAnalytics().
    static void initialize(const std::shared_ptr<IEngineDelegate>& delegate);
    AnalyticsHandler* init() { return this; }

    // Creates the GameAnalytics client once and starts it with the device identifier; without
    // an identifier the client exists but never starts, so it stores and sends nothing.
    void setupGameAnalytics();
    bool isInitialized() const { return m_gameAnalytics != nullptr; }
    GameAnalyticsHandler* getGameAnalytics() const { return m_gameAnalytics.get(); }

    static void startGameAnalyticsSession();  // gated
    static void endGameAnalyticsSession();    // gated

    // GameAnalytics and the other services when set up; the app events always.
    static void postCustomEvent(const std::string& name, const std::string& value, bool sendNow);
    static void postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params,
                                bool sendNow);
    // Named by "event_name" (created empty in the caller's map when absent): the other services
    // when set up, the app events always. `sendNow` is not used.
    static void postBusinessEvent(Params& params, bool sendNow);
    // The app events, then (when set up) GameAnalytics as a business event and AppsFlyer.
    static void postPurchaseEvent(Params& params, bool sendNow);
    static void postAppsFlyerPurchaseEvent(const Params& params);            // "postAppsFlyerPurchaseEvent"
    static void postToOtherAnalytics(const std::string& name, const Params& params);  // "postCustomEvent"
    // GameAnalytics only, when set up. Every error event is also kept in a short record of the
    // last kErrorEventRecordSize (getPostedErrorEvents), set up or not.
    static void postErrorEvent(const std::map<std::string, std::string>& fields, bool sendNow);
    static void postNonFatalError(Params params);                                 // "_postNonFatalError"
    static void setCrashlyticsCustomKey(const std::string& key, const std::string& value);  // "_setCrashlyticsCustomKey"
    static void postCrashlyticsCustomLog(const std::string& message);            // "_postCrashlyticsCustomLog"

    // "_postDeltaDNAEvent" messages, gated, with the player context ("userXP", "userLevel") read
    // from the engine delegate at the time of the call. The forms taking a map by reference add
    // the two keys to the caller's map itself.
    static void postGeneralEvent(const std::string& name);
    static void postGeneralEvent(const std::string& name, Params& params);
    static void postUIEvent(const std::string& uiName, const std::string& uiLocation, const std::string& uiType,
                            const std::string& uiAction);
    // "bonusCollected" with the reward name.
    static void postRewardEvent(const std::string& rewardName, const std::vector<Reward>& rewards);
    static void postRewardEvent(const std::string& eventName, Params& params, const std::vector<Reward>& rewards);
    // The same with the parameters moved into the event (a spin's end sends one).
    static void postRewardEvent(const std::string& eventName, Params&& params, const std::vector<Reward>& rewards);

    // The bridge callback "postGeneralEvent": the Java part's parameters go out as
    // "_postDeltaDNAEvent" unchanged. Not gated. Parameters that are neither a map nor empty
    // cannot be sent and are dropped with a warning.
    void _postGeneralEvent(engine::Node* node, engine::Value value);

    // The social module's app-event forwarder (null to stop forwarding). Not owned: it outlives
    // this handler or is replaced before it goes.
    void setAppEventForwarder(IAppEventForwarder* forwarder) { m_appEvents = forwarder; }
    IAppEventForwarder* getAppEventForwarder() const { return m_appEvents; }

    const std::deque<ErrorEvent>& getPostedErrorEvents() const { return m_errorEvents; }
    void clearPostedErrorEvents() { m_errorEvents.clear(); }

private:
    friend class Singleton<AnalyticsHandler>;
    AnalyticsHandler();
    ~AnalyticsHandler();
    AnalyticsHandler(const AnalyticsHandler&) = delete;
    AnalyticsHandler& operator=(const AnalyticsHandler&) = delete;

    // "userXP" and "userLevel" written into `params`; nothing without an engine delegate.
    void addPlayerContext(engine::ValueMap& params) const;
    static engine::Value rewardProducts(const std::vector<Reward>& rewards);
    static void sendDeltaDNAEvent(engine::ValueMap message);
    static void sendRewardEvent(const std::string& eventName, engine::ValueMap&& params,
                                const std::vector<Reward>& rewards);

    std::unique_ptr<GameAnalyticsHandler> m_gameAnalytics;
    std::shared_ptr<IEngineDelegate> m_delegate;
    std::deque<ErrorEvent> m_errorEvents;
    IAppEventForwarder* m_appEvents = nullptr;
};
