#pragma once

#include "engine/base/Json.h"
#include "engine/services/Value.h"

// Converts JSON documents of the backend into the engine's variant value.
class ParseModuleUtils {
public:
    // Null value for a null pointer or a text that does not parse or nests too deep.
    static engine::Value convertDocumentToCObject(const char* json);
    // Integers that fit 32 bits stay integers; every other number becomes a double; null
    // becomes ""; objects become maps (a repeated name keeps its last value), arrays vectors.
    static engine::Value parse(const rapidjson::Value& value);
};
