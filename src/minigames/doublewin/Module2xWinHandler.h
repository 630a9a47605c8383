#pragma once

#include <cstdint>
#include <functional>

#include "core/Singleton.h"

namespace engine {
class Node;
}

// The double-win offer's module, one for the app's life: after a winning spin the player may
// double or gamble the spin's win. The handler never touches the credits; it reports the change
// of the win (the extra gained, 0 when the offer is closed, minus the win for a lost gamble) to
// its caller. The module is created once and reads no configuration; an installed presenter
// shows the offer, and without one the offer reads as closed at once.
class Module2xWinHandler : public Singleton<Module2xWinHandler> {
public:
    using ResultCallback = std::function<void(int64_t amount)>;
    // Shows the offer for the amount over the parent and answers through the callback once.
    using Presenter = std::function<void(engine::Node* parent, int64_t amount, const ResultCallback& callback,
                                         int levelIndex)>;

    static void show2xWin(engine::Node* parent, int64_t amount, const ResultCallback& callback, int levelIndex);
    static void setPresenter(Presenter presenter);

    // Creates the module on the first call; later calls do nothing.
    static void initialize();
    static Module2xWinHandler* getInstance();  // null until initialize()

    Module2xWinHandler(const Module2xWinHandler&) = delete;
    Module2xWinHandler& operator=(const Module2xWinHandler&) = delete;

private:
    friend class Singleton<Module2xWinHandler>;
    Module2xWinHandler() = default;
    static Presenter& presenter();
};
