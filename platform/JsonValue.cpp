/*
 * Converts between engine values, jansson trees and JSON text, and can also tell what a value
 * would look like after a trip through the text without writing any. loadJsonText with
 * valueFromJson is the reading path, jsonFromValue with jsonText the writing path. carry imitates
 * both in one pass, so its rules must stay in step with theirs: a change to how numbers, strings
 * or keys are written or read needs the same change there. The two directions differ in
 * strictness, since jsonFromValue skips nested members it cannot convert while carry refuses the
 * whole value.
 */
#include "platform/JsonValue.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Json.h"

namespace platform {

// Drops one reference; the tree is freed when that was the last one.
void JsonTreeRelease::operator()(json_t* tree) const { json_decref(tree); }

JsonTree loadJsonText(std::string_view text, JsonTextError& error) {
    // Depth is checked on the raw text before parsing, so over-deep input never reaches the parser
    // or the recursive valueFromJson. The last field of the error tells the two kinds of failure
    // apart.
    if (std::optional<engine::JsonDepthExcess> excess = engine::findJsonDepthExcess(text)) {
        error = JsonTextError{excess->line, excess->offset, engine::describeJsonDepthExcess(*excess), true};
        return nullptr;
    }
    json_error_t parseError;
    // With flags 0 the root must be an object or an array, and of duplicate keys the last one
    // wins.
    JsonTree tree(json_loadb(text.data(), text.size(), 0, &parseError));
    if (!tree) {
        error = JsonTextError{parseError.line, static_cast<size_t>(parseError.position), parseError.text, false};
    }
    return tree;
}

// Returns a new reference that the caller owns, or null when the value has no JSON form under the
// chosen number rule.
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
            // jansson has no form for NaN or infinity and returns null, so such a number is
            // dropped like an unsupported type.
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
                // Elements without a JSON form are skipped, not written as null, so later ones
                // move up: integer 1, an empty value, integer 3 becomes [1,3]. The append takes
                // over the reference to converted.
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
            // The macro wants a non-const pointer, though the loop only reads. member is borrowed
            // from the tree and must not be released.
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
            // Picks the narrowest type that holds the number: 2147483647 becomes an int,
            // 2147483648 an int64_t. carry applies the same range test.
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

namespace {

// RFC 3629 UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF), without NUL.
bool isPlainUtf8(const std::string& text) {
    // Unsigned bytes matter here: with a signed char, the comparisons against 0x80 and above would
    // fail.
    const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = byte + text.size();
    while (byte < end) {
        // Most text is ASCII: eight bytes at a time while none has its high bit set or is NUL.
        if (end - byte >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, byte, sizeof word);
            constexpr uint64_t kOnes = 0x0101010101010101u;
            constexpr uint64_t kHighs = 0x8080808080808080u;
            // Subtracting 1 from each byte turns a NUL into 0xFF, which sets its high bit, while
            // 0x01 to 0x7F stay below 0x80 and borrow nothing from their neighbours. OR-ing in the
            // word itself catches bytes that were already 0x80 or more. Byte order does not
            // matter. A hit only sends the loop to the byte-wise path below, which decides.
            if (((word | (word - kOnes)) & kHighs) == 0) {
                byte += 8;
                continue;
            }
        }
        const unsigned char lead = *byte;
        // A NUL would be written as an escape that the parser refuses, so the text could not carry
        // it.
        if (lead == 0) {
            return false;
        }
        if (lead < 0x80) {
            ++byte;
            continue;
        }
        int length = 0;
        uint32_t code = 0;
        // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only codes past
        // U+10FFFF, so they fall through to the refusal.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end of the
        // text is refused without reading past it.
        if (end - byte < length) {
            return false;
        }
        for (int i = 1; i < length; ++i) {
            if ((byte[i] & 0xC0u) != 0x80u) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC starts with 0x2, grows to 0x82 and
            // ends as 0x20AC.
            code = (code << 6) | (byte[i] & 0x3Fu);
        }
        const uint32_t smallest = length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u;
        // The lead byte alone cannot rule these out: E0 80 80 gives 0, below 0x800; ED A0 80 gives
        // the surrogate 0xD800; F4 90 80 80 gives 0x110000.
        if (code < smallest || code > 0x10FFFFu || (code >= 0xD800u && code <= 0xDFFFu)) {
            return false;
        }
        byte += length;
    }
    return true;
}

// The message's own two levels and a margin stay below the text's depth limit.
constexpr int kCarriedDepth = engine::kMaxJsonDepth - 4;

// Whether the text carries `value`; when `out` is given, also what it reads as there.
bool carry(const engine::Value& value, int depth, engine::Value* out) {
    using Type = engine::Value::Type;
    // One refusal at any level makes the whole value refused, as the false is passed up through
    // the recursion. A null out asks for the verdict alone and saves building the copy.
    switch (value.getType()) {
        case Type::Integer:
        case Type::Boolean:
            if (out != nullptr) *out = value;
            return true;
        case Type::Int64: {
            if (out != nullptr) {
                const int64_t number = value.asInt64();
                // Narrows as valueFromJson does, so an Int64 of 5 comes out as an int, while
                // 3000000000 stays an Int64.
                const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
                *out = fits ? engine::Value(static_cast<int>(number)) : value;
            }
            return true;
        }
        case Type::Double:
            if (!std::isfinite(value.asDouble())) return false;
            if (out != nullptr) *out = value;
            return true;
        case Type::String:
            if (!isPlainUtf8(value.asString())) return false;
            if (out != nullptr) *out = value;
            return true;
        case Type::Vector: {
            // The outermost container is at depth 0, so kCarriedDepth nested containers pass and
            // one more is refused. Scalars are not counted.
            if (depth >= kCarriedDepth) {
                return false;
            }
            const engine::ValueVector& elements = value.asValueVector();
            engine::ValueVector list;
            // Sized up front so that each &list[i] below points at an existing element and nothing
            // reallocates during the recursion.
            if (out != nullptr) list.resize(elements.size());
            for (size_t i = 0; i < elements.size(); ++i) {
                if (!carry(elements[i], depth + 1, out != nullptr ? &list[i] : nullptr)) {
                    return false;
                }
            }
            if (out != nullptr) *out = engine::Value(std::move(list));
            return true;
        }
        case Type::Map: {
            if (depth >= kCarriedDepth) {
                return false;
            }
            const engine::ValueMap& members = value.asValueMap();
            // The verdict does not depend on member order, so this path needs no sorting.
            if (out == nullptr) {
                for (const auto& member : members) {
                    if (member.first.empty() || !isPlainUtf8(member.first) || !carry(member.second, depth + 1, nullptr)) {
                        return false;
                    }
                }
                return true;
            }
            // Holds pointers into members, which stays unchanged here, so sorting copies neither
            // keys nor values.
            std::vector<const std::pair<const std::string, engine::Value>*> sorted;
            sorted.reserve(members.size());
            for (const auto& member : members) {
                if (member.first.empty() || !isPlainUtf8(member.first)) {
                    return false;
                }
                sorted.push_back(&member);
            }
            // Compares keys by their bytes, so "B" comes before "a"; jsonText asks jansson for
            // sorted keys too.
            std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
            // Filled as the reader fills it, member by member in the text's order.
            engine::ValueMap map;
            for (const auto* member : sorted) {
                engine::Value one;
                if (!carry(member->second, depth + 1, &one)) {
                    return false;
                }
                map[member->first] = std::move(one);
            }
            *out = engine::Value(std::move(map));
            return true;
        }
        // Refused rather than converted: a Float written as a real, for example, would be read
        // back as a Double.
        case Type::Byte:
        case Type::Unsigned:
        case Type::Float:
        case Type::None:
        case Type::IntKeyMap:
            break;
    }
    return false;
}

}  // namespace

std::optional<engine::Value> valueAsTextCarries(const engine::Value& value) {
    engine::Value carried;
    // carried may be left without a result when carry refuses, so it is dropped and nullopt
    // returned.
    if (!carry(value, 0, &carried)) return std::nullopt;
    return carried;
}

bool textCarries(const engine::Value& value) { return carry(value, 0, nullptr); }

std::string jsonText(const json_t* json) {
    if (json == nullptr) {
        return std::string();
    }
    // Without the flag for encoding any value, jansson dumps only objects and arrays; a bare
    // number or string gives null and so an empty result.
    char* text = json_dumps(json, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_SORT_KEYS);
    std::string result = text != nullptr ? std::string(text) : std::string();
    // json_dumps allocates the text and leaves it to the caller; freeing null is harmless.
    std::free(text);
    return result;
}

std::string jsonTextFromValue(const engine::Value& value, JsonNumbers numbers) {
    // A value without a JSON form gives a null tree, which jsonText turns into an empty string.
    const JsonTree tree(jsonFromValue(value, numbers));
    return jsonText(tree.get());
}

}  // namespace platform
