#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}

// The double-win offer after a winning spin: the player may double or gamble the spin's win.
// The handler never touches the credits; it reports the change of the win (the extra gained, 0
// when the offer is closed, minus the win for a lost gamble) to its caller. So far only the
// entry point: the offer's game and its configuration come with the mini-game, and until then
// an installed presenter shows it; without one the offer reads as closed at once.
class Module2xWinHandler {
public:
    using ResultCallback = std::function<void(int64_t amount)>;
    // Shows the offer for the amount over the parent and answers through the callback once.
    using Presenter = std::function<void(engine::Node* parent, int64_t amount, const ResultCallback& callback,
                                         int levelIndex)>;

    static void show2xWin(engine::Node* parent, int64_t amount, const ResultCallback& callback, int levelIndex);
    static void setPresenter(Presenter presenter);

private:
    static Presenter& presenter();
};
