#include "services/config/ParseHandler.h"

#include <cstdio>

#include "commonui/CommonModule.h"
#include "core/ConfigurationKeys.h"
#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/services/Plist.h"
#include "engine/services/Value.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/ContextLogManager.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseModuleUtils.h"
#include "services/config/iParseHandler.h"
#include "services/http/CHttpManager.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CHttpResponse.h"

namespace {

constexpr const char* kTag = "ParseHandler";

bool isHttpUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

template <class... A>
std::string format(const char* pattern, A... args) {
    const int size = std::snprintf(nullptr, 0, pattern, args...);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, args...);
    return text;
}

// A failed transfer names its libcurl code; a completed one names what the server answered.
std::string fileServerFailure(const CHttpRequestHandler& handler) {
    if (!handler.getError().empty()) {
        return handler.getError();
    }
    const CHttpResponse* response = handler.getResponse();
    const std::string status = "HTTP status " + std::to_string(response->getResponseCode());
    return response->isSuccess() ? "empty answer, " + status : status;
}

}  // namespace

void ParseHandler::forgetHandler(const iParseHandler* handler) {
    if (existingInstance() == nullptr) {
        return;
    }
    for (auto& [key, record] : existingInstance()->m_records) {
        if (record->handler == handler) {
            record->handler = nullptr;
        }
    }
}

iParseHandler::~iParseHandler() { ParseHandler::forgetHandler(this); }

void ParseHandler::initialize(const std::string& applicationId, const std::string& restApiKey,
                              const std::string& baseUrl) {
    ParseHandler* instance = getInstance();
    instance->m_baseUrl = baseUrl;
    // Replaced, not appended: a second call must not send each header twice.
    instance->m_headers = {"Content-Type:application/json; charset=utf-8", "X-Parse-Application-Id: " + applicationId,
                           "X-Parse-REST-API-Key: " + restApiKey};
    instance->m_isInitialized = true;
}

void ParseHandler::requireInitialized() {
    GAME_ASSERT(getInstance()->m_isInitialized, "initialize() shoud be called first");
}

void ParseHandler::getParseClassData(const std::string& className, iParseHandler* handler, int limit) {
    requireInitialized();
    if (CommonModule::useFileServer()) {
        getInstance()->performRequest(CHttpRequest::TYPE_GET, className + ".plist", {}, "", className, handler, 0, 0,
                                      IHttpTransfer::PRIORITY_NORMAL, true);
        return;
    }
    performGetRequest("classes/" + className, {{"limit", std::to_string(limit)}}, className, handler,
                      IHttpTransfer::PRIORITY_NORMAL);
}

void ParseHandler::performBackendRequest(CHttpRequest::EHttpRequestType type, const char* context,
                                         const std::string& path, const CHttpRequest::CHttpRequestParams& params,
                                         const std::string& body, const std::string& name, iParseHandler* handler,
                                         IHttpTransfer::Priority priority) {
    requireInitialized();
    getInstance()->performRequest(type, path, params, body, name, handler, 0, 0, priority, false);
    ContextLogManager::getInstance()->postParseServiceCalls(context + name);
}

void ParseHandler::performGetRequest(const std::string& path, const CHttpRequest::CHttpRequestParams& params,
                                     const std::string& name, iParseHandler* handler,
                                     IHttpTransfer::Priority priority, int, int) {
    performBackendRequest(CHttpRequest::TYPE_GET, "Get Request", path, params, "", name, handler, priority);
}

void ParseHandler::performDeleteRequest(const std::string& path, const CHttpRequest::CHttpRequestParams& params,
                                        const std::string& name, iParseHandler* handler,
                                        IHttpTransfer::Priority priority, int, int) {
    performBackendRequest(CHttpRequest::TYPE_DELETE, "Delete Request", path, params, "", name, handler, priority);
}

void ParseHandler::performPostRequest(const std::string& path, const CHttpRequest::CHttpRequestParams& params,
                                      const std::string& body, const std::string& name, iParseHandler* handler,
                                      IHttpTransfer::Priority priority, int, int) {
    performBackendRequest(CHttpRequest::TYPE_POST, "Post Request", path, params, body, name, handler, priority);
}

void ParseHandler::performPutRequest(const std::string& path, const CHttpRequest::CHttpRequestParams& params,
                                     const std::string& body, const std::string& name, iParseHandler* handler,
                                     IHttpTransfer::Priority priority, int, int) {
    performBackendRequest(CHttpRequest::TYPE_PUT, "Put Request", path, params, body, name, handler, priority);
}

void ParseHandler::performRequest(CHttpRequest::EHttpRequestType type, const std::string& path,
                                  const CHttpRequest::CHttpRequestParams& params, const std::string& body,
                                  const std::string& name, iParseHandler* handler, int, int,
                                  IHttpTransfer::Priority priority, bool useFileServer) {
    const std::string url = useFileServer
                                ? CommonModule::getFileServerPath() +
                                      ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION) +
                                      "/Configs/" + path
                                : m_baseUrl + path;
    if (!useFileServer && !isHttpUrl(m_baseUrl)) {
        // Without an http(s) base the transfer layer would read "classes/..." as a host name:
        // the request fails here, and the module keeps its shipped copy.
        if (handler != nullptr) {
            handler->parseDataRetrievedFailed(errorText("0", name));
        }
        return;
    }
    auto record = std::make_unique<RequestRecord>();
    record->name = name;
    record->handler = handler;
    CHttpRequest* request = CHttpRequest::requestByURL(url, type, kConnectTimeout, record.get());
    if (request == nullptr) {
        return;
    }
    request->setTag(useFileServer ? kFileServerTag : "");
    if (!useFileServer) {
        // The backend's keys are for the backend: the file server never sees them.
        request->setHeaders(m_headers);
    }
    request->addParams(params);
    if (!body.empty()) {
        request->setPostData(body);
    }
    RequestRecord* key = record.get();
    m_records.emplace(key, std::move(record));
    CHttpManager::getInstance()->startAsyncRequestHandlerFromRequest(request, this, priority);
}

void ParseHandler::onFinishReceiveResponse(CHttpRequestHandler* handler) {
    if (handler->getRequest() != nullptr && handler->getRequest()->getTag() == kFileServerTag) {
        ownServerRequestCompleted(handler);
    } else {
        requestCompleted(handler);
    }
}

void ParseHandler::onFailResponse(CHttpRequestHandler* handler) {
    onFinishReceiveResponse(handler);
}

std::unique_ptr<ParseHandler::RequestRecord> ParseHandler::takeRecord(CHttpRequestHandler* handler) {
    CHttpRequest* request = handler->getRequest();
    if (request == nullptr) {
        return nullptr;
    }
    auto found = m_records.find(static_cast<RequestRecord*>(request->getUserData()));
    if (found == m_records.end()) {
        return nullptr;
    }
    std::unique_ptr<RequestRecord> record = std::move(found->second);
    m_records.erase(found);
    return record;
}

std::string ParseHandler::errorText(const std::string& reason, const std::string& name) {
    // Each text goes through the writer, so a quote or backslash in a name leaves valid JSON.
    auto quoted = [](const std::string& text) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        return std::string(buffer.GetString(), buffer.GetSize());
    };
    return "{\"error\":" + quoted(reason) + ", \"tag\":" + quoted(name) + "}";
}

void ParseHandler::requestCompleted(CHttpRequestHandler* handler) {
    // Taken out first: the module's callback may start further requests.
    const std::unique_ptr<RequestRecord> record = takeRecord(handler);
    if (record == nullptr || record->handler == nullptr) {
        return;
    }
    const CHttpResponse* response = handler->getResponse();
    const std::string& body = *response->getOutputData();
    if (body.empty() || !response->isSuccess()) {
        record->handler->parseDataRetrievedFailed(errorText(std::to_string(response->getResponseCode()), record->name));
        return;
    }
    rapidjson::Document document;
    const std::string jsonError = engine::parseJson(document, body);
    // A table answer is an object; an array or a bare value is as unusable as text that is not JSON.
    if (!jsonError.empty() || !document.IsObject()) {
        engine::log(engine::LogLevel::Error, kTag, "answer for \"%s\" is not a JSON object%s%s", record->name.c_str(),
                    jsonError.empty() ? "" : ": ", jsonError.c_str());
        record->handler->parseDataRetrievedFailed(errorText("JSON error", record->name));
        return;
    }
    if (document.HasMember("error")) {
        record->handler->parseDataRetrievedFailed(errorText("Server error", record->name));
        return;
    }
    const engine::Value value = ParseModuleUtils::parse(document);
    AnalyticsHandler::postCrashlyticsCustomLog(format("RequestCompleted::%s", record->name.c_str()));
    record->handler->parseDataRetrievedSuccess(record->name, value);
}

void ParseHandler::ownServerRequestCompleted(CHttpRequestHandler* handler) {
    const std::unique_ptr<RequestRecord> record = takeRecord(handler);
    if (record == nullptr || record->handler == nullptr) {
        return;
    }
    const CHttpResponse* response = handler->getResponse();
    const std::string& body = *response->getOutputData();
    if (body.empty() || !response->isSuccess()) {
        sendAnalyticsEvents(format("Config_download_failure_[HttpStatus = %d, tag = %s]", response->getResponseCode(),
                                   record->name.c_str()));
        record->handler->parseDataRetrievedFailed(errorText(fileServerFailure(*handler), record->name));
        return;
    }
    // Read straight from the answer: no file named after the table is written, and a text that
    // is not a property-list dictionary is told apart from an empty table.
    engine::Value value;
    std::string error;
    if (!engine::plist::parse(body, value, &error) || !value.isMap()) {
        engine::log(engine::LogLevel::Error, kTag, "file-server answer for \"%s\" is not a property-list dictionary",
                    record->name.c_str());
        sendAnalyticsEvents(format("Config_download_failure_[json error, tag = %s]", record->name.c_str()));
        record->handler->parseDataRetrievedFailed(errorText("JSON error", record->name));
        return;
    }
    AnalyticsHandler::postCrashlyticsCustomLog(format("RequestCompleted::%s", record->name.c_str()));
    record->handler->parseDataRetrievedSuccess(record->name, value);
}

void ParseHandler::sendAnalyticsEvents(const std::string& message) {
    AnalyticsHandler::postErrorEvent({{"category", "error"}, {"severity", "warning"}, {"message", message}}, false);
}
