#pragma once

#include <string>

#include "commonui/TemplatePopup.h"

// Announces the end of a game mode with what it won: credits, gems and diamonds, credits and
// gems, or credits alone, each in its own layout.
class GameModeEndPopup : public TemplatePopup {
public:
    static constexpr const char* kScene = "CoinsGemsDianmondPopup.csb";

    // The texts come formatted; `creditsString` must not be empty. Built, not shown (the opener
    // shows it with showPopup); autoreleased; null when the initialisation fails.
    static GameModeEndPopup* create(const std::string& creditsString, const std::string& gemsString,
                                    const std::string& diamondsString, PopupEndCB callback);

    using TemplatePopup::init;
    bool init() override;

protected:
    GameModeEndPopup(const std::string& creditsString, const std::string& gemsString,
                     const std::string& diamondsString, PopupEndCB callback);

    std::string m_creditsText;
    std::string m_gemsText;
    std::string m_diamondsText;
};
