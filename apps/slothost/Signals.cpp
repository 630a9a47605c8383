/*
 * Passes the number of the caught signal from the watcher's callback to the host's polling through
 * one atomic, where 0 means none arrived.
 */
#include "Signals.h"

#include <atomic>
#include <csignal>

namespace slothost {

namespace {

std::atomic<int> g_signal{0};

}  // namespace

apps::StopSignals watchStopSignals() {
    return apps::StopSignals([](int number) { g_signal = number; });
}

const char* stopSignal() {
    switch (g_signal.load()) {
        case 0:
            return nullptr;
        case SIGINT:
            return "SIGINT";
        default:
            return "SIGTERM";
    }
}

}  // namespace slothost
