#pragma once

#include <string>

#include "commonui/TemplatePopup.h"

// Announces the start of free spins, with their number, or without one when the text is a
// single space.
class FreeSpinStartPopup : public TemplatePopup {
public:
    static constexpr const char* kScene = "FreeSpinsStartPopup.csb";
    static constexpr const char* kNoCountText = " ";

    // Built, not shown (the opener shows it with showPopup); autoreleased; null when the
    // initialisation fails.
    static FreeSpinStartPopup* create(const std::string& freeSpinsText, PopupEndCB callback);

    using TemplatePopup::init;
    bool init() override;

protected:
    FreeSpinStartPopup(const std::string& freeSpinsText, PopupEndCB callback);

    std::string m_freeSpinsText;
};
