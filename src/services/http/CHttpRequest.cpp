/*
 * Builds request objects and turns their parameters into query text. Parameters reach the map by
 * two routes: addParam escapes key and value first, while the constructor and requestByURL store
 * theirs untouched. Whatever is in the map is written out verbatim later, so escaping has to
 * happen on the way in, exactly once.
 */
#include "services/http/CHttpRequest.h"

#include <new>
#include <typeinfo>

#include "engine/base/Log.h"
#include "services/http/CHttpManager.h"

CHttpRequest::CHttpRequest(const std::string& url, EHttpRequestType type, int connectTimeout, void* userData)
    : m_url(url), m_requestType(type), m_connectTimeout(connectTimeout), m_userData(userData) {}

CHttpRequest::CHttpRequest(const std::string& url, const CHttpRequestParams& params, EHttpRequestType type,
                           int connectTimeout, void* userData)
    : m_url(url), m_requestType(type), m_params(params), m_connectTimeout(connectTimeout), m_userData(userData) {}

CHttpRequest::~CHttpRequest() {
    // Inside this destructor the dynamic type is already CHttpRequest, so the logged name is this
    // class even when a derived object is being destroyed.
    engine::log(engine::LogLevel::Debug, "GAME", "GAME: destructor: %s", typeid(*this).name());
}

CHttpRequest* CHttpRequest::requestByURL(const std::string& url, EHttpRequestType type, int connectTimeout,
                                         void* userData) {
    // Null comes back when the object cannot be allocated, so callers have to check the result.
    auto* request = new (std::nothrow) CHttpRequest(url, type, connectTimeout, userData);
    if (request != nullptr) {
        request->autorelease();
    }
    return request;
}

CHttpRequest* CHttpRequest::requestByURL(const std::string& url, const CHttpRequestParams& params,
                                         EHttpRequestType type, int connectTimeout, void* userData) {
    auto* request = new (std::nothrow) CHttpRequest(url, params, type, connectTimeout, userData);
    if (request != nullptr) {
        request->autorelease();
    }
    return request;
}

CHttpRequest* CHttpRequest::copy() const {
    // The stored parameters are already in their final form; passing them through addParam instead
    // would turn "%20" into "%2520".
    CHttpRequest* request = requestByURL(m_url, m_params, m_requestType, m_connectTimeout, m_userData);
    if (request != nullptr) {
        // The constructor takes no low-speed time-out, so it is carried over separately.
        request->m_lowSpeedTimeout = m_lowSpeedTimeout;
    }
    return request;
}

void CHttpRequest::addParam(const std::string& key, const std::string& value) {
    // Duplicates are judged on the escaped key, and emplace leaves an existing entry alone.
    m_params.emplace(CHttpManager::urlEscape(key), CHttpManager::urlEscape(value));
}

void CHttpRequest::addParams(const CHttpRequestParams& params) {
    for (const auto& [key, value] : params) {
        addParam(key, value);
    }
}

void CHttpRequest::getStringRepresentationArgument(std::string& out) const {
    bool first = true;
    for (const auto& [key, value] : m_params) {
        // The separator goes before every pair but the first, so {b: 2, a: 1} gives "a=1&b=2" with
        // no trailing '&'.
        if (!first) {
            out += '&';
        }
        first = false;
        out += key;
        out += '=';
        out += value;
    }
}
