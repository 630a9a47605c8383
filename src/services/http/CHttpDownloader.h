#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/base/RefPtr.h"
#include "services/http/IHttpDownloaderDelegate.h"
#include "services/http/IHttpTransfer.h"

// Fetches a URL into a file, with progress, and reports to its delegate on the main thread.
// A fresh download succeeds only with status 200; one that resumes after `resumeOffset`
// bytes asks for "Range: bytes=N-" and succeeds with 206. Only the body of the answer that
// counts is written: error pages never reach the file. The bytes go to the temporary name
// beside the target (temporaryPathFor), which is renamed to the target only once the transfer
// completed with every byte the server announced, so a file under the target's name is always
// whole, even after the process was killed mid-transfer. A resume continues the temporary
// file; a partial file that an older build left under the target's name is taken over as one.
// When a download fails, the bytes it added are taken back (a fresh temporary is removed, a
// resumed one cut back to its offset), so a failure never becomes the start of the next resume.
// A file that would grow past its limit (resumed bytes included) fails with "63", libcurl's
// file-size code, and is removed whole, resumed bytes too: it can never become whole.
class CHttpDownloader : public IHttpTransfer {
public:
    enum ECompleteState { COMPLETE_NONE = 0, COMPLETE_SUCCESS = 1, COMPLETE_FAILED = 2, COMPLETE_FILE_ERROR = 3 };

    // Seam for the file writes: answers the bytes actually written. Null restores fwrite.
    using FileWriter = size_t (*)(const char* data, size_t bytes, std::FILE* file);
    static void setFileWriter(FileWriter writer);

    // Where the bytes of a download to `path` wait until they are complete.
    static std::string temporaryPathFor(const std::string& path);

    static CHttpDownloader* create(CHttpRequest* request, const std::string& path, uint64_t resumeOffset,
                                   IHttpDownloaderDelegate* delegate, Priority priority, long long transferId);

    int getType() const override { return 1; }
    void setupCurlEasy(void* easy) override;
    void cleanupCurlEasy(void* easy, int result) override;
    void mainThreadUpdate() override;
    void mainThreadFinish() override;
    CHttpRequest* getRequest() const override { return m_request.get(); }
    void setRequest(CHttpRequest* request) override;
    IHttpTransferDelegate* getTransferDelegate() const override { return m_delegate; }

    // The largest whole file accepted, in bytes; set before the transfer is queued.
    void setMaxBytes(uint64_t bytes) { m_maxBytes = bytes; }
    uint64_t getMaxBytes() const { return m_maxBytes; }

    const std::string& getPath() const { return m_path; }
    uint64_t getResumeOffset() const { return m_resumeOffset; }
    IHttpDownloaderDelegate* getDelegate() const { return m_delegate; }
    float getProgress() const;
    void setProgress(float progress);  // raises the changed flag only for a new value
    std::string getError() const;
    ECompleteState getCompleteState() const;
    void setCompleteState(ECompleteState state);
    int getResponseCode() const;
    void setResponseCode(int code);
    void closeFile();

    // libcurl callbacks; `self` is the downloader.
    static size_t curlWriter(char* data, size_t size, size_t count, void* self);
    static int xferInfo(void* self, int64_t total, int64_t now, int64_t uploadTotal, int64_t uploadNow);

protected:
    CHttpDownloader(const std::string& path, uint64_t resumeOffset, IHttpDownloaderDelegate* delegate,
                    Priority priority, long long transferId);
    ~CHttpDownloader() override;

private:
    static constexpr size_t kErrorBufferSize = 256;  // libcurl's CURL_ERROR_SIZE
    static constexpr uint64_t kFlushThreshold = 4096;

    bool acceptsBody() const;   // worker: the current answer is the one to write
    void discardFailedBytes();  // worker: take back what this transfer added to the file
    bool moveIntoPlace(void* easy);  // worker: size checks, then the temporary becomes the target

    engine::RefPtr<CHttpRequest> m_request;
    IHttpDownloaderDelegate* const m_delegate;  // fixed at creation, so the worker reads it freely
    std::string m_path;
    std::string m_temporaryPath;
    std::FILE* m_file = nullptr;
    void* m_curlEasy = nullptr;
    uint64_t m_resumeOffset;
    uint64_t m_bytesSinceFlush = 0;
    uint64_t m_bytesWritten = 0;
    uint64_t m_bytesDiscarded = 0;  // of answers that are not the content asked for
    uint64_t m_maxBytes;
    bool m_overLimit = false;  // worker only
    bool m_fileOpened = false;
    bool m_partialUnderTarget = false;  // the resumed bytes came from the target's name and go back there on failure
    ECompleteState m_completeState = COMPLETE_NONE;
    float m_progress = 0.0f;
    std::atomic<bool> m_progressChanged{false};
    std::string m_error;
    int m_responseCode = 0;
    mutable std::mutex m_mutex;
    char m_curlMessage[kErrorBufferSize] = {};
};
