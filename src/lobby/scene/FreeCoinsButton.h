#pragma once

#include "lobby/scene/AbstractScrollingButton.h"

// The carousel's free-coins button: always takes touches; a release asks the shell for the
// free-coins popup with "OPEN_FREE_COINS_POPUP".
class FreeCoinsButton : public AbstractScrollingButton {
public:
    static constexpr const char* kSceneFile = "FreeCoinsButton.csb";
    static constexpr const char* kButtonName = "free_coins_button";
    static constexpr const char* kFreeCoinsEvent = "OPEN_FREE_COINS_POPUP";

    // Null when the button cannot be built.
    static FreeCoinsButton* create();
    using AbstractScrollingButton::init;
    bool init() override;
    void buttonPressed() override;
    void setButtonName() override;

protected:
    FreeCoinsButton() = default;
};
