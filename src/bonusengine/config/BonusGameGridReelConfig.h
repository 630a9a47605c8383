#pragma once

#include <string>
#include <vector>

#include "bonusengine/config/FloatBoundsConfig.h"

// One reel of a vertical wheel grid.
struct BonusGameGridReelConfig {
    // Reel heights per second; above 0 the boxes move up, 0 or less down.
    float m_spinSpeed = 1.0f;
    // Seconds the reel spins before it begins to stop, drawn between the bounds for each spin.
    FloatBoundsConfig m_spinDuration{1.0f, 5.0f};
    std::string m_spinMusic;
    std::string m_spinStartSfx;
    std::string m_spinStopSfx;
    std::vector<std::string> m_clickSfxs;  // one drawn per box passing the middle line
    std::string m_comment;
};
