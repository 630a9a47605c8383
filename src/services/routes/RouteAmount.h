#pragma once

#include <optional>
#include <string>

// Reward amounts arrive as text from outside the app.

// The standard leading-characters reading (blanks, an optional sign, decimal digits, anything
// after them ignored). Nothing when there is no digit or the number leaves the signed 64-bit range.
std::optional<long long> parseLeadingRouteAmount(const std::string& text);

// The whole text must be an optional minus sign and decimal digits within the signed 64-bit range.
std::optional<long long> parseWholeRouteAmount(const std::string& text);
