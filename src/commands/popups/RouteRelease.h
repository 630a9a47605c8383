#pragma once

#include <string>

// What the reward-route popups tell the route manager about their route: processed (claimed)
// once the popup has done its job, or given back when the command went before that.
namespace route_release {
void markRoute(const std::string& channelName, const std::string& routeId, bool processed);
}  // namespace route_release
