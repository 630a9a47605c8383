#pragma once

#include <vector>

// The number of visible rows of each reel of a game mode, reel 0 first.
using Row = std::vector<int>;
