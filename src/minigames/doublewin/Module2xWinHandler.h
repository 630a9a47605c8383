#pragma once

// The double-win offer's module, one for the app's life. So far only its start-up: the module is
// created once; its configuration and remote table come with the double-win offer.
class Module2xWinHandler {
public:
    // Creates the module on the first call; later calls do nothing.
    static void initialize();
    static Module2xWinHandler* getInstance();  // null until initialize()
    static void destroyInstance();

    Module2xWinHandler(const Module2xWinHandler&) = delete;
    Module2xWinHandler& operator=(const Module2xWinHandler&) = delete;

private:
    Module2xWinHandler() = default;
    static Module2xWinHandler* s_instance;
};
