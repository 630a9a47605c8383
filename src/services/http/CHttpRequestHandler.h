#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/base/RefPtr.h"
#include "services/http/IHttpTransfer.h"

class CHttpResponse;
class IHttpRequestHandlerDelegate;
struct curl_slist;

// Runs a CHttpRequest into an in-memory CHttpResponse and reports to its delegate on the
// main thread. Any transfer that completed counts as a success, whatever the HTTP status;
// a libcurl failure (or a cancel, -1) is a failure whose error text is the code in decimal.
// An answer longer than its limit is such a failure ("63", libcurl's file-size code) whatever
// the server announced: the body is cut off and dropped, so an answer never outgrows the limit.
class CHttpRequestHandler : public IHttpTransfer {
public:
    enum ECompleteState { COMPLETE_NONE = 0, COMPLETE_SUCCESS = 1, COMPLETE_FAILED = 2 };

    static CHttpRequestHandler* handlerWithRequest(CHttpRequest* request, IHttpRequestHandlerDelegate* delegate,
                                                   Priority priority, long long transferId);

    int getType() const override { return 0; }
    void setupCurlEasy(void* easy) override;
    void cleanupCurlEasy(void* easy, int result) override;
    void mainThreadUpdate() override {}
    void mainThreadFinish() override;
    CHttpRequest* getRequest() const override { return m_request.get(); }
    void setRequest(CHttpRequest* request) override;
    IHttpTransferDelegate* getTransferDelegate() const override;

    virtual CHttpResponse* getResponse() const { return m_response.get(); }
    virtual void setResponse(CHttpResponse* response);

    std::string getError() const;
    IHttpRequestHandlerDelegate* getDelegate() const;
    void setDelegate(IHttpRequestHandlerDelegate* delegate);
    ECompleteState getCompleteState() const;
    void setCompleteState(ECompleteState state);

    // The longest body accepted, in bytes; set before the transfer is queued.
    void setMaxResponseBytes(uint64_t bytes) { m_maxResponseBytes = bytes; }
    uint64_t getMaxResponseBytes() const { return m_maxResponseBytes; }

    // libcurl write callback: appends to the response body of `self` (the handler) while the
    // body stays within the limit; past it answers 0, which ends the transfer.
    static size_t curlWriter(char* data, size_t size, size_t count, void* self);

protected:
    CHttpRequestHandler(IHttpRequestHandlerDelegate* delegate, Priority priority, long long transferId);
    ~CHttpRequestHandler() override;

private:
    static constexpr size_t kErrorBufferSize = 256;  // libcurl's CURL_ERROR_SIZE

    engine::RefPtr<CHttpRequest> m_request;
    engine::RefPtr<CHttpResponse> m_response;
    mutable std::mutex m_mutex;
    IHttpRequestHandlerDelegate* m_delegate;
    ECompleteState m_completeState = COMPLETE_NONE;
    curl_slist* m_headerList = nullptr;
    std::string m_error;
    uint64_t m_maxResponseBytes;
    bool m_overLimit = false;  // worker only, while the transfer runs
    // libcurl's own message, kept apart so that the error text stays the bare result code.
    char m_curlMessage[kErrorBufferSize] = {};
};
