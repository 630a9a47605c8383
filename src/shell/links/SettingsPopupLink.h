/*
 * A popup task constructed with a reference to a sound engine, which it does not own.
 */
#pragma once

#include "shell/PopUpTask.h"

class SoundEngine;

// Opens the settings popup.
class SettingsPopupLink : public PopUpTask {
public:
    explicit SettingsPopupLink(SoundEngine& soundEngine);
    void process() override;

private:
    SoundEngine& m_soundEngine;
};
