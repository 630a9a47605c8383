#pragma once

#include "commands/Command.h"

class TapTileManager;

// Plays the tapped tile's "taped" animation and lasts as long as it does.
class ShowTileTappedAnimationCommand : public Command {
public:
    explicit ShowTileTappedAnimationCommand(TapTileManager& tapTileManager);

protected:
    void virtualStart() override;

private:
    TapTileManager& m_tapTileManager;
};
