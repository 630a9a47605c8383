#pragma once

#include <string>
#include <vector>

// One row of the how-to-play page: a heading and its lines, as the pay-table file writes them.
struct HowToPlayRow {
    std::string heading;
    std::vector<std::string> lines;
};
