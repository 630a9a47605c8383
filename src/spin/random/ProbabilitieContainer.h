#pragma once

#include <utility>
#include <vector>

// Weights of a list of tiles: (tile id, weight), parallel to the list of tiles.
using ProbabilitieContainer = std::vector<std::pair<int, float>>;
