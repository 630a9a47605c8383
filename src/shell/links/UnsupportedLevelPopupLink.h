#pragma once

#include "shell/PopUpTask.h"

// Tells the player that this build cannot open the level.
class UnsupportedLevelPopupLink : public PopUpTask {
public:
    UnsupportedLevelPopupLink() = default;
    void process() override;
    // Completes the link, as any answer of its popup does.
    void onClose();
};
