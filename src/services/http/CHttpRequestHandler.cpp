/*
 * Carries one request through libcurl and collects the answer in memory. setupCurlEasy configures
 * the easy handle, curlWriter gathers the body as it arrives, cleanupCurlEasy turns the result
 * code into a complete state, and mainThreadFinish reports that state to the delegate. The
 * delegate, error text and complete state are shared between threads and guarded by the mutex; the
 * response is filled without it, so it must be complete before the state says success.
 */
#include "services/http/CHttpRequestHandler.h"

#include <curl/curl.h>

#include <new>

#include "commonui/GameCommonSettings.h"
#include "engine/base/Log.h"
#include "services/http/CHttpRequest.h"
#include "services/http/CHttpResponse.h"
#include "services/http/CurlOptions.h"
#include "services/http/HttpLogTag.h"
#include "services/http/IHttpRequestHandlerDelegate.h"

// libcurl may write up to CURL_ERROR_SIZE bytes into the message buffer, whose size is spelled out
// in the header because curl.h is not included there.
static_assert(CURL_ERROR_SIZE == 256, "the error buffers are sized for libcurl's messages");

CHttpRequestHandler* CHttpRequestHandler::handlerWithRequest(CHttpRequest* request,
                                                             IHttpRequestHandlerDelegate* delegate, Priority priority,
                                                             long long transferId) {
    auto* handler = new (std::nothrow) CHttpRequestHandler(delegate, priority, transferId);
    if (handler == nullptr) {
        return nullptr;
    }
    handler->setRequest(request);
    handler->setResponse(CHttpResponse::response());
    handler->autorelease();
    return handler;
}

// The default limit holds until setMaxResponseBytes replaces it.
CHttpRequestHandler::CHttpRequestHandler(IHttpRequestHandlerDelegate* delegate, Priority priority,
                                         long long transferId)
    : IHttpTransfer(priority, transferId),
      m_delegate(delegate),
      m_maxResponseBytes(static_cast<uint64_t>(GameCommonSettings::kDefaultMaxResponseBytes)) {
    m_error.reserve(kErrorBufferSize);
}

CHttpRequestHandler::~CHttpRequestHandler() {
    // Still set only when a setup was not followed by cleanupCurlEasy, which frees the list and
    // nulls the pointer.
    if (m_headerList != nullptr) {
        curl_slist_free_all(m_headerList);
    }
}

void CHttpRequestHandler::setRequest(CHttpRequest* request) { m_request = request; }

void CHttpRequestHandler::setResponse(CHttpResponse* response) { m_response = response; }

std::string CHttpRequestHandler::getError() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

IHttpRequestHandlerDelegate* CHttpRequestHandler::getDelegate() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_delegate;
}

IHttpTransferDelegate* CHttpRequestHandler::getTransferDelegate() const { return getDelegate(); }

void CHttpRequestHandler::setDelegate(IHttpRequestHandlerDelegate* delegate) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delegate = delegate;
}

CHttpRequestHandler::ECompleteState CHttpRequestHandler::getCompleteState() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_completeState;
}

void CHttpRequestHandler::setCompleteState(ECompleteState state) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_completeState = state;
}

size_t CHttpRequestHandler::curlWriter(char* data, size_t size, size_t count, void* userData) {
    auto* self = static_cast<CHttpRequestHandler*>(userData);
    const size_t bytes = size * count;
    // With nowhere to store the data it is discarded but reported as consumed, because any other
    // count would make libcurl abort the transfer.
    if (self == nullptr || self->m_response == nullptr) {
        return bytes;
    }
    std::string* body = self->m_response->getOutputData();
    // The first test keeps the subtraction in the second from wrapping below zero. With a limit of
    // 100 and 90 bytes held, 10 more pass (90 > 90 is false) and 11 are refused (90 > 89).
    if (bytes > self->m_maxResponseBytes || body->size() > self->m_maxResponseBytes - bytes) {
        // Whatever the server said of its length, nothing past the limit is kept in memory.
        self->m_overLimit = true;
        body->clear();
        body->shrink_to_fit();
        return 0;
    }
    body->append(data, bytes);
    return bytes;
}

void CHttpRequestHandler::setupCurlEasy(void* handle) {
    // Clears the outcome of an earlier run; mainThreadFinish calls no one while the state is
    // COMPLETE_NONE.
    setCompleteState(COMPLETE_NONE);
    CURL* easy = static_cast<CURL*>(handle);
    if (easy == nullptr || m_request == nullptr || m_response == nullptr) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_error = "handle == NULL";
        m_completeState = COMPLETE_FAILED;
        return;
    }

    std::string url = m_request->getUrl();
    std::string args;
    m_request->getStringRepresentationArgument(args);
    // The '?' is added only when there are parameters, so a plain URL is sent unchanged.
    if (!args.empty()) {
        url += "?";
        url += args;
    }

    const CHttpRequest::EHttpRequestType type = m_request->getRequestType();
    const std::string& body = m_request->getPostData();
    // A body set on a GET request is ignored, since POSTFIELDS would switch libcurl to POST.
    if (type != CHttpRequest::TYPE_GET && !body.empty()) {
        // The retained request keeps the body alive for the whole transfer, so no copy is made.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        // An explicit size lets the body contain zero bytes; without it libcurl would measure the
        // body with strlen.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    // CUSTOMREQUEST replaces just the method word, so a PUT or DELETE with a body still sends it
    // through the POSTFIELDS set above. GET is libcurl's default and needs no override.
    switch (type) {
        case CHttpRequest::TYPE_POST:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "POST");
            break;
        case CHttpRequest::TYPE_PUT:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case CHttpRequest::TYPE_DELETE:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case CHttpRequest::TYPE_GET:
            break;
    }
    for (const std::string& line : m_request->getHeaders()) {
        m_headerList = curl_slist_append(m_headerList, line.c_str());
    }
    if (body.empty() && (type == CHttpRequest::TYPE_POST || type == CHttpRequest::TYPE_PUT)) {
        // Without a length a server may wait for a body that never comes (or refuse with 411).
        m_headerList = curl_slist_append(m_headerList, "Content-Length: 0");
    }
    // libcurl keeps the pointer and does not copy the list, so the list has to live until
    // cleanupCurlEasy.
    if (m_headerList != nullptr) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_headerList);
    }
    // Applied before the options below, so where both set the same option, the value given here
    // for this request wins.
    http_detail::applyCommonCurlOptions(easy, url, m_request->getLowSpeedTimeout());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_request->getConnectTimeout()));
    // libcurl does not fill the buffer for every error, so it is emptied first to keep an old
    // message out of the log. It is a member because libcurl writes to it during the transfer.
    m_curlMessage[0] = '\0';
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_curlMessage);
    // libcurl copies this string, so the local url may go out of scope when setup returns.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HEADER, 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CHttpRequestHandler::curlWriter);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // An announced length over the limit ends the transfer before any of the body is read.
    m_overLimit = false;
    // This covers only lengths known in advance; an answer that announces none is stopped by the
    // count in curlWriter.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, http_detail::curlSizeLimit(m_maxResponseBytes));
}

void CHttpRequestHandler::cleanupCurlEasy(void* handle, int result) {
    CURL* easy = static_cast<CURL*>(handle);
    if (m_headerList != nullptr) {
        curl_slist_free_all(m_headerList);
        m_headerList = nullptr;
    }
    // The limit can be hit in two ways. An announced length makes libcurl return the file-size
    // code itself, while a refusal by curlWriter surfaces as a write error (23). The flag maps the
    // second onto the first, so both give the error text "63".
    if (m_overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        result = CURLE_FILESIZE_EXCEEDED;
        if (m_response != nullptr) {
            m_response->getOutputData()->clear();
        }
        engine::log(engine::LogLevel::Warn, kHttpLogTag, "request to %s failed: the answer is over the limit of %llu bytes",
                    m_request != nullptr ? m_request->getUrl().c_str() : "",
                    static_cast<unsigned long long>(m_maxResponseBytes));
    } else if (result != 0) {
        // A cancel comes from the caller with -1, which is no libcurl code, so there is no libcurl
        // message to print for it.
        engine::log(engine::LogLevel::Warn, kHttpLogTag, "request to %s failed: %d %s",
                    m_request != nullptr ? m_request->getUrl().c_str() : "", result,
                    result == -1 ? "(cancelled)" : m_curlMessage);
    }
    // Error text and state change under one lock, so a reader that sees COMPLETE_FAILED also finds
    // the matching code.
    if (result != 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_error = std::to_string(result);
        m_completeState = COMPLETE_FAILED;
        return;
    }
    // The code stays 0 when there is no handle to ask or no response code was received. A status
    // such as 404 ends up here too and is left for the delegate to judge.
    long code = 0;
    if (easy != nullptr) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        // The string belongs to the easy handle and must not be freed here; it is null when the
        // server sent no Content-Type.
        char* contentType = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr &&
            m_response != nullptr) {
            m_response->setContentType(contentType);
        }
    }
    if (m_response != nullptr) {
        m_response->setResponseCode(static_cast<int>(code));
    }
    // Set last: taking the mutex here publishes the response fields written above to the thread
    // that reads the state.
    setCompleteState(COMPLETE_SUCCESS);
}

void CHttpRequestHandler::mainThreadFinish() {
    IHttpRequestHandlerDelegate* delegate = nullptr;
    ECompleteState state = COMPLETE_NONE;
    {
        // The lock covers only the copying. Delegates are called without it because they may call
        // getError or getCompleteState, which take the same non-recursive mutex and would
        // deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        delegate = m_delegate;
        state = m_completeState;
    }
    // A delegate cleared through setDelegate(nullptr) before this point means the result is
    // dropped silently.
    if (delegate == nullptr) {
        return;
    }
    if (state == COMPLETE_SUCCESS) {
        delegate->onFinishReceiveResponse(this);
    } else if (state == COMPLETE_FAILED) {
        delegate->onFailResponse(this);
    }
}
