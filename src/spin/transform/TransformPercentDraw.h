#pragma once

#include <cstddef>

#include "spin/random/NumberUtils.h"

// The draws of transformations, from NumberUtils (whose upper bound is excluded).
namespace transform_draw {

// 1 to 100, each equally likely: a chance of p percent succeeds when the draw is at most p.
inline int drawPercent() { return NumberUtils::getRandomNumber<int>(1, 101); }

// 0 to count - 1, each equally likely; count is at least 1.
inline size_t drawIndex(size_t count) {
    return static_cast<size_t>(NumberUtils::getRandomNumber<int>(0, static_cast<int>(count)));
}

}  // namespace transform_draw
