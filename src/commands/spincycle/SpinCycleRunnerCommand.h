#pragma once

#include <memory>

#include "commands/Command.h"

class CommandFactory;
class HudLayer;
class IWinAnimationBuilder;
class PopAndDropManager;
class SpinCycleCommand;
class SpinCycleCommandQueueBuilder;

// The first after-spin command: plays one spin cycle per spinner state. A cycle that ends with a
// pop-and-drop has moved the state container on, and the next cycle presents the new state; the
// first cycle that ends without one finishes the runner, and the HUD shows its default texts. A
// cascade of n drops therefore plays n + 1 cycles.
// Not cancellable; a cancel request reaches the running cycle only.
class SpinCycleRunnerCommand : public Command {
public:
    SpinCycleRunnerCommand(const CommandFactory* commandFactory, IWinAnimationBuilder& winAnimationBuilder,
                           SpinCycleCommandQueueBuilder& queueBuilder, PopAndDropManager& popAndDropManager,
                           HudLayer* hudLayer);
    ~SpinCycleRunnerCommand() override;

    void cancel() override;
    void requestCancel() override;

protected:
    void virtualStart() override;

private:
    void runSpinCycleCommand();
    void onSpinCycleCommandComplete();

    const CommandFactory* m_commandFactory;
    IWinAnimationBuilder& m_winAnimationBuilder;
    SpinCycleCommandQueueBuilder& m_queueBuilder;
    PopAndDropManager& m_popAndDropManager;
    HudLayer* m_hudLayer;
    std::shared_ptr<SpinCycleCommand> m_spinCycleCommand;
    bool m_isPopAndDropCycle = false;
};
