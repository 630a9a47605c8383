#pragma once

#include <string>

namespace engine {
class Value;
}

// What a feature module implements to receive a remote configuration table (or a backend
// answer) from ParseHandler, on the main thread.
class iParseHandler {
public:
    // A handler that goes away before its answers arrive is forgotten: they reach no one.
    virtual ~iParseHandler();
    // `name` is the one passed with the request; `value` the converted answer (a map for tables).
    virtual void parseDataRetrievedSuccess(const std::string& name, const engine::Value& value) = 0;
    // `error` is the JSON text {"error":"<reason>", "tag":"<name>"}, both members JSON strings.
    virtual void parseDataRetrievedFailed(const std::string& error) = 0;
};
