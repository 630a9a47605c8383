#pragma once

// Small JSON reading helpers shared by the level parser's source files. Internal to the level
// parser: nothing outside src/level includes this. Their rules are settings rules (see
// SettingsRule.h), so a text from outside can be checked against them without stopping the program.

#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "level/SettingsRule.h"

// Rules without a message of their own report the failed condition itself.
#define LEVEL_CHECK(cond) SETTINGS_RULE(cond, #cond)

namespace level_parser_json {

inline std::string stringOf(const rapidjson::Value& value) {
    return std::string(value.GetString(), value.GetStringLength());
}

// A required member; its absence is a contract violation that names the key.
inline const rapidjson::Value& requireMember(const rapidjson::Value& object, const std::string& key) {
    SETTINGS_RULE(object.IsObject(), "JSON: an object holding \"" + key + "\" is expected");
    auto it = object.FindMember(key);
    SETTINGS_RULE(it != object.MemberEnd(), "JSON: missing member \"" + key + "\"");
    return it->value;
}

// The member's value, or null when the object does not have it.
inline const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key) {
    SETTINGS_RULE(object.IsObject(), std::string("JSON: an object holding \"") + key + "\" is expected");
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Typed reads of a value the document describes by `what`; the wrong JSON type is a contract
// violation that says what was expected.
inline int intValue(const rapidjson::Value& value, const char* what) {
    SETTINGS_RULE(value.IsInt(), std::string("JSON: ") + what + " should be an integer");
    return value.GetInt();
}

inline bool boolValue(const rapidjson::Value& value, const char* what) {
    SETTINGS_RULE(value.IsBool(), std::string("JSON: ") + what + " should be a bool");
    return value.GetBool();
}

inline std::string stringValue(const rapidjson::Value& value, const char* what) {
    SETTINGS_RULE(value.IsString(), std::string("JSON: ") + what + " should be a string");
    return stringOf(value);
}

inline const rapidjson::Value& arrayValue(const rapidjson::Value& value, const char* what) {
    SETTINGS_RULE(value.IsArray(), std::string("JSON: ") + what + " should be an array");
    return value;
}

// Required members of a given type.
inline int requireInt(const rapidjson::Value& object, const char* key) {
    return intValue(requireMember(object, key), key);
}

inline bool requireBool(const rapidjson::Value& object, const char* key) {
    return boolValue(requireMember(object, key), key);
}

inline std::string requireString(const rapidjson::Value& object, const char* key) {
    return stringValue(requireMember(object, key), key);
}

inline std::vector<int> readIntArray(const rapidjson::Value& array) {
    std::vector<int> values;
    values.reserve(array.Size());
    for (const rapidjson::Value& element : array.GetArray()) {
        values.push_back(element.GetInt());
    }
    return values;
}

}  // namespace level_parser_json
