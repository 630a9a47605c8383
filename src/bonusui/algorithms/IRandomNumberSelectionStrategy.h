#pragma once

#include <functional>

class IBoxElement;

// Shows the boxes of a random-number round one at a time until it settles on the won box. The
// grid drives it frame by frame while a selection runs.
class IRandomNumberSelectionStrategy {
public:
    virtual ~IRandomNumberSelectionStrategy() = default;

    // `target` is the won box, one of the grid's; `done` runs once, a frame after it is shown.
    virtual void select(IBoxElement* target, std::function<void()> done) = 0;
    // One frame of `dt` seconds; nothing while no selection runs.
    virtual void doStep(float dt) = 0;
};
