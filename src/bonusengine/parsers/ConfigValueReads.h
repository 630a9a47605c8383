#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bonusengine/config/FloatBoundsConfig.h"
#include "engine/base/Json.h"

// The typed reads of the bonus assets parsers. Each one checks the JSON type before reading and
// breaks a configuration rule that names the key and the wanted type, so a content author never
// sees the JSON library's own condition text and no getter runs on a value of another type.
namespace config_reads {

std::string readString(const rapidjson::Value& value, std::string_view key);
bool readBool(const rapidjson::Value& value, std::string_view key);
// A JSON number written without fraction or exponent that fits 32 bits.
int32_t readInt(const rapidjson::Value& value, std::string_view key);
// Any JSON number within the range of the 32-bit float it is stored as.
float readNumber(const rapidjson::Value& value, std::string_view key);
const rapidjson::Value& readObject(const rapidjson::Value& value, std::string_view key);
const rapidjson::Value& readArray(const rapidjson::Value& value, std::string_view key);

// A content file name (scene, picture, sound) resolved later through the search paths: a string
// that stays inside the bundle (see BonusAssetNameRule.h).
std::string readAssetName(const rapidjson::Value& value, std::string_view key);

// Bounds given as one number (both bounds) or as [min, max]; an array of another length breaks
// the rule `lengthMessage`.
FloatBoundsConfig readNumberOrBounds(const rapidjson::Value& value, std::string_view key, const char* lengthMessage);
// Bounds given as [min, max] only.
FloatBoundsConfig readBounds(const rapidjson::Value& value, std::string_view key, const char* lengthMessage);

// How an element of the array under `key` is named in messages: "reels[1]".
std::string elementKey(std::string_view key, rapidjson::SizeType index);

}  // namespace config_reads
