#pragma once

// The only way engine and game code include rapidjson: wrong-type reads and missing
// members become contract violations with the failed condition, never undefined behaviour; while
// outside input is validated they are refusals thrown to the reader (engine::ScopedInputValidation).
#include "engine/base/Assert.h"

#ifndef RAPIDJSON_HAS_STDSTRING
#define RAPIDJSON_HAS_STDSTRING 1
#endif
#ifndef RAPIDJSON_ASSERT
#define RAPIDJSON_ASSERT(x) ((x) ? (void)0 : ::engine::inputRuleBroken(#x, "JSON: " #x, __FILE__, __LINE__, __func__))
#endif
// rapidjson's own static assertions use an old trick that newer compilers warn about.
#ifndef RAPIDJSON_STATIC_ASSERT
#define RAPIDJSON_STATIC_ASSERT(x) static_assert(x, #x)
#endif

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How deep arrays and objects may nest in any JSON text the program reads. Every format we
// read stays far below it, and no recursive walk over a document that deep can exhaust the stack.
inline constexpr int kMaxJsonDepth = 64;

// Where a text first nests deeper than kMaxJsonDepth: the offset of the opening bracket and its line (from 1).
struct JsonDepthExcess {
    size_t offset = 0;
    int line = 1;
};

// A scan of the raw text before any parser sees it. Brackets inside strings (escapes honoured)
// and inside comments do not count, so the scan agrees with the parser on every text it accepts.
std::optional<JsonDepthExcess> findJsonDepthExcess(std::string_view text);

// "nested deeper than 64 levels at offset N": the refusal as callers report it after naming their source.
std::string describeJsonDepthExcess(const JsonDepthExcess& excess);

// The parser's own message with its offset, "" when the document parsed.
std::string describeJsonParseError(const rapidjson::Document& document);

// The one way a JSON text becomes a document. Returns why it is not one, "" when it parsed. A text
// nested too deep is refused before any value is built; the document is then left empty and
// reporting a parse error, so a caller that only asks the document refuses it too.
template <unsigned Flags = rapidjson::kParseDefaultFlags>
std::string parseJson(rapidjson::Document& document, std::string_view text) {
    if (std::optional<JsonDepthExcess> excess = findJsonDepthExcess(text)) {
        document.Parse<Flags>("", 0);
        return describeJsonDepthExcess(*excess);
    }
    document.Parse<Flags>(text.data(), text.size());
    return describeJsonParseError(document);
}

}  // namespace engine
