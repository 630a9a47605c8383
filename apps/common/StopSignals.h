#pragma once

#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

namespace apps {

// SIGINT and SIGTERM, taken off every thread and handed to one watcher thread, so that what a
// stopped run must still do (remove its temporary folder, end its trace) runs as ordinary code
// rather than inside a signal handler. Make it before any other thread starts: threads inherit
// the blocked signals from the thread that starts them.
class StopSignals {
public:
    // `onStop` runs on the watcher thread with the first signal's number; a second signal ends
    // the process at once (exit status 128 plus its number), for a run that no longer listens.
    explicit StopSignals(std::function<void(int signal)> onStop);
    // Stops watching and unblocks the two signals again.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    sigset_t m_signals;
    sigset_t m_previous;
    std::atomic<bool> m_closing{false};
    std::function<void(int)> m_onStop;
    std::thread m_watcher;
};

}  // namespace apps
