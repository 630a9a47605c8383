#pragma once

#include <deque>

namespace engine {
class Node;
}

// Fills the lobby's carousel of reward buttons: six buttons, the free-coins button among them
// only where the app offers it, on an endless scroller the size of "scrollingPanel". A button
// that cannot be built is left out and the others keep their order; with none there is no
// carousel (one log line).
class ScrollingButtons {
public:
    static constexpr float kItemWidth = 430.0f;

    // Builds the carousel in the layout panel "scrollingPanel" below `parent`.
    void init(engine::Node* parent);
    // wheel, free coins, daily bonus twice; or wheel, daily bonus three times.
    std::deque<engine::Node*> createButtons(bool withFreeCoins);
};
