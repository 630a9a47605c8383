#pragma once

#include "commands/Command.h"

class TapTileManager;

// Raises or lowers the tap-a-tile screen blocker; never cancellable, so a cancelled sequence
// still lowers it.
class UpdateBlockerCommand : public Command {
public:
    UpdateBlockerCommand(TapTileManager& tapTileManager, bool addBlocker);

protected:
    void virtualStart() override;

private:
    TapTileManager& m_tapTileManager;
    bool m_addBlocker;
};
