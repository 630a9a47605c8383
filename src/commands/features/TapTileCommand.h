#pragma once

#include "commands/Command.h"
#include "commands/DelayedCall.h"
#include "commands/ListenerRegistration.h"

class GridProvider;
class HudLayer;
class RespinManager;
class TapTileManager;

namespace engine {
class CustomEvent;
}

// Starts the tap-a-tile pick after a spin that landed tap tiles and decides how long the queue
// waits for it. While the next spin starts by itself the queue waits 1.4 seconds for a tap, then
// for the whole reward sequence; without a tap in time the pick stops. When the player spins by
// hand the pick stays open and the queue goes on at once. With the show-video setting on and no
// video ad loaded the pick is not started at all.
//
// Cancellable while waiting for the tap and once the reward sequence says it may be
// interrupted; not in between.
class TapTileCommand : public Command {
public:
    static constexpr float kTimeoutSeconds = 1.4f;

    TapTileCommand(GridProvider& gridProvider, HudLayer* hudLayer, const RespinManager& respinManager,
                   TapTileManager& tapTileManager);
    ~TapTileCommand() override;

    void onTapTileTouched(engine::CustomEvent* event);
    void onTapTileSequenceComplete(engine::CustomEvent* event);
    void onTapTileCanCancel(engine::CustomEvent* event);
    void delayBeforeTimeout();
    void stopDelayBeforeTimeoutAction();
    void removeEventListeners();
    void removeTapTileTappedListener();
    void removeTapTileSequanceCompleteListener();
    void removeTapTileCancelListener();

protected:
    void virtualStart() override;
    void virtualCancel() override;

private:
    GridProvider& m_gridProvider;
    HudLayer* m_hudLayer;
    const RespinManager& m_respinManager;
    TapTileManager& m_tapTileManager;
    ListenerRegistration m_touchedListener;
    ListenerRegistration m_sequenceListener;
    ListenerRegistration m_cancelListener;
    DelayedCall m_timeoutAction;
};
