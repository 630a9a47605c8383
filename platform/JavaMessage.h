#pragma once

#include <optional>
#include <string>

#include "engine/services/Value.h"

namespace platform {

// A native message as the Java part reads it from the text given to "ReceiveCppMessage".
struct CppMessage {
    std::string method;    // "calling_method_name"
    std::string receiver;  // the "ndkIdentifier" member of the parameters
    engine::Value params;  // "calling_method_params", the receiver member included
};

// Nothing when the text is not a JSON object with a string "calling_method_name"; `error`, when
// given, then says why. Integers keep their full 64-bit value (the Java side reads them as longs).
std::optional<CppMessage> decodeCppMessage(const std::string& json, std::string* error = nullptr);

// The text the Java part hands to the native entry: {"calling_method_name": method,
// "calling_method_params": params}; params left out when they are the empty value. Every number
// has a JSON form; the text is compact, ASCII-escaped and keys sorted, so equal calls give equal texts.
std::string encodeNativeCall(const std::string& method, const engine::Value& params);

}  // namespace platform
