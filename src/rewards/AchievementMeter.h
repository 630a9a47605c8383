#pragma once

#include <string>

// The achievement meter widget, so far as its callers name it: the data it displays. The widget
// itself comes with the achievement screens; until then no meter is ever shown.
class AchievementMeter {
public:
    struct DisplayData {
        std::string name;
        int progress = 0;
        int target = 0;
        long long reward = 0;
    };
};
