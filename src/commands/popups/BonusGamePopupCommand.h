#pragma once

#include "commands/popups/TemplatePopupCommand.h"

class SoundEngine;

// The announcement of a bonus game mode, with the level's bonus-game popup sound; completes when
// the announcement has played.
class BonusGamePopupCommand : public TemplatePopupCommand {
public:
    explicit BonusGamePopupCommand(const SoundEngine& soundEngine);
    ~BonusGamePopupCommand() override;

protected:
    void virtualStart() override;

private:
    const SoundEngine& m_soundEngine;
};
