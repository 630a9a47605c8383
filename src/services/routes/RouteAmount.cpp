/*
 * Reads amounts in two ways: RouteManager takes the lenient one for incoming messages,
 * RouteModelPopupCollect the strict one for stored routes.
 */
#include "services/routes/RouteAmount.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

std::optional<long long> parseLeadingRouteAmount(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno only on failure, so an older ERANGE would reject a good number.
    errno = 0;
    long long value = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> parseWholeRouteAmount(const std::string& text) {
    long long value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [stop, error] = std::from_chars(begin, end, value, 10);
    // "12a" stops before the end and is refused.
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}
