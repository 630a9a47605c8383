#pragma once

class IBonusGameStrategy;

// Told by a round's strategy when a pick has been processed: the round layer listens.
class IBonusGameStrategyDelegate {
public:
    virtual ~IBonusGameStrategyDelegate() = default;
    // After every pick whose winnings were applied; `roundOver` after the end sequence has run.
    virtual void onStrategyProcessEnd(IBonusGameStrategy* strategy, bool roundOver) = 0;
};
