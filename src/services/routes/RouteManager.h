#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "engine/base/Ref.h"
#include "engine/services/Value.h"
#include "services/routes/Route.h"

namespace engine {
class Node;
}

class RouteModel;

// Rewards that the Java part delivers from outside the game ("registerNewRoute"). Each message
// meant for this device becomes collect routes (one per currency) or, for a reward already claimed
// or still pending, an invalid route; routes wait in queues by type until the popup code takes
// them, and every unclaimed collect route is kept in the key-value store until it is claimed.
// Main thread only: the bridge hands incoming messages to the main thread, and each is taken in
// at the next scheduler tick, in arrival order.
class RouteManager : public engine::Ref, public Singleton<RouteManager> {
public:
    static constexpr const char* kSelectorGroup = "RouteManager";
    static constexpr const char* kNewRouteEvent = "NEW_ROUTE_REGISTERED_EVENT";
    static constexpr const char* kCacheKey = "RMRoute_serializedJson";

    static RouteManager* getInstance();  // the first call loads the stored routes
    static void destroyInstance();       // also removes its bridge selector
    static void setupListners();         // registers "registerNewRoute" once

    void registerNewRoute(engine::Node* node, const engine::Value& payload);
    void registerNewRouteScheduledCallback(float dt);

    // The next route of the type (the last queued first), now in progress; null when none.
    std::shared_ptr<RouteModel> processNextRoute(Route::Type type);
    // The outcome of a route in progress: true claims it (stored, uncached, channel marked); false
    // puts it back at the end of its queue. A route that is not in progress is ignored.
    void setWasRouteProcessed(Route::Channel channel, const std::string& routeID, bool processed);
    bool getWasRouteProcessed(Route::Channel channel, const std::string& routeID) const;
    bool getWasChannelProcessed(Route::Channel channel) const;
    void setWasChannelProcessed(Route::Channel channel) const;

    bool isRouteCached(const std::string& routeID) const;
    void cacheRoute(const std::shared_ptr<RouteModel>& route);
    void uncacheRoute(const std::string& routeID);
    std::vector<std::shared_ptr<RouteModel>>& getRoutesVector(Route::Type type);  // created empty when missing
    void saveRoutes();
    void loadRoutes();

    ~RouteManager() override;
    virtual bool init();

protected:
    friend class Singleton<RouteManager>;
    RouteManager() = default;

private:
    void takeIn(const engine::ValueMap& payload);
    static std::string routeKey(Route::Channel channel, const std::string& routeID);
    static std::string channelKey(Route::Channel channel);

    std::unordered_map<std::string, std::vector<std::shared_ptr<RouteModel>>> m_routes;  // by type text; stacks
    std::unordered_map<std::string, std::shared_ptr<RouteModel>> m_routesInProgress;
    // The unclaimed collect routes as (route ID, text form), in stored member order.
    std::vector<std::pair<std::string, std::string>> m_cache;
    std::deque<engine::ValueMap> m_pendingPayloads;
    bool m_listening = false;
};
