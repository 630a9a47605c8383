#pragma once

#include "commands/Command.h"

class TapTileManager;

// Ends the tap listener and tells the tap-tile command it may be cancelled now. Cancellable from
// the start: a cancelled sequence simply drops it.
class MakeTapTileCancellableCommand : public Command {
public:
    explicit MakeTapTileCancellableCommand(TapTileManager& tapTileManager);

protected:
    void virtualStart() override;

private:
    TapTileManager& m_tapTileManager;
};
