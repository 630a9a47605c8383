/*
 * Carries one transfer at a time over an easy handle that is created once and reused. The worker's
 * enqueue and finish take that handle into and out of the multi handle, requestCancel only marks
 * the slot so that a later finish ends it, and requestComplete empties it for the next transfer.
 * The lock covers single accesses, not whole methods, so the transfer's own code runs without it.
 */
#include "services/http/CurlTransfer.h"

#include <curl/curl.h>

#include "services/http/IHttpTransfer.h"

CurlTransfer::CurlTransfer() : m_curlEasy(curl_easy_init()) {}

CurlTransfer::~CurlTransfer() {
    if (m_curlEasy != nullptr) {
        curl_easy_cleanup(static_cast<CURL*>(m_curlEasy));
    }
}

CurlTransfer::State CurlTransfer::getState() const { return m_state.load(std::memory_order_acquire); }

void CurlTransfer::setState(State state) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = state;
}

IHttpTransfer* CurlTransfer::getTransfer() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_transfer;
}

void CurlTransfer::setTransfer(IHttpTransfer* transfer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transfer = transfer;
}

void* CurlTransfer::getCurlEasy() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_curlEasy;
}

bool CurlTransfer::enqueue(IHttpTransfer* transfer, void* multi) {
    setTransfer(transfer);
    CURL* easy = static_cast<CURL*>(getCurlEasy());
    if (easy != nullptr) {
        curl_easy_reset(easy);
    }
    // Called even with a null handle, so that the transfer can note its failure before the slot is
    // finished.
    transfer->setupCurlEasy(easy);
    if (easy == nullptr) {
        // The transfer has recorded its own failure ("handle == NULL").
        setState(STATE_FINISHED);
        return false;
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi), easy) != CURLM_OK) {
        transfer->cleanupCurlEasy(easy, CURLE_FAILED_INIT);
        curl_easy_reset(easy);
        setState(STATE_FINISHED);
        return false;
    }
    setState(STATE_RUNNING);
    return true;
}

bool CurlTransfer::finish(int result, void* multi) {
    const State state = getState();
    if (state != STATE_RUNNING && state != STATE_CANCEL_REQUESTED) {
        return false;
    }
    CURL* easy = static_cast<CURL*>(getCurlEasy());
    // The transfer's clean-up comes first, while the handle still has the options that the reset
    // below wipes.
    if (IHttpTransfer* transfer = getTransfer()) {
        transfer->cleanupCurlEasy(easy, result);
    }
    if (easy != nullptr) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi), easy);
        // Nothing may keep pointing into the transfer, which the update may destroy.
        curl_easy_reset(easy);
    }
    setState(STATE_FINISHED);
    return true;
}

bool CurlTransfer::requestCancel() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != STATE_RUNNING) {
        return false;
    }
    // Assigned directly: setState would lock the same non-recursive mutex again.
    m_state = STATE_CANCEL_REQUESTED;
    return true;
}

void CurlTransfer::requestComplete(bool retire) {
    IHttpTransfer* transfer = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        transfer = m_transfer;
        m_transfer = nullptr;
        m_state = retire ? STATE_RETIRED : STATE_IDLE;
    }
    // Released outside the lock, as dropping the last reference runs the transfer's destructor.
    if (transfer != nullptr) {
        transfer->release();
    }
}
