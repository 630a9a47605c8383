#include "minigames/doublewin/Module2xWinHandler.h"

#include <utility>

void Module2xWinHandler::initialize() {
    createInstance();
}

Module2xWinHandler* Module2xWinHandler::getInstance() { return existingInstance(); }

void Module2xWinHandler::show2xWin(engine::Node* parent, int64_t amount, const ResultCallback& callback,
                                   int levelIndex) {
    const Presenter shown = presenter();
    if (shown) {
        shown(parent, amount, callback, levelIndex);
    } else if (callback) {
        callback(0);
    }
}

void Module2xWinHandler::setPresenter(Presenter presenter) { Module2xWinHandler::presenter() = std::move(presenter); }

Module2xWinHandler::Presenter& Module2xWinHandler::presenter() {
    static Presenter installed;
    return installed;
}
