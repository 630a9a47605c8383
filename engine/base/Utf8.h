#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// An invalid or truncated sequence decodes as one U+FFFD per offending byte.
std::vector<char32_t> decodeUtf8(std::string_view text);
size_t codePointCount(std::string_view text);

}  // namespace engine
