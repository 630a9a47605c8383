#pragma once

#include "commands/Command.h"

class TapTileManager;

// Restores the HUD and the tapped tile and announces the end of the sequence; never cancellable.
class CompleteTapTileSequenceCommand : public Command {
public:
    explicit CompleteTapTileSequenceCommand(TapTileManager& tapTileManager);

protected:
    void virtualStart() override;

private:
    TapTileManager& m_tapTileManager;
};
