#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Types.h"

namespace engine {

// RFC 4648 base64 with the standard alphabet and '=' padding; no line breaks.
std::string base64Encode(const unsigned char* data, size_t length);
std::string base64Encode(std::string_view bytes);

// Strict: the length must be a multiple of four, padding is required, and any
// character outside the alphabet (blanks and line breaks included) refuses the text.
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace engine
