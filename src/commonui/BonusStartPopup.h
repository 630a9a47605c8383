#pragma once

#include "commonui/TemplatePopup.h"

// "You won a bonus game": announces the start of a bonus game.
class BonusStartPopup : public TemplatePopup {
public:
    static constexpr const char* kScene = "BonusGameStartPopup.csb";

    // Built, not shown (the opener shows it with showPopup); autoreleased; null when the
    // initialisation fails.
    static BonusStartPopup* create(PopupEndCB callback);

    using TemplatePopup::init;
    bool init() override;

protected:
    explicit BonusStartPopup(PopupEndCB callback);
};
