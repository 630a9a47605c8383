#pragma once

#include <vector>

// One win line: the row it crosses on each reel, reel 0 first (rows counted from 0 at the top).
using Winline = std::vector<int>;
// The win lines of one game mode in document order; a line's index is its id.
using Winlines = std::vector<Winline>;
