#include "platform/JavaMessage.h"

#include <jansson.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

namespace platform {

namespace {

engine::Value fromJson(const json_t* json) {
    if (json == nullptr) {
        return engine::Value();
    }
    switch (json_typeof(json)) {
        case JSON_OBJECT: {
            engine::ValueMap map;
            const char* key = nullptr;
            json_t* member = nullptr;
            json_object_foreach(const_cast<json_t*>(json), key, member) { map[key] = fromJson(member); }
            return engine::Value(std::move(map));
        }
        case JSON_ARRAY: {
            engine::ValueVector list;
            size_t index = 0;
            json_t* element = nullptr;
            json_array_foreach(json, index, element) { list.push_back(fromJson(element)); }
            return engine::Value(std::move(list));
        }
        case JSON_STRING:
            return engine::Value(std::string(json_string_value(json), json_string_length(json)));
        case JSON_INTEGER: {
            json_int_t value = json_integer_value(json);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                return engine::Value(static_cast<int>(value));
            }
            return engine::Value(static_cast<int64_t>(value));
        }
        case JSON_REAL:
            return engine::Value(json_real_value(json));
        case JSON_TRUE:
            return engine::Value(true);
        case JSON_FALSE:
            return engine::Value(false);
        case JSON_NULL:
            break;
    }
    return engine::Value();
}

// A new reference, or null for a value without a JSON form.
json_t* toJson(const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.getType()) {
        case Type::Byte:
        case Type::Integer:
        case Type::Unsigned:
        case Type::Int64:
            return json_integer(static_cast<json_int_t>(value.asInt64()));
        case Type::Float:
        case Type::Double:
            return json_real(value.asDouble());
        case Type::Boolean:
            return json_boolean(value.asBool());
        case Type::String: {
            const std::string text = value.asString();
            return json_stringn(text.data(), text.size());
        }
        case Type::Vector: {
            json_t* array = json_array();
            for (const engine::Value& element : value.asValueVector()) {
                if (json_t* converted = toJson(element)) {
                    json_array_append_new(array, converted);
                }
            }
            return array;
        }
        case Type::Map: {
            json_t* object = json_object();
            for (const auto& [key, member] : value.asValueMap()) {
                if (json_t* converted = toJson(member)) {
                    json_object_setn_new(object, key.data(), key.size(), converted);
                }
            }
            return object;
        }
        case Type::None:
        case Type::IntKeyMap:
            break;
    }
    return nullptr;
}

}  // namespace

std::optional<CppMessage> decodeCppMessage(const std::string& json) {
    json_error_t error;
    std::unique_ptr<json_t, void (*)(json_t*)> root(json_loadb(json.data(), json.size(), 0, &error),
                                                   [](json_t* tree) { json_decref(tree); });
    json_t* name = json_object_get(root.get(), "calling_method_name");
    if (!json_is_string(name)) {
        return std::nullopt;
    }
    CppMessage message;
    message.method.assign(json_string_value(name), json_string_length(name));
    message.params = fromJson(json_object_get(root.get(), "calling_method_params"));
    const engine::ValueMap& members = std::as_const(message.params).asValueMap();
    auto receiver = members.find("ndkIdentifier");
    if (receiver != members.end()) {
        message.receiver = receiver->second.asString();
    }
    return message;
}

std::string encodeNativeCall(const std::string& method, const engine::Value& params) {
    json_t* root = json_object();
    json_object_set_new(root, "calling_method_name", json_stringn(method.data(), method.size()));
    if (json_t* converted = toJson(params)) {
        json_object_set_new(root, "calling_method_params", converted);
    }
    char* text = json_dumps(root, JSON_COMPACT | JSON_SORT_KEYS);
    std::string result = text != nullptr ? std::string(text) : std::string();
    free(text);
    json_decref(root);
    return result;
}

}  // namespace platform
