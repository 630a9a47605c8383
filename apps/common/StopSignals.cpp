#include "StopSignals.h"

#include <pthread.h>
#include <unistd.h>

#include <utility>

namespace apps {

StopSignals::StopSignals(std::function<void(int signal)> onStop) : m_onStop(std::move(onStop)) {
    sigemptyset(&m_signals);
    sigaddset(&m_signals, SIGINT);
    sigaddset(&m_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &m_signals, &m_previous);
    m_watcher = std::thread([this] {
        bool stopping = false;
        for (int signal = 0; sigwait(&m_signals, &signal) == 0 && !m_closing.load();) {
            if (stopping) _exit(128 + signal);
            stopping = true;
            m_onStop(signal);
        }
    });
}

StopSignals::~StopSignals() {
    // Wakes the watcher with one of its own signals; it sees that it is closing and returns.
    m_closing = true;
    pthread_kill(m_watcher.native_handle(), SIGTERM);
    m_watcher.join();
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

}  // namespace apps
