#pragma once

#include <functional>

class IBoxElement;

// Scrolls the boxes of one reel until a given box sits on the reel's middle line. The reel
// drives it frame by frame; the strategy keeps the boxes' order and positions between spins.
class IVerticalReelSpinStrategy {
public:
    virtual ~IVerticalReelSpinStrategy() = default;

    // `target` must be one of the reel's boxes and the reel must be stopped; `done` runs once,
    // a frame after the reel has stopped on the target.
    virtual void spinTo(IBoxElement* target, std::function<void()> done) = 0;
    // One frame of `dt` seconds; nothing while the reel is stopped.
    virtual void doStep(float dt) = 0;
};
