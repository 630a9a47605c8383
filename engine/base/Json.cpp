#include "engine/base/Json.h"

namespace engine {

std::optional<JsonDepthExcess> findJsonDepthExcess(std::string_view text) {
    int depth = 0;
    int line = 1;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            // A string ends at the first quote that no backslash escapes.
            for (++i; i < size && text[i] != '"'; ++i) {
                if (text[i] == '\\') {
                    ++i;
                }
                if (i < size && text[i] == '\n') {
                    ++line;
                }
            }
        } else if (c == '/' && i + 1 < size && (text[i + 1] == '/' || text[i + 1] == '*')) {
            // A parser that takes no comments stops at the slash, before anything the scan skips.
            const bool toLineEnd = text[i + 1] == '/';
            for (i += 2; i < size && !(toLineEnd ? text[i] == '\n' : text.compare(i, 2, "*/") == 0); ++i) {
                if (text[i] == '\n') {
                    ++line;
                }
            }
            if (toLineEnd) {
                --i;  // the line end is counted by the outer loop
            } else {
                ++i;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                return JsonDepthExcess{i, line};
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

std::string describeJsonDepthExcess(const JsonDepthExcess& excess) {
    return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at offset " +
           std::to_string(excess.offset);
}

std::string describeJsonParseError(const rapidjson::Document& document) {
    if (!document.HasParseError()) {
        return std::string();
    }
    return std::string(rapidjson::GetParseError_En(document.GetParseError())) + " at offset " +
           std::to_string(document.GetErrorOffset());
}

}  // namespace engine
