#pragma once

#include <string>

// Timings of the random-number selection, in seconds.
struct BonusGameGridRandomItemConfig {
    float m_boxSwitchInterval = 0.5f;   // between two changes of the shown box
    float m_selectionDuration = 10.0f;  // from the start until the target is shown
    std::string m_comment;
};
