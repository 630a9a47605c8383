#pragma once

#include <atomic>
#include <mutex>

class IHttpTransfer;

// One reusable slot around one libcurl easy handle. The manager's worker moves it from idle
// to running and to finished; the main-thread update delivers the result and frees it again.
// Every access of the transfer and every change of the state takes the slot's mutex for that one
// access; the state is read without it (the main thread's update looks at every slot, most idle,
// every tenth of a second).
class CurlTransfer {
public:
    enum State { STATE_IDLE = 0, STATE_RUNNING = 1, STATE_FINISHED = 2, STATE_CANCEL_REQUESTED = 3, STATE_RETIRED = 4 };

    CurlTransfer();  // creates the easy handle
    ~CurlTransfer();  // cleans it up
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    State getState() const;
    void setState(State state);
    IHttpTransfer* getTransfer() const;
    void setTransfer(IHttpTransfer* transfer);
    void* getCurlEasy() const;

    // Worker: take the transfer, reset the handle, let the transfer set it up, add it to the
    // multi handle and mark the slot running. When there is no handle, or the multi handle
    // refuses it, the transfer ends at once (failed) and the answer is false: it never ran.
    bool enqueue(IHttpTransfer* transfer, void* multi);
    // Worker: only for a running or cancel-requested slot: the transfer's clean-up with this
    // result, the handle leaves the multi handle, the slot is finished. True when it acted,
    // so the caller counts each started transfer out exactly once.
    bool finish(int result, void* multi);
    // Main thread: a running slot becomes cancel-requested; true when it did.
    bool requestCancel();
    // Main thread, after delivery: drop the manager's reference, free or retire the slot.
    void requestComplete(bool retire);

private:
    mutable std::mutex m_mutex;
    IHttpTransfer* m_transfer = nullptr;
    void* m_curlEasy = nullptr;
    std::atomic<State> m_state{STATE_IDLE};
};
