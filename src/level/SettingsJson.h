#pragma once

// Typed JSON reads for the settings parsers. Every read checks the JSON type first, so a wrong
// type is a settings rule (see SettingsRule.h) naming the key rather than a check deep inside the
// JSON library, and downloaded settings can be validated without stopping the program. Internal
// to src/level.

#include <cstdint>
#include <string>

#include "engine/base/Json.h"
#include "level/SettingsRule.h"

namespace settings_json {

inline std::string stringOf(const rapidjson::Value& value) {
    return std::string(value.GetString(), value.GetStringLength());
}

// The member's value, or null when the object does not have it.
inline const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key) {
    SETTINGS_RULE(object.IsObject(), std::string("JSON: an object holding \"") + key + "\" is expected");
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

inline const rapidjson::Value& requireMember(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = findMember(object, key);
    SETTINGS_RULE(value != nullptr, std::string("JSON: missing member \"") + key + "\"");
    return *value;
}

inline uint64_t uint64Value(const rapidjson::Value& value, const char* what) {
    SETTINGS_RULE(value.IsUint64(), std::string("JSON: ") + what + " should be an unsigned integer");
    return value.GetUint64();
}

inline int64_t int64Value(const rapidjson::Value& value, const char* what) {
    SETTINGS_RULE(value.IsInt64(), std::string("JSON: ") + what + " should be an integer");
    return value.GetInt64();
}

inline int intValue(const rapidjson::Value& value, const char* what) {
    SETTINGS_RULE(value.IsInt(), std::string("JSON: ") + what + " should be an integer");
    return value.GetInt();
}

inline double numberValue(const rapidjson::Value& value, const char* what) {
    SETTINGS_RULE(value.IsNumber(), std::string("JSON: ") + what + " should be a number");
    return value.GetDouble();
}

inline bool boolValue(const rapidjson::Value& value, const char* what) {
    SETTINGS_RULE(value.IsBool(), std::string("JSON: ") + what + " should be a bool");
    return value.GetBool();
}

inline std::string stringValue(const rapidjson::Value& value, const char* what) {
    SETTINGS_RULE(value.IsString(), std::string("JSON: ") + what + " should be a string");
    return stringOf(value);
}

inline const rapidjson::Value& objectValue(const rapidjson::Value& value, const char* what) {
    SETTINGS_RULE(value.IsObject(), std::string("JSON: ") + what + " should be an object");
    return value;
}

inline const rapidjson::Value& arrayValue(const rapidjson::Value& value, const char* what) {
    SETTINGS_RULE(value.IsArray(), std::string("JSON: ") + what + " should be an array");
    return value;
}

}  // namespace settings_json
