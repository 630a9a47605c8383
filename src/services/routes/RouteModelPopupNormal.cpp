/*
 * Builds and prints a route that holds nothing beyond the id, channel and type kept by its base
 * class, so copying those three reproduces it.
 */
#include "services/routes/RouteModelPopupNormal.h"

RouteModelPopupNormal::RouteModelPopupNormal(Route::Type type, Route::Channel channel, const std::string& routeID)
    : RouteModel(type, channel, routeID) {}

std::shared_ptr<RouteModelPopupNormal> RouteModelPopupNormal::create(Route::Type type, Route::Channel channel,
                                                                     const std::string& routeID) {
    return std::make_shared<RouteModelPopupNormal>(type, channel, routeID);
}

std::string RouteModelPopupNormal::toString() const {
    // Channel and type go through Route's converters, so the output carries their text forms, not
    // enum numbers.
    return writeStringMembers({{"~id", m_routeID},
                               {"~channel", Route::channelToString(m_channel)},
                               {"routeType", Route::typeToString(m_type)}});
}
