#pragma once

#include <functional>

class IBoxElement;

// Turns a pie wheel until a given sector rests at the wheel's picker, frame by frame.
class ICircularWheelSpinStrategy {
public:
    // Starts a spin that ends with `target` (a sector of the wheel) at the picker, then calls
    // `callback` once.
    virtual void spinTo(const IBoxElement* target, std::function<void()> callback) = 0;
    // One frame of the spin, `dt` seconds long.
    virtual void doStep(float dt) = 0;
    virtual ~ICircularWheelSpinStrategy() = default;
};
