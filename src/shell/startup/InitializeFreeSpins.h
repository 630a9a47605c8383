#pragma once

#include "shell/ILoadingTask.h"

class IFreeSpinDelegate;

// Starts the free-spins gift with the judge of its external triggers (the game scene factory).
class InitializeFreeSpins final : public ILoadingTask {
public:
    // The delegate is not owned and must outlive the free-spins module's use of it.
    InitializeFreeSpins(IFreeSpinDelegate* freeSpinDelegate, int weight)
        : ILoadingTask(weight), m_freeSpinDelegate(freeSpinDelegate) {}

    void process() override;

private:
    IFreeSpinDelegate* m_freeSpinDelegate;
};
