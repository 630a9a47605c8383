/*
 * Decodes UTF-8 into code points, either collected in a vector or just counted. Both public
 * functions advance with the same single-step decoder, so the count equals the size of the decoded
 * vector for the same text.
 */
#include "engine/base/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i]; returns the bytes consumed (at least 1).
size_t decodeOne(std::string_view text, size_t i, char32_t& out) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        // The smallest value that needs this length. C0 80 yields 0, which is below 0x80 and is
        // rejected further down.
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        out = kReplacement;
        return 1;
    }
    // Must precede the loop, which reads up to text[i + length - 1] without a check.
    if (i + length > text.size()) {
        out = kReplacement;
        return 1;
    }
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            out = kReplacement;
            // Consuming just the lead byte lets the next step start at the following byte: E2 41
            // 42 gives U+FFFD, 'A', 'B'.
            return 1;
        }
        // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid text.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out = kReplacement;
        return 1;
    }
    out = cp;
    return length;
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> result;
    // The byte count is an upper bound on the code points, so push_back does not reallocate.
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        i += decodeOne(text, i, cp);
        result.push_back(cp);
    }
    return result;
}

size_t codePointCount(std::string_view text) {
    size_t count = 0;
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        i += decodeOne(text, i, cp);
        ++count;
    }
    return count;
}

}  // namespace engine
