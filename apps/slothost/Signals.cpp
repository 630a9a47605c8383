#include "Signals.h"

#include <csignal>

namespace slothost {

namespace {

volatile std::sig_atomic_t g_signal = 0;

// Async-signal-safe: one store to a sig_atomic_t.
void onStopSignal(int number) { g_signal = number; }

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

const char* stopSignal() {
    switch (g_signal) {
        case 0:
            return nullptr;
        case SIGINT:
            return "SIGINT";
        default:
            return "SIGTERM";
    }
}

}  // namespace slothost
