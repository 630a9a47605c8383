/*
 * Translates between message text and a method with its parameters. decodeCppMessage parses the
 * text, insists on a string method name, converts the parameters and picks the receiver out of
 * them; encodeNativeCall builds an object with the same two members for the opposite direction.
 * JsonTree owns the root in both, so early returns release it too.
 */
#include "platform/JavaMessage.h"

#include <jansson.h>

#include <utility>

#include "platform/JsonValue.h"

namespace platform {

std::optional<CppMessage> decodeCppMessage(const std::string& json, std::string* error) {
    auto fail = [error](std::string reason) {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    JsonTextError textError;
    const JsonTree root = loadJsonText(json, textError);
    if (!root) {
        // The parser's own message may quote the text, and a message's values stay out of logs.
        return fail(textError.tooDeep ? textError.text : "not JSON at offset " + std::to_string(textError.offset));
    }
    // The lookup gives null for a missing name and also for a root that is an array.
    // json_is_string refuses null, so both end here.
    json_t* name = json_object_get(root.get(), "calling_method_name");
    if (!json_is_string(name)) {
        return fail("no method name");
    }
    CppMessage message;
    message.method.assign(json_string_value(name), json_string_length(name));
    message.params = valueFromJson(json_object_get(root.get(), "calling_method_params"));
    const engine::ValueMap& members = std::as_const(message.params).asValueMap();
    auto receiver = members.find("ndkIdentifier");
    if (receiver != members.end()) {
        message.receiver = receiver->second.asString();
    }
    return message;
}

std::string encodeNativeCall(const std::string& method, const engine::Value& params) {
    const JsonTree root(json_object());
    json_object_set_new(root.get(), "calling_method_name", json_stringn(method.data(), method.size()));
    if (json_t* converted = jsonFromValue(params, JsonNumbers::Every)) {
        // The _new setters take over the reference they are given, so converted is freed with the
        // root and must not be released separately.
        json_object_set_new(root.get(), "calling_method_params", converted);
    }
    return jsonText(root.get());
}

}  // namespace platform
