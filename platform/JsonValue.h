#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Value.h"

struct json_t;

namespace platform {

// The message bridge's one conversion between JSON text and the engine's Value, used on both of
// its sides: by the native bridge and by the stand-ins of the Java part.

// Which numbers have a JSON form. The native side writes 32- and 64-bit integers and doubles and
// leaves bytes, unsigned and single-precision numbers out; the Java side writes every number.
enum class JsonNumbers { IntegersAndDoubles, Every };

struct JsonTreeRelease {
    void operator()(json_t* tree) const;
};
using JsonTree = std::unique_ptr<json_t, JsonTreeRelease>;

// Why a text was not read: where, and the parser's message (which may quote the text near the
// error) or the depth refusal.
struct JsonTextError {
    int line = 0;  // from 1
    size_t offset = 0;
    std::string text;
    bool tooDeep = false;
};

// An object or array; null, with `error` filled, when the text is not JSON or nests deeper than
// engine::kMaxJsonDepth. Too deep a text is refused before any value is built.
JsonTree loadJsonText(std::string_view text, JsonTextError& error);

// A new reference, or null for a value without a JSON form (none, integer-keyed map, text that is
// not UTF-8, a number that `numbers` leaves out); containers leave such members out.
json_t* jsonFromValue(const engine::Value& value, JsonNumbers numbers);

// Integers beyond 32 bits arrive as 64-bit integers, so no digit is lost; null, and no tree at
// all, give the empty value.
engine::Value valueFromJson(const json_t* json);

// What `value` reads as on the other side once written with IntegersAndDoubles and read back,
// built without the text: 64-bit integers that fit 32 bits become 32-bit ones and map members
// are added in the sorted order of the text. Nothing when the text could leave a member out or
// be refused (a number without a JSON form, a non-finite double, text that is not UTF-8 or holds
// a NUL, an empty or integer-keyed member, nesting within reach of the depth limit): the caller
// then writes the text.
std::optional<engine::Value> valueAsTextCarries(const engine::Value& value);
// Whether valueAsTextCarries gives a value, without building it.
bool textCarries(const engine::Value& value);

// Compact, ASCII-escaped, keys sorted, so equal values give equal texts; "" for no tree.
std::string jsonText(const json_t* json);
// "" when the value has no JSON form.
std::string jsonTextFromValue(const engine::Value& value, JsonNumbers numbers);

}  // namespace platform
