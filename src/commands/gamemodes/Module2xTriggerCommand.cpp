/*
 * Offers a timed chance to double the current spin's win before the next spin. Starting the
 * command registers a listener for the HUD button and starts a delay, and the two then compete. If
 * the delay ends without a click, the command completes; a click marks the command as clicked, so
 * the delay's end no longer completes it, and opens the double-win game instead. The game's result
 * stops any delay still running, goes to the win callback and completes the command unless it was
 * cancelled.
 */
#include "commands/gamemodes/Module2xTriggerCommand.h"

#include <string>

#include "commonui/SoundsHandler.h"
#include "engine/base/Assert.h"
#include "hud/HudLayer.h"
#include "level/modes/RespinManager.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundEngine.h"
#include "minigames/doublewin/Module2xWinHandler.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/wins/WinManager.h"

namespace {

void log(const std::string& line) { AnalyticsHandler::postCrashlyticsCustomLog(line); }

std::string flag(bool value) { return value ? "1" : "0"; }

}  // namespace

Module2xTriggerCommand::Module2xTriggerCommand(const WinCallback& winCallback,
                                               const SpinnerStateContainer& spinnerStateContainer,
                                               SoundEngine& soundEngine, HudLayer* hudLayer,
                                               engine::Node* parentLayer, int levelIdentifier,
                                               const RespinManager& respinManager, float delayBeforeRespin)
    : m_winCallback(winCallback),
      m_spinnerStateContainer(spinnerStateContainer),
      m_soundEngine(soundEngine),
      m_hudLayer(hudLayer),
      m_parentLayer(parentLayer),
      m_levelIdentifier(levelIdentifier),
      m_respinManager(respinManager),
      m_delayBeforeRespin(delayBeforeRespin) {
    // Allows the queue to cancel the wait, which virtualCancel() handles.
    setCancellable(true);
}

// The listener's callback holds a plain this pointer, so the registration must not outlive the
// command.
Module2xTriggerCommand::~Module2xTriggerCommand() { remove2xButtonClickListener(); }

void Module2xTriggerCommand::virtualStart() {
    add2xButtonClickListener();
    runDelayActionBeforeRespin();
}

void Module2xTriggerCommand::add2xButtonClickListener() { create2xButtonClickListener(); }

void Module2xTriggerCommand::create2xButtonClickListener() {
    m_buttonListener = ListenerRegistration::addCustomEventListener(
        HudLayer::kX2ButtonPressedEvent, [this](engine::CustomEvent*) { on2xButtonClick(); });
}

void Module2xTriggerCommand::remove2xButtonClickListener() { m_buttonListener.remove(); }

void Module2xTriggerCommand::runDelayActionBeforeRespin() {
    log("Module2xTriggerCommand::runDelayActionBeforeRespin is m_delayBeforeRespinAction == null : " +
        flag(!m_delayBeforeRespinAction.isStored()));
    GAME_ASSERT(m_hudLayer != nullptr, "Pointer should not be null.");
    // The delay runs on the HUD layer, which is why that pointer is checked just before.
    m_delayBeforeRespinAction.run(m_hudLayer, m_delayBeforeRespin, [this] { on2xButtonDelayFinish(); });
}

void Module2xTriggerCommand::on2xButtonClick() {
    // A press counts only while a respin is due, and only once: a second press would open another
    // double-win game for the same win.
    if (!m_respinManager.isRespinNeeded() || m_isClicked) {
        return;
    }
    m_hudLayer->hide2xWinButton();
    // Set before the game opens. From here on the delay may run out without completing the
    // command, and further presses are ignored.
    m_isClicked = true;
    // There may be no reel spin music to stop.
    if (ReelSpinMusic* music = m_soundEngine.getReelSpinMusic()) {
        SoundsHandler::stopMusic(music, false);
    }
    show2xWin();
}

void Module2xTriggerCommand::show2xWin() {
    log("Module2xTriggerCommand::show2xWin called");
    const int64_t amount = m_spinnerStateContainer.getWinManager().getCurrentSpinWinCredits();
    // The command holds the only strong reference to this flag, so the weak pointer expires when
    // the command is destroyed. The callback checks it before touching this, because the
    // double-win game can end later than the command.
    std::weak_ptr<bool> alive = m_alive;
    Module2xWinHandler::show2xWin(
        m_parentLayer, amount,
        [this, alive](int64_t won) {
            if (!alive.expired()) {
                on2xWinCallback(won);
            }
        },
        m_levelIdentifier);
}

void Module2xTriggerCommand::on2xWinCallback(int64_t amount) {
    log("Module2xTriggerCommand::on2xWinCallback is m_hudLayer == null : " + flag(m_hudLayer == nullptr));
    log("Module2xTriggerCommand::on2xWinCallback is m_delayBeforeRespinAction == null : " +
        flag(!m_delayBeforeRespinAction.isStored()));
    if (m_delayBeforeRespinAction.isRunning()) {
        log("Module2xTriggerCommand::on2xWinCallback is m_delayBeforeRespinAction->getOriginalTarget == m_hudLayer : " +
            flag(m_delayBeforeRespinAction.getTarget() == m_hudLayer));
    }
    // Needed when the game ends before the delay does. With a delay of 2 seconds, a result after
    // 1.5 seconds stops it here; with a result after 5 seconds, the delay has already ended
    // without effect because of the click.
    m_delayBeforeRespinAction.stop();
    log("Module2xTriggerCommand::on2xWinCallback 1");
    // The result is handed on even after a cancel; only the completion below depends on the cancel
    // flag.
    if (m_winCallback) {
        m_winCallback(amount);
    }
    log("Module2xTriggerCommand::on2xWinCallback 2");
    // A cancelled command has left its queue; completing it would end whatever runs there now.
    if (!m_isCancelled) {
        complete();
    }
}

// After a click the double-win result completes the command instead, so it does not complete
// twice.
void Module2xTriggerCommand::on2xButtonDelayFinish() {
    if (!m_isClicked) {
        complete();
    }
}

void Module2xTriggerCommand::virtualCancel() {
    log("Module2xTriggerCommand::virtualCancel is m_delayBeforeRespinAction == null : " +
        flag(!m_delayBeforeRespinAction.isStored()));
    // Remembered because a double-win game already open is not closed here and can still deliver
    // its result to on2xWinCallback().
    m_isCancelled = true;
    m_delayBeforeRespinAction.stop();
}
