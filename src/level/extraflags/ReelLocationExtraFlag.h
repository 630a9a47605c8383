#pragma once

#include <vector>

// "ReelLocation": reel indexes in document order, stored unchecked.
struct ReelLocationExtraFlag {
    std::vector<int> reels;
};
