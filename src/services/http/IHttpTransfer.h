#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

class CHttpRequest;
class IHttpTransferDelegate;

// What the transfer manager needs of a transfer object: set-up and clean-up of a libcurl
// easy handle on the worker thread, progress and completion on the main thread.
// The easy handle is passed untyped so that callers never need libcurl's headers.
class IHttpTransfer : public engine::Ref {
public:
    enum Priority : int32_t { PRIORITY_NORMAL = 0, PRIORITY_HIGH = 1 };

    virtual int getType() const = 0;  // 0 request handler, 1 file downloader
    // Worker thread: configure the freshly reset easy handle for this transfer.
    virtual void setupCurlEasy(void* easy) = 0;
    // Worker thread (main thread once the worker has stopped, or for a transfer that never
    // started): the transfer ended with this libcurl result (0 completed, -1 cancelled).
    // `easy` may be null when the transfer never reached a handle.
    virtual void cleanupCurlEasy(void* easy, int result) = 0;
    virtual void mainThreadUpdate() = 0;  // every update while running (progress)
    virtual void mainThreadFinish() = 0;  // once, after the end; calls the delegate
    virtual CHttpRequest* getRequest() const = 0;
    virtual void setRequest(CHttpRequest* request) = 0;
    // The delegate to tell when the manager goes with this transfer undelivered; may be null.
    virtual IHttpTransferDelegate* getTransferDelegate() const = 0;

    // Read and written under the manager's mutex once the transfer is queued.
    Priority getPriority() const { return m_priority; }
    void setPriority(Priority priority) { m_priority = priority; }
    long long getTransferId() const { return m_transferId; }

protected:
    IHttpTransfer(Priority priority, long long transferId) : m_priority(priority), m_transferId(transferId) {}
    ~IHttpTransfer() override = default;

    Priority m_priority;
    long long m_transferId;
};
