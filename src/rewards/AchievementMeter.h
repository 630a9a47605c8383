#pragma once

#include <string>

// The data an achievement meter displays, as its callers name it. There is no meter widget, so
// no meter is ever shown.
class AchievementMeter {
public:
    struct DisplayData {
        std::string name;
        int progress = 0;
        int target = 0;
        long long reward = 0;
    };
};
