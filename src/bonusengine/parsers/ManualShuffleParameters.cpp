#include "bonusengine/parsers/ManualShuffleParameters.h"

#include <charconv>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view piece) {
    while (!piece.empty() && isBlank(piece.front())) {
        piece.remove_prefix(1);
    }
    while (!piece.empty() && isBlank(piece.back())) {
        piece.remove_suffix(1);
    }
    return piece;
}

std::optional<int32_t> integerOf(std::string_view piece) {
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        if (piece.empty() || piece.front() == '-') {
            return std::nullopt;
        }
    }
    int32_t number = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    if (error != std::errc() || end != piece.data() + piece.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<std::vector<int32_t>> readManualShuffleParameters(std::string_view text) {
    std::vector<int32_t> indices;
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view piece = trimmed(text.substr(0, comma));
        if (comma == std::string_view::npos && piece.empty()) {
            return indices;
        }
        const std::optional<int32_t> number = integerOf(piece);
        if (!number) {
            return std::nullopt;
        }
        indices.push_back(*number);
        if (comma == std::string_view::npos) {
            return indices;
        }
        text.remove_prefix(comma + 1);
    }
}
