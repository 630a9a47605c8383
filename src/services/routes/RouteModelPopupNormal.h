#pragma once

#include <memory>
#include <string>

#include "services/routes/RouteModel.h"

// A route without data of its own; the route manager uses it for rewards already claimed or pending.
class RouteModelPopupNormal : public RouteModel {
public:
    RouteModelPopupNormal(Route::Type type, Route::Channel channel, const std::string& routeID);

    static std::shared_ptr<RouteModelPopupNormal> create(Route::Type type, Route::Channel channel,
                                                         const std::string& routeID);

    Route::Channel getChannel() const override { return m_channel; }
    std::string getRouteID() const override { return m_routeID; }
    // {"~id", "~channel", "routeType"}, compact.
    std::string toString() const override;
};
