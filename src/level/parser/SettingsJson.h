#pragma once

// Typed JSON reads for the parsers of the configuration documents: the level configuration, the
// game settings and the spin settings. Every read checks the JSON type first, so a wrong type is
// a settings rule (see SettingsRule.h) naming the key rather than a check deep inside the JSON
// library, and a text from outside can be checked against the same rules without stopping the
// program. Internal to src/level.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "level/parser/SettingsRule.h"

// Rules without a message of their own report the failed condition itself.
#define LEVEL_CHECK(cond) SETTINGS_RULE(cond, #cond)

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

// A required member; its absence is a rule that names the key.
inline const rapidjson::Value& requireMember(const rapidjson::Value& object, const std::string& key) {
    const rapidjson::Value* value = findMember(object, key.c_str());
    SETTINGS_RULE(value != nullptr, "JSON: missing member \"" + key + "\"");
    return *value;
}

// Typed reads of a value the document describes by `what`; the wrong JSON type is a rule that
// says what was expected.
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

// A count from outside that sizes memory or loops: refused above `limit`. `what` names the key
// ("RowCountsPerReel value"), the refusal adds the value and the limit.
inline void requireAtMost(long long value, long long limit, const std::string& what) {
    SETTINGS_RULE(value <= limit,
                  what + " " + std::to_string(value) + " is above the limit of " + std::to_string(limit));
}

// An array of integers; `what` names it when an element is not one.
inline std::vector<int> readIntArray(const rapidjson::Value& array, const char* what) {
    arrayValue(array, what);
    std::vector<int> values;
    values.reserve(array.Size());
    for (const rapidjson::Value& element : array.GetArray()) {
        values.push_back(intValue(element, what));
    }
    return values;
}

}  // namespace settings_json
