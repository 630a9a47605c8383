#pragma once

// The roulette of an auto-pick round, in seconds.
struct BonusGameAutoPickConfig {
    float m_roulettePreviewDuration = 1.0f;  // one preview pass over the boxes
    float m_rouletteDuration = 2.0f;         // the run that ends on the picked box
    bool m_clockwise = true;
};
