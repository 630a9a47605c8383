#pragma once

#include "shell/PopUpTask.h"

class PlayerProgressManager;
class SoundEngine;

// Opens the free-coins popup, which reads the player through its own engine
// delegate.
class FreeCoinsPopupLink : public PopUpTask {
public:
    FreeCoinsPopupLink(PlayerProgressManager& playerProgressManager, SoundEngine& soundEngine);
    void process() override;

private:
    PlayerProgressManager& m_playerProgressManager;
    SoundEngine& m_soundEngine;
};
