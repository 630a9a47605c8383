#pragma once

#include <string>

// The description element of one game type in a HUD.
struct BonusGameDescriptionAssetsConfig {
    std::string m_csbFile;
    float m_scale = 1.0f;  // of the loaded scene's root
    std::string m_comment;
};
