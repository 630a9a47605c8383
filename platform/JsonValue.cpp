#include "platform/JsonValue.h"

#include <jansson.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "engine/base/Json.h"

namespace platform {

void JsonTreeRelease::operator()(json_t* tree) const { json_decref(tree); }

JsonTree loadJsonText(std::string_view text, JsonTextError& error) {
    if (std::optional<engine::JsonDepthExcess> excess = engine::findJsonDepthExcess(text)) {
        error = JsonTextError{excess->line, excess->offset, engine::describeJsonDepthExcess(*excess), true};
        return nullptr;
    }
    json_error_t parseError;
    JsonTree tree(json_loadb(text.data(), text.size(), 0, &parseError));
    if (!tree) {
        error = JsonTextError{parseError.line, static_cast<size_t>(parseError.position), parseError.text, false};
    }
    return tree;
}

json_t* jsonFromValue(const engine::Value& value, JsonNumbers numbers) {
    using Type = engine::Value::Type;
    const bool everyNumber = numbers == JsonNumbers::Every;
    switch (value.getType()) {
        case Type::Byte:
        case Type::Unsigned:
            return everyNumber ? json_integer(static_cast<json_int_t>(value.asInt64())) : nullptr;
        case Type::Integer:
        case Type::Int64:
            // Wider than the phone's own integers, but cutting it would change the number.
            return json_integer(static_cast<json_int_t>(value.asInt64()));
        case Type::Float:
            return everyNumber ? json_real(value.asDouble()) : nullptr;
        case Type::Double:
            return json_real(value.asDouble());
        case Type::Boolean:
            return json_boolean(value.asBool());
        case Type::String: {
            const std::string text = value.asString();
            return json_stringn(text.data(), text.size());  // null when the text is not UTF-8
        }
        case Type::Vector: {
            json_t* array = json_array();
            for (const engine::Value& element : value.asValueVector()) {
                if (json_t* converted = jsonFromValue(element, numbers)) {
                    json_array_append_new(array, converted);
                }
            }
            return array;
        }
        case Type::Map: {
            json_t* object = json_object();
            for (const auto& [key, member] : value.asValueMap()) {
                if (json_t* converted = jsonFromValue(member, numbers)) {
                    // Takes the member even when the key is refused (not UTF-8).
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

engine::Value valueFromJson(const json_t* json) {
    if (json == nullptr) {
        return engine::Value();
    }
    switch (json_typeof(json)) {
        case JSON_OBJECT: {
            engine::ValueMap map;
            const char* key = nullptr;
            json_t* member = nullptr;
            json_object_foreach(const_cast<json_t*>(json), key, member) {
                // Keys cannot hold a NUL: the parser refuses "\u0000" unless asked to allow it.
                map[key] = valueFromJson(member);
            }
            return engine::Value(std::move(map));
        }
        case JSON_ARRAY: {
            engine::ValueVector list;
            list.reserve(json_array_size(json));
            size_t index = 0;
            json_t* element = nullptr;
            json_array_foreach(json, index, element) { list.push_back(valueFromJson(element)); }
            return engine::Value(std::move(list));
        }
        case JSON_STRING:
            return engine::Value(std::string(json_string_value(json), json_string_length(json)));
        case JSON_INTEGER: {
            const json_int_t number = json_integer_value(json);
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                return engine::Value(static_cast<int>(number));
            }
            return engine::Value(static_cast<int64_t>(number));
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

std::string jsonText(const json_t* json) {
    if (json == nullptr) {
        return std::string();
    }
    char* text = json_dumps(json, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_SORT_KEYS);
    std::string result = text != nullptr ? std::string(text) : std::string();
    std::free(text);
    return result;
}

std::string jsonTextFromValue(const engine::Value& value, JsonNumbers numbers) {
    const JsonTree tree(jsonFromValue(value, numbers));
    return jsonText(tree.get());
}

}  // namespace platform
