#pragma once

#include <string>

// One hint popup of a HUD. Without its object in the file the scene stays empty: no popup.
struct BonusGameHUDHintPopupConfig {
    std::string m_csbFile;
    std::string m_appearAnimationName = "Appear";
    std::string m_idleAnimationName = "Idle";
    std::string m_disappearAnimationName = "Disappear";
    std::string m_appearSfx;   // after the appear animation; empty: neither sound plays
    std::string m_appearSfx2;  // after the first appear sound
    std::string m_comment;
};
