#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "services/routes/Route.h"

// One reward that reached the app from outside, as queued, stored and shown.
class RouteModel {
public:
    virtual Route::Channel getChannel() const = 0;
    virtual std::string getRouteID() const = 0;  // its identity in queues, in the store and in claims
    virtual std::string toString() const = 0;    // the JSON text form, also the stored form
    virtual ~RouteModel() = default;

    Route::Type getType() const { return m_type; }

protected:
    RouteModel(Route::Type type, Route::Channel channel, std::string routeID)
        : m_type(type), m_channel(channel), m_routeID(std::move(routeID)) {}

    // A compact JSON object of string members, in the given order.
    static std::string writeStringMembers(std::initializer_list<std::pair<const char*, std::string>> members);

    Route::Type m_type;
    Route::Channel m_channel;
    std::string m_routeID;
};
