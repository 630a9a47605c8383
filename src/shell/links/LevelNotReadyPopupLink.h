#pragma once

#include "shell/PopUpTask.h"

// Tells the player that the level is not ready yet.
class LevelNotReadyPopupLink : public PopUpTask {
public:
    LevelNotReadyPopupLink() = default;
    void process() override;
    // Completes the link, as any answer of its popup does.
    void onClose();
};
