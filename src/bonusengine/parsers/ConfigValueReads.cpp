/*
 * Implements the checked reads that the section parsers use for their fields. Each read passes its
 * type test to requireType before it calls a getter, and the larger reads are built from the
 * smaller ones: an asset name is a string with one more rule, and bounds are an array of two
 * numbers. The key is used for messages, never for a lookup.
 */
#include "bonusengine/parsers/ConfigValueReads.h"

#include <cmath>
#include <limits>

#include "bonusengine/parsers/BonusAssetNameRule.h"
#include "core/ConfigRule.h"

namespace config_reads {

namespace {

// Builds the common message, for example "'rows' should be an integer of 32 bits". Callers may use
// a getter on the next line because a broken rule does not return.
void requireType(bool isWanted, std::string_view key, const char* wanted) {
    CONFIG_RULE(isWanted, "'" + std::string(key) + "' should be " + wanted);
}

}  // namespace

std::string readString(const rapidjson::Value& value, std::string_view key) {
    requireType(value.IsString(), key, "a string");
    return std::string(value.GetString(), value.GetStringLength());
}

bool readBool(const rapidjson::Value& value, std::string_view key) {
    requireType(value.IsBool(), key, "true or false");
    return value.GetBool();
}

int32_t readInt(const rapidjson::Value& value, std::string_view key) {
    // rapidjson marks a number as Int only when it has no fraction or exponent and fits 32 bits.
    requireType(value.IsInt(), key, "an integer of 32 bits");
    return value.GetInt();
}

float readNumber(const rapidjson::Value& value, std::string_view key) {
    // The order matters: GetDouble may run only once IsNumber holds. The size is compared as a
    // double, before narrowing, so 1e39 is refused while 1e38 passes.
    requireType(value.IsNumber() && std::fabs(value.GetDouble()) <= std::numeric_limits<float>::max(), key,
                "a number within the range of a 32-bit float");
    return static_cast<float>(value.GetDouble());
}

const rapidjson::Value& readObject(const rapidjson::Value& value, std::string_view key) {
    requireType(value.IsObject(), key, "an object");
    // Hands back the same value, not a copy, so the check can be written inside the call that uses
    // it; the reference lives as long as the caller's value.
    return value;
}

const rapidjson::Value& readArray(const rapidjson::Value& value, std::string_view key) {
    requireType(value.IsArray(), key, "an array");
    return value;
}

std::string readAssetName(const rapidjson::Value& value, std::string_view key) {
    std::string name = readString(value, key);
    // Runs after the type check, so the name rule always gets a real string.
    requireBonusAssetName(name, key);
    return name;
}

FloatBoundsConfig readNumberOrBounds(const rapidjson::Value& value, std::string_view key, const char* lengthMessage) {
    requireType(value.IsNumber() || value.IsArray(), key, "a number or an array");
    // An array goes through the length rule of readBounds; a single number such as 2 becomes the
    // bounds {2, 2}.
    if (value.IsArray()) {
        return readBounds(value, key, lengthMessage);
    }
    const float bound = readNumber(value, key);
    return {bound, bound};
}

FloatBoundsConfig readBounds(const rapidjson::Value& value, std::string_view key, const char* lengthMessage) {
    readArray(value, key);
    // Must come before value[0] and value[1], which need both elements to exist.
    CONFIG_RULE(value.Size() == 2, lengthMessage);
    // The key built by elementKey is a temporary string, and it lives until the end of this
    // statement, long enough for the view that readNumber takes.
    return {readNumber(value[0], elementKey(key, 0)), readNumber(value[1], elementKey(key, 1))};
}

std::string elementKey(std::string_view key, rapidjson::SizeType index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

}  // namespace config_reads
