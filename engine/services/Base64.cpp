/*
 * Converts bytes to base64 text and back, taking three bytes and four characters at a time through
 * one unsigned value. Encoding indexes the alphabet string by six-bit pieces; decoding looks
 * characters up in a table built from that same string at compile time, so the two directions
 * agree on the alphabet.
 */
#include "engine/services/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

// Inverts kAlphabet. The fill comes first because 0 is the valid value of 'A' and cannot mean
// "absent"; the second loop stops at 64 to leave out the string's closing NUL.
constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table {};
    for (int& v : table) {
        v = kNotInAlphabet;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    }
    return table;
}

constexpr std::array<int, 256> kDecode = makeDecodeTable();

}  // namespace

std::string base64Encode(const unsigned char* data, size_t length) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        unsigned v = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8) | unsigned(data[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = length - i;
    if (rest == 1) {
        unsigned v = unsigned(data[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        // Two bytes are 16 bits, so the third character carries the last 4 of them followed by two
        // zero bits.
        unsigned v = (unsigned(data[i]) << 16) | (unsigned(data[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string base64Encode(std::string_view bytes) {
    return base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::optional<Bytes> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        unsigned v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if (c == '=') {
                // Padding only in the last two places of the final quantum.
                if (!last || k < 2) {
                    return std::nullopt;
                }
                ++padding;
                // Zeros keep the earlier bits in place: "TQ==" ends with v = 0x4D0000, and two
                // paddings leave the single byte 0x4D.
                v <<= 6;
                continue;
            }
            if (padding > 0 || kDecode[c] == kNotInAlphabet) {
                return std::nullopt;  // a character after '=', or outside the alphabet
            }
            v = (v << 6) | static_cast<unsigned>(kDecode[c]);
        }
        out.push_back(static_cast<unsigned char>(v >> 16));
        if (padding < 2) {
            out.push_back(static_cast<unsigned char>(v >> 8));
        }
        if (padding < 1) {
            out.push_back(static_cast<unsigned char>(v));
        }
    }
    return out;
}

}  // namespace engine
