#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

// One HTTP request: URL, method, query parameters, body, header lines, a tag and time-outs.
// Built on the main thread; the transfer that carries it retains it, which keeps the body
// alive for libcurl while the transfer runs.
class CHttpRequest : public engine::Ref {
public:
    enum EHttpRequestType { TYPE_GET = 0, TYPE_POST = 1, TYPE_PUT = 2, TYPE_DELETE = 3 };
    using CHttpRequestParams = std::map<std::string, std::string>;

    // A transfer that receives less than one byte per second for this long is ended
    // (libcurl "operation timed out"), so a server that stops answering cannot hold it forever.
    static constexpr int kDefaultLowSpeedTimeout = 30;

    CHttpRequest(const std::string& url, EHttpRequestType type, int connectTimeout, void* userData);
    // The parameters are taken as they are, without escaping.
    CHttpRequest(const std::string& url, const CHttpRequestParams& params, EHttpRequestType type, int connectTimeout,
                 void* userData);

    static CHttpRequest* requestByURL(const std::string& url, EHttpRequestType type, int connectTimeout,
                                      void* userData);
    static CHttpRequest* requestByURL(const std::string& url, const CHttpRequestParams& params, EHttpRequestType type,
                                      int connectTimeout, void* userData);

    // Same URL, parameters, type, time-outs and user data; tag, body and headers start empty.
    CHttpRequest* copy() const;

    // Escapes both; a key already present keeps its first value.
    void addParam(const std::string& key, const std::string& value);
    void addParams(const CHttpRequestParams& params);
    // Appends "k1=v1&k2=v2" in key order (nothing for no parameters); no escaping here.
    void getStringRepresentationArgument(std::string& out) const;

    virtual std::string getTag() const { return m_tag; }
    virtual void setTag(std::string tag) { m_tag = std::move(tag); }

    const std::string& getUrl() const { return m_url; }
    EHttpRequestType getRequestType() const { return m_requestType; }
    const CHttpRequestParams& getParams() const { return m_params; }
    const std::string& getPostData() const { return m_postData; }
    void setPostData(std::string body) { m_postData = std::move(body); }
    int getConnectTimeout() const { return m_connectTimeout; }
    int getLowSpeedTimeout() const { return m_lowSpeedTimeout; }
    void setLowSpeedTimeout(int seconds) { m_lowSpeedTimeout = seconds; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* userData) { m_userData = userData; }
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }

protected:
    ~CHttpRequest() override;

    std::string m_tag;
    std::string m_url;
    EHttpRequestType m_requestType;
    CHttpRequestParams m_params;
    std::string m_postData;
    int m_connectTimeout;
    void* m_userData;
    std::vector<std::string> m_headers;
    int m_lowSpeedTimeout = kDefaultLowSpeedTimeout;
};
