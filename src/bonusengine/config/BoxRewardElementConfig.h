#pragma once

#include <string>

// The look of one reward shown inside a box: its own small editor scene, stacked in the box's
// reward panel, with an optional picture behind the reward.
struct BoxRewardElementConfig {
    std::string m_csbFile;
    std::string m_background;  // a sprite frame name, else an image file; empty: none
    std::string m_comment;
};
