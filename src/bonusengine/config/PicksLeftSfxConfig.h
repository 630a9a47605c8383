#pragma once

#include <string>

// The sounds announcing one number of picks left: the second follows the first.
struct PicksLeftSfxConfig {
    std::string m_firstAudio;
    std::string m_secondAudio;
};
