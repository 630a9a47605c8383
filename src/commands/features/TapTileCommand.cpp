/*
 * Starts the tap-a-tile pick and, when a respin follows, waits in two phases. First a timeout and
 * a touched listener run side by side, and whichever comes first ends the other. A tap then swaps
 * them for the sequence-complete and can-cancel listeners, and the sequence-complete event
 * finishes the command. The listeners' lambdas capture `this`, so the exits after a wait remove
 * those still set.
 */
#include "commands/features/TapTileCommand.h"

#include "ads/AdsHandler.h"
#include "engine/base/Assert.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "hud/taptile/TapATileHandler.h"
#include "hud/taptile/TapTileManager.h"
#include "level/modes/RespinManager.h"

TapTileCommand::TapTileCommand(GridProvider& gridProvider, HudLayer* hudLayer, const RespinManager& respinManager,
                               TapTileManager& tapTileManager)
    : m_gridProvider(gridProvider),
      m_hudLayer(hudLayer),
      m_respinManager(respinManager),
      m_tapTileManager(tapTileManager) {
    setCancellable(true);
}

TapTileCommand::~TapTileCommand() = default;

void TapTileCommand::virtualStart() {
    if (!AdsHandler::getInstance()->isVideoAdFill() && TapATileHandler::getInstance()->shouldShowVideo()) {
        complete();
        return;
    }
    // Started before the respin check, so that the pick is open even when the command completes
    // just below.
    m_tapTileManager.start(&m_gridProvider, m_hudLayer);
    if (!m_respinManager.isRespinNeeded()) {
        complete();
        return;
    }
    GridLayer* gridLayer = m_gridProvider.getGridLayer();
    GAME_ASSERT(gridLayer != nullptr, "Target should not be null.");
    m_timeoutAction.run(gridLayer, kTimeoutSeconds, [this] { delayBeforeTimeout(); });
    m_touchedListener = ListenerRegistration::addCustomEventListener(
        TapTileManager::kTouchedEvent, [this](engine::CustomEvent* event) { onTapTileTouched(event); });
}

void TapTileCommand::delayBeforeTimeout() {
    m_tapTileManager.stop();
    // Two of the three listeners were not set on this path, so remove() has to accept an empty
    // registration.
    removeEventListeners();
    complete();
}

void TapTileCommand::onTapTileTouched(engine::CustomEvent* /*event*/) {
    removeTapTileTappedListener();
    m_sequenceListener = ListenerRegistration::addCustomEventListener(
        TapTileManager::kSequenceCompleteEvent,
        [this](engine::CustomEvent* event) { onTapTileSequenceComplete(event); });
    m_cancelListener = ListenerRegistration::addCustomEventListener(
        TapTileManager::kCanCancelEvent, [this](engine::CustomEvent* event) { onTapTileCanCancel(event); });
    // Without this the timeout would stop the pick after 1.4 seconds, in the middle of its reward
    // sequence.
    stopDelayBeforeTimeoutAction();
    setCancellable(false);
}

void TapTileCommand::onTapTileCanCancel(engine::CustomEvent* /*event*/) {
    removeTapTileCancelListener();
    setCancellable(true);
}

void TapTileCommand::onTapTileSequenceComplete(engine::CustomEvent* /*event*/) {
    removeTapTileSequanceCompleteListener();
    // The can-cancel event need not have come before, so its listener may still be set here.
    removeTapTileCancelListener();
    complete();
}

void TapTileCommand::virtualCancel() {
    // A cancel before the start must not stop a pick that this command did not start.
    if (!isStarted()) {
        return;
    }
    m_tapTileManager.stop();
    removeEventListeners();
    stopDelayBeforeTimeoutAction();
}

void TapTileCommand::stopDelayBeforeTimeoutAction() { m_timeoutAction.stop(); }

void TapTileCommand::removeEventListeners() {
    removeTapTileTappedListener();
    removeTapTileSequanceCompleteListener();
    removeTapTileCancelListener();
}

void TapTileCommand::removeTapTileTappedListener() { m_touchedListener.remove(); }

void TapTileCommand::removeTapTileSequanceCompleteListener() { m_sequenceListener.remove(); }

void TapTileCommand::removeTapTileCancelListener() { m_cancelListener.remove(); }
