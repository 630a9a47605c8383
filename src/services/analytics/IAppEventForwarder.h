#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/services/Value.h"

// Where the analytics entry point sends the social network's app events. The social module
// implements it and registers itself, so the analytics layer never depends on social code.
class IAppEventForwarder {
public:
    virtual ~IAppEventForwarder() = default;

    virtual void postBusinessEvent(std::unordered_map<std::string, engine::Value>& params) = 0;
    virtual void postCustomEvent(const std::string& name, const std::string& value) = 0;
    virtual void postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
};
