#pragma once

#include <cstdint>
#include <string>

// Why a login or an invite failed, as the Java part reported it.
struct sFBErrorData {
    int32_t code = 0;
    std::string text;
};
