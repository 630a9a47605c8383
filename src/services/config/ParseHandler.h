#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "services/http/CHttpRequest.h"
#include "services/http/IHttpRequestHandlerDelegate.h"
#include "services/http/IHttpTransfer.h"

class CHttpRequestHandler;
class iParseHandler;

// The client through which feature modules fetch their remote configuration tables, from the
// Parse backend's REST API or, when the common settings say so, as property-list files from
// the configuration file server. Answers arrive on the main thread at the module's
// iParseHandler: the table as a variant value, or a short JSON error text. No cache, no retry:
// each module decides what to use instead.
//
// Delegates of in-flight requests point at this object: destroy the transfer manager first.
class ParseHandler : public IHttpRequestHandlerDelegate, public Singleton<ParseHandler> {
public:
    static constexpr const char* kFileServerTag = "useFileServer";
    // The list of rows of every table document the server answers with.
    static constexpr const char* kResultsKey = "results";
    static constexpr int kConnectTimeout = 300;

    // Answers still due to the handler are dropped; called as every handler is destroyed.
    static void forgetHandler(const iParseHandler* handler);

    // Stores the base URL and the three header lines sent with every backend request; a second
    // call replaces them. While the base URL is not http(s) every backend request is answered at
    // once, inside the call, with the failure "0".
    static void initialize(const std::string& applicationId, const std::string& restApiKey, const std::string& baseUrl);

    // A whole table: from the file server (<path><APP_VERSION>/Configs/<className>.plist) when it
    // is in use, else GET <base>classes/<className>?limit=<limit>.
    static void getParseClassData(const std::string& className, iParseHandler* handler, int limit);

    // Backend requests; the trailing integers are accepted and not used.
    static void performGetRequest(const std::string& path, const CHttpRequest::CHttpRequestParams& params,
                                  const std::string& name, iParseHandler* handler,
                                  IHttpTransfer::Priority priority = IHttpTransfer::PRIORITY_NORMAL, int = 0, int = 0);
    static void performDeleteRequest(const std::string& path, const CHttpRequest::CHttpRequestParams& params,
                                     const std::string& name, iParseHandler* handler,
                                     IHttpTransfer::Priority priority = IHttpTransfer::PRIORITY_NORMAL, int = 0,
                                     int = 0);
    static void performPostRequest(const std::string& path, const CHttpRequest::CHttpRequestParams& params,
                                   const std::string& body, const std::string& name, iParseHandler* handler,
                                   IHttpTransfer::Priority priority = IHttpTransfer::PRIORITY_NORMAL, int = 0, int = 0);
    static void performPutRequest(const std::string& path, const CHttpRequest::CHttpRequestParams& params,
                                  const std::string& body, const std::string& name, iParseHandler* handler,
                                  IHttpTransfer::Priority priority = IHttpTransfer::PRIORITY_NORMAL, int = 0, int = 0);

    void performRequest(CHttpRequest::EHttpRequestType type, const std::string& path,
                        const CHttpRequest::CHttpRequestParams& params, const std::string& body,
                        const std::string& name, iParseHandler* handler, int, int, IHttpTransfer::Priority priority,
                        bool useFileServer);

    void onFinishReceiveResponse(CHttpRequestHandler* handler) override;
    void onFailResponse(CHttpRequestHandler* handler) override;

    void requestCompleted(CHttpRequestHandler* handler);
    void ownServerRequestCompleted(CHttpRequestHandler* handler);
    void sendAnalyticsEvents(const std::string& message);

    const std::vector<std::string>& getHeaders() const { return m_headers; }
    const std::string& getBaseUrl() const { return m_baseUrl; }
    bool isInitialized() const { return m_isInitialized; }

private:
    friend class Singleton<ParseHandler>;
    struct RequestRecord {
        std::string name;
        iParseHandler* handler = nullptr;
    };

    ParseHandler() = default;
    ~ParseHandler() override = default;

    static void requireInitialized();
    static void performBackendRequest(CHttpRequest::EHttpRequestType type, const char* context,
                                      const std::string& path, const CHttpRequest::CHttpRequestParams& params,
                                      const std::string& body, const std::string& name, iParseHandler* handler,
                                      IHttpTransfer::Priority priority);
    // Takes the request's record out of the table; null when it is not one of ours.
    std::unique_ptr<RequestRecord> takeRecord(CHttpRequestHandler* handler);
    static std::string errorText(const std::string& reason, const std::string& name);

    std::vector<std::string> m_headers;
    std::string m_baseUrl;
    bool m_isInitialized = false;
    std::unordered_map<RequestRecord*, std::unique_ptr<RequestRecord>> m_records;
};
