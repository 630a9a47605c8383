#include "minigames/doublewin/Module2xWinHandler.h"

Module2xWinHandler* Module2xWinHandler::s_instance = nullptr;

void Module2xWinHandler::initialize() {
    if (s_instance == nullptr) {
        s_instance = new Module2xWinHandler();
    }
}

Module2xWinHandler* Module2xWinHandler::getInstance() { return s_instance; }

void Module2xWinHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
