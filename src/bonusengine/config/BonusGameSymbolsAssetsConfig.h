#pragma once

#include <cstdint>
#include <string>

// One symbol of a match round: its scene and the colour animation its counter plays per match.
// The node, animation and frame names are what symbol scenes are built with.
struct BonusGameSymbolsAssetsConfig {
    std::string m_symbolName;  // the symbol's editor scene
    std::string m_color;
    std::string m_iconNodeName = "Normal";
    std::string m_counterPlaceholderNodeName = "IndicatorPanelPlaceholder";
    std::string m_openAnimationName = "Open";
    std::string m_matchAnimationName = "Match";
    std::string m_revealAnimationName = "Reveal";
    std::string m_flashMatchedAnimationName = "FlashMatched";
    int32_t m_shownFrame = 35;
    int32_t m_hiddenFrame = 0;
};
