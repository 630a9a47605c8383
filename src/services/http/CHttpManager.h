#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Singleton.h"
#include "engine/base/Ref.h"
#include "services/http/IHttpTransfer.h"

class CHttpRequest;
class CurlTransfer;
class IHttpDownloaderDelegate;
class IHttpRequestHandlerDelegate;

// The one owner of every HTTP transfer. Callers on the main thread queue a request handler
// or a file downloader and get a transfer id; one worker thread drives all started transfers
// through a libcurl multi handle, and an update on the main thread every 0.1 s hands progress
// and results back, so delegates are only ever called on the main thread, inside that update.
//
// Answers and downloaded files are capped by the common settings' "MaxResponseBytes" and
// "MaxDownloadBytes", read once at construction like the transfer limit: a transfer past its
// cap fails ("63") and keeps nothing.
//
// Pending transfers wait in a priority queue; at most getMaxConcurrentTransfers() normal
// transfers run at once, high-priority ones start whatever the count (one at a time, below,
// holds them too).
//
// The worker sleeps in libcurl's poll (socket activity, a short time-out, or a wake-up when a
// transfer is queued or cancelled) instead of spinning. destroyInstance() stops and joins it.
class CHttpManager : public engine::Ref, public Singleton<CHttpManager> {
public:
    static constexpr int kMaxCurlTransfers = 20;  // easy-handle slots kept for reuse
    static constexpr float kUpdateInterval = 0.1f;

    // Stops and joins the worker, drops every transfer without delivering it, frees libcurl.
    static void destroyInstance();

    long long startAsyncRequestHandlerFromRequest(CHttpRequest* request, IHttpRequestHandlerDelegate* delegate,
                                                  IHttpTransfer::Priority priority = IHttpTransfer::PRIORITY_NORMAL);
    // With `resume`, the size of the interrupted download's temporary file (or, without one, of a
    // file under `path`) becomes the start offset; without, both are removed.
    long long startAsyncDownload(CHttpRequest* request, const std::string& path, bool resume,
                                 IHttpDownloaderDelegate* delegate,
                                 IHttpTransfer::Priority priority = IHttpTransfer::PRIORITY_NORMAL);
    // Queues an already retained transfer (the manager takes over that reference).
    void addPendingRequest(IHttpTransfer* transfer);
    // A running transfer is stopped; a queued one is dropped. Either way its delegate hears of
    // a failure with the error "-1" in a coming update. False when no such transfer is pending.
    bool cancelTransfer(long long id);
    // Changes the priority of a queued transfer; false once it has started.
    bool setTransferPriority(long long id, IHttpTransfer::Priority priority);
    // Stops delivering results: the update stops, the queue is dropped, running transfers are
    // cancelled. Safe from a delegate callback.
    void end();
    void lockMutex();
    void unlockMutex();

    // Percent-encoding of every byte but ASCII letters, digits and "-._~"; "" when it fails.
    static std::string urlEscape(const std::string& text);
    // Unpacks a zip archive under writable path + destination. Every entry name is checked
    // before anything is written; the entries are written into a private staging folder and
    // moved into place only once every entry was read and written. A failure at any point
    // removes every file and folder the unpack created and puts back every file it replaced.
    // An empty or unreadable archive, or one over the engine's zip limits, is removed.
    // True only when every entry was unpacked.
    // The move into place is journalled: a process stopped during it leaves its staging folder,
    // and the next start (the manager's construction) finishes the move, or puts everything back
    // where it cannot be finished, then removes every staging folder it finds.
    static bool unzipFile(const std::string& zipPath, const std::string& destination);
    static void recoverInterruptedUnpacks();

    // With one at a time, a transfer starts only once the one before it ended, whatever its
    // priority (the queue still picks the next), so a server sees the requests in the order they
    // were started and one kept-alive connection carries them all. Process-wide, for the headless
    // host, whose loopback server keeps state across requests; off by default.
    static void setOneTransferAtATime(bool oneAtATime);
    static bool isOneTransferAtATime();

    int getMaxConcurrentTransfers() const { return m_maxConcurrentTransfers; }
    uint64_t getMaxResponseBytes() const { return m_maxResponseBytes; }
    uint64_t getMaxDownloadBytes() const { return m_maxDownloadBytes; }
    // Diagnostics (main thread).
    size_t getSlotCount();
    size_t getPendingCount();
    int getRunningTransferCount();
    // Blocks the calling thread (never the worker, never from a delegate) until no transfer is
    // queued or running, or until `timeout` has passed; true when idle. The worker signals when
    // it finds the manager idle, so the caller wakes as the last transfer ends instead of polling.
    bool waitUntilIdle(std::chrono::steady_clock::duration timeout);
    uint64_t getWorkerPassCount() const { return m_workerPasses.load(); }
    // Every transfer queued so far in the process, from any thread and by any instance: a caller
    // that read it before finding the manager idle knows, while it stays the same, that the manager
    // still is, without taking the manager's mutex.
    static uint64_t getQueuedTransferCount();

private:
    friend class Singleton<CHttpManager>;
    CHttpManager();
    ~CHttpManager() override;

    void update(float dt);
    void curlLoop();
    void enqueueTransfers();
    void enqueueTransfer(IHttpTransfer* transfer);
    void processTransferResults();
    bool canStartPending() const;
    void wakeWorker();
    void stopWorker();
    void dropEverything();

    bool isIdleLocked() const { return m_runningTransfers == 0 && m_pendingTransfers.empty(); }
    void signalIdleChange() { m_idleChanged.notify_all(); }

    std::mutex m_managerMutex;
    std::condition_variable m_idleChanged;  // with m_managerMutex: idle now, or the queue was changed by the caller
    long long m_nextTransferId = 0;
    int m_maxConcurrentTransfers = 0;
    int m_runningTransfers = 0;
    uint64_t m_maxResponseBytes = 0;
    uint64_t m_maxDownloadBytes = 0;
    void* m_curlMulti = nullptr;
    bool m_inUpdate = false;  // main thread only
    bool m_ended = false;
    std::vector<IHttpTransfer*> m_pendingTransfers;    // a heap in IHttpTransferOrder
    std::vector<IHttpTransfer*> m_cancelledTransfers;  // dropped from the queue, delivered as failed
    std::vector<std::unique_ptr<CurlTransfer>> m_curlTransfers;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<uint64_t> m_workerPasses{0};
    std::thread m_worker;
};
