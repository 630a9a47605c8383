#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "commands/Command.h"
#include "commands/DelayedCall.h"
#include "commands/ListenerRegistration.h"

class HudLayer;
class RespinManager;
class SoundEngine;
class SpinnerStateContainer;

namespace engine {
class Node;
}

// While the next spin starts by itself (auto-spin or free spins), gives the player a short time
// to press the HUD's double-win button after a winning spin. Without a press the queue goes on
// when the delay ends; after a press it waits for the double-win game and hands its result to the
// win callback. Cancellable: a cancel stops the delay, and a result arriving afterwards is still
// handed on but ends nothing.
class Module2xTriggerCommand : public Command {
public:
    using WinCallback = std::function<void(int64_t amount)>;

    Module2xTriggerCommand(const WinCallback& winCallback, const SpinnerStateContainer& spinnerStateContainer,
                           SoundEngine& soundEngine, HudLayer* hudLayer, engine::Node* parentLayer,
                           int levelIdentifier, const RespinManager& respinManager, float delayBeforeRespin);
    ~Module2xTriggerCommand() override;

    void add2xButtonClickListener();
    void create2xButtonClickListener();
    void remove2xButtonClickListener();
    void runDelayActionBeforeRespin();
    void on2xButtonClick();
    void show2xWin();
    void on2xWinCallback(int64_t amount);
    void on2xButtonDelayFinish();

    bool isClicked() const { return m_isClicked; }

protected:
    void virtualStart() override;
    void virtualCancel() override;

private:
    WinCallback m_winCallback;
    const SpinnerStateContainer& m_spinnerStateContainer;
    SoundEngine& m_soundEngine;
    HudLayer* m_hudLayer;
    engine::Node* m_parentLayer;
    int m_levelIdentifier;
    const RespinManager& m_respinManager;
    float m_delayBeforeRespin;
    ListenerRegistration m_buttonListener;
    DelayedCall m_delayBeforeRespinAction;
    bool m_isClicked = false;
    bool m_isCancelled = false;
    // Lets a double-win result that arrives after the command has gone find nothing to call.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
