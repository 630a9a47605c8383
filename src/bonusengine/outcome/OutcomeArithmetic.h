#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Whole numbers of an outcome scaled by a factor: computed in double, truncated toward zero, and
// held inside the target type so that no factor can make the conversion undefined.
namespace outcome_arithmetic {

template <typename T = int64_t>
T truncated(double value) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<T>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<T>::min());
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kMax) {
        return std::numeric_limits<T>::max();
    }
    if (value <= kMin) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(std::trunc(value));
}

inline int64_t scaled(int64_t value, float factor) {
    return truncated<int64_t>(static_cast<double>(value) * static_cast<double>(factor));
}

inline int32_t scaled32(int32_t value, float factor) {
    return truncated<int32_t>(static_cast<double>(value) * static_cast<double>(factor));
}

// A sum held at the ends of the type rather than wrapping.
template <typename T>
T saturatingAdd(T lhs, T rhs) {
    T sum = 0;
    if (!__builtin_add_overflow(lhs, rhs, &sum)) {
        return sum;
    }
    return rhs > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace outcome_arithmetic
