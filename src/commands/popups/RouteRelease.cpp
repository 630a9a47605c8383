/*
 * Passes a route's processed state to the shared route manager, converting the channel name to its
 * channel first.
 */
#include "commands/popups/RouteRelease.h"

#include "services/routes/Route.h"
#include "services/routes/RouteManager.h"

namespace route_release {

void markRoute(const std::string& channelName, const std::string& routeId, bool processed) {
    RouteManager::getInstance()->setWasRouteProcessed(Route::stringToChannel(channelName), routeId, processed);
}

}  // namespace route_release
