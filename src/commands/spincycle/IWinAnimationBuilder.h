#pragma once

namespace engine {
class Action;
}

// What the spin cycle asks of the builder of the grid's win presentation: collect the current
// state's multiplier tiles, show every win once, and the endless one-win-after-another cycle.
// The grid's win animation builder (WinAnimationBuilder) answers it.
class IWinAnimationBuilder {
public:
    virtual ~IWinAnimationBuilder() = default;

    // Collects the current spinner state's win-line multiplier tiles; asked first in each cycle.
    virtual void onStartSpin() = 0;
    virtual void runWinAnimations() = 0;
    // An endlessly repeating action: show the next win, then wait the configured interval.
    virtual engine::Action* createCycleThroughEachWinAnimation() = 0;
};
