#pragma once

#include <string>

// printf-style text for diagnostics; the format is always a literal, checked by the compiler.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
