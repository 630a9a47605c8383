#include "services/analytics/GameAnalyticsHandler.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "commonui/CommonModuleUtils.h"
#include "commonui/UUIDGenerator.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/http/CHttpManager.h"
#include "services/http/CHttpRequest.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CHttpResponse.h"
#include "core/ConfigurationKeys.h"

namespace {

constexpr const char* kTag = "GameAnalytics";
constexpr size_t kQueueChunkSize = 64 * 1024;

// The members every event starts with; a parameter of one of these names would repeat it.
constexpr const char* kDefaultMembers[] = {"category", "user_id",  "session_num", "client_ts",
                                           "os_version", "sdk_version", "session_id", "platform",
                                           "v",          "device",   "manufacturer"};

bool isDefaultMember(const std::string& name) {
    for (const char* member : kDefaultMembers) {
        if (name == member) {
            return true;
        }
    }
    return false;
}

int64_t nowSeconds() { return static_cast<int64_t>(engine::Clock::nowTime()); }

bool isOnline() { return CommonModuleUtils::isConnectedToNetwork(); }

// The value of a text as strtod reads it; 0 when the text is no (finite) number.
double numberOf(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

template <class Writer>
std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string compactText(const rapidjson::Value& value) { return compact<rapidjson::Writer<rapidjson::StringBuffer>>(value); }

rapidjson::Value textValue(const std::string& text, rapidjson::MemoryPoolAllocator<>& allocator) {
    return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

// Adds one member per parameter the event can carry: integers, finite reals, texts and nested
// string-keyed maps. Everything else (booleans, lists, bytes, unsigned and single-precision
// numbers, integer-keyed maps, the empty value) has no GameAnalytics form and is left out.
void appendParams(rapidjson::Value& object, const engine::ValueMap& params,
                  rapidjson::MemoryPoolAllocator<>& allocator, bool topLevel) {
    using Type = engine::Value::Type;
    for (const auto& [name, value] : params) {
        if (topLevel && isDefaultMember(name)) {
            continue;
        }
        rapidjson::Value member;
        switch (value.getType()) {
            case Type::Integer:
            case Type::Int64:
                member.SetInt64(value.asInt64());
                break;
            case Type::Double:
                if (!std::isfinite(value.asDouble())) {
                    continue;  // JSON has no form for it, and a writer would stop halfway
                }
                member.SetDouble(value.asDouble());
                break;
            case Type::String:
                member = textValue(value.asString(), allocator);
                break;
            case Type::Map:
                member.SetObject();
                appendParams(member, value.asValueMap(), allocator, false);
                break;
            default:
                continue;
        }
        object.AddMember(textValue(name, allocator), member, allocator);
    }
}

// Completions of the transfer manager go through this one delegate, which outlives every client:
// a completion whose client has been destroyed meanwhile is dropped instead of reaching freed memory.
std::unordered_map<uint64_t, GameAnalyticsHandler*>& liveClients() {
    static std::unordered_map<uint64_t, GameAnalyticsHandler*> clients;
    return clients;
}

GameAnalyticsHandler* clientOf(CHttpRequestHandler* handler) {
    CHttpRequest* request = handler != nullptr ? handler->getRequest() : nullptr;
    if (request == nullptr) {
        return nullptr;
    }
    const auto serial = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(request->getUserData()));
    const auto found = liveClients().find(serial);
    return found != liveClients().end() ? found->second : nullptr;
}

class CompletionRouter : public IHttpRequestHandlerDelegate {
public:
    void onFinishReceiveResponse(CHttpRequestHandler* handler) override {
        if (GameAnalyticsHandler* client = clientOf(handler)) {
            client->onFinishReceiveResponse(handler);
        }
    }
    void onFailResponse(CHttpRequestHandler* handler) override {
        if (GameAnalyticsHandler* client = clientOf(handler)) {
            client->onFailResponse(handler);
        }
    }
};

CompletionRouter& completionRouter() {
    static CompletionRouter router;
    return router;
}

uint64_t s_nextSerial = 1;

}  // namespace

const char* const GameAnalyticsHandler::m_GAEvents[GA_EVENT_COUNT] = {
    "user", "session_end", "business", "progression", "resource", "design", "troubleshooting", "error"};

// The events of one session not yet sent, in one memory pool.
struct GameAnalyticsHandler::Queue {
    rapidjson::MemoryPoolAllocator<> allocator{kQueueChunkSize};
    rapidjson::Document document{&allocator};

    // {"client_ts_offset": 0, "enabled": true, "session_id": id, "event_queue": []}
    explicit Queue(const std::string& sessionId) {
        document.SetObject();
        document.AddMember("client_ts_offset", 0, allocator);
        document.AddMember("enabled", true, allocator);
        document.AddMember("session_id", textValue(sessionId, allocator), allocator);
        document.AddMember("event_queue", rapidjson::Value(rapidjson::kArrayType), allocator);
    }
    // A stored document; false when the text is not one.
    bool parse(const std::string& text) {
        return engine::parseJson(document, text).empty() && document.IsObject() && document.HasMember("event_queue") &&
               document["event_queue"].IsArray();
    }
    rapidjson::Value& events() { return document["event_queue"]; }
};

struct GameAnalyticsHandler::StoredRow {
    std::string sessionId;
    int64_t clientTs = 0;
    int sessionNumber = 0;
    std::string eventsJson;
};

GameAnalyticsHandler::GameAnalyticsHandler() : m_serial(s_nextSerial++) { liveClients()[m_serial] = this; }

GameAnalyticsHandler::~GameAnalyticsHandler() {
    liveClients().erase(m_serial);
    closeDatabase();
}

// ---- Life cycle ----------------------------------------------------------------------------------

void GameAnalyticsHandler::initGA(const std::string& userId) {
    if (m_started) {
        return;
    }
    initAndCopySqlite();
    m_userId = userId;
    sendPostWebRequest(getJsonInitParams(), "init");
    initiateEventRootObject();
    m_started = true;
    GAstartSession();
}

void GameAnalyticsHandler::startSession() {
    if (!m_started) {
        return;
    }
    m_requestParams.initialize();
    GAstartSession();
}

void GameAnalyticsHandler::endSession() {
    if (!m_started) {
        return;
    }
    checkAndSendPreviousSessionsData(true);
}

void GameAnalyticsHandler::GAstartSession() {
    m_sessionStart = nowSeconds();
    m_currentSessionEnded = false;
    m_requestParams.sessionId = UUIDGenerator::getUUID();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setInt(GameAnalyticsRequestParams::kSessionNumberKey, m_requestParams.sessionNumber);
    store->flush();
    Params none;
    postEvent(GA_EVENT_USER, m_requestParams.sessionId, m_requestParams.sessionNumber, none, true);
}

void GameAnalyticsHandler::GAendSession(int64_t startTime, const std::string& sessionId, int sessionNumber) {
    Params params{{"length", engine::Value(static_cast<int64_t>(nowSeconds() - startTime))}};
    postEvent(GA_EVENT_SESSION_END, sessionId, sessionNumber, params, true);
    if (sessionId == m_requestParams.sessionId) {
        m_currentSessionEnded = true;
    }
    if (m_database == nullptr) {
        return;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_database, "update events set client_ts=0 where session_id=?", -1, &statement,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, sessionId.c_str(), static_cast<int>(sessionId.size()), SQLITE_TRANSIENT);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
}

// ---- Events --------------------------------------------------------------------------------------

void GameAnalyticsHandler::postBusinessEvent(Params& params, bool sendNow) {
    Params copy = params;
    // In double precision and rounded, so that prices like 4.99 keep their last cent.
    int64_t cents = 0;
    const auto amount = copy.find("amount");
    if (amount != copy.end()) {
        const double scaled = amount->second.asDouble() * 100.0;
        if (std::isfinite(scaled) && std::fabs(scaled) < 9.0e18) {
            cents = std::llround(scaled);
        }
    }
    copy["amount"] = engine::Value(cents);
    postEvent(GA_EVENT_BUSINESS, m_requestParams.sessionId, m_requestParams.sessionNumber, copy, sendNow);
}

void GameAnalyticsHandler::postCustomEvent(const std::string& eventId, const std::string& value, bool sendNow) {
    Params params{{"event_id", engine::Value(eventId)}, {"value", engine::Value(numberOf(value))}};
    postEvent(GA_EVENT_DESIGN, m_requestParams.sessionId, m_requestParams.sessionNumber, params, sendNow);
}

void GameAnalyticsHandler::postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params,
                                           bool sendNow) {
    Params eventParams;
    if (params.empty()) {
        eventParams["event_id"] = engine::Value(std::string());
    } else {
        const auto& [key, value] = *params.begin();
        eventParams["event_id"] = engine::Value(name + ":" + key);
        eventParams["value"] = engine::Value(numberOf(value));
    }
    postEvent(GA_EVENT_DESIGN, m_requestParams.sessionId, m_requestParams.sessionNumber, eventParams, sendNow);
}

void GameAnalyticsHandler::postErrorEvent(const std::map<std::string, std::string>& fields, bool sendNow) {
    Params params;
    for (const auto& [key, value] : fields) {
        params[key] = engine::Value(value);
    }
    postEvent(GA_EVENT_ERROR, m_requestParams.sessionId, m_requestParams.sessionNumber, params, sendNow);
}

void GameAnalyticsHandler::postEvent(gaEventType type, const std::string& sessionId, int sessionNumber, Params& params,
                                     bool sendNow) {
    if (!m_started || type >= GA_EVENT_COUNT) {
        return;
    }
    const bool queue = !sendNow || !isOnline();
    rapidjson::Document single;
    if (queue) {
        holdQueueOf(sessionId);
    }
    rapidjson::MemoryPoolAllocator<>& allocator = queue ? m_queue->allocator : single.GetAllocator();

    rapidjson::Value event(rapidjson::kObjectType);
    event.AddMember("category", rapidjson::StringRef(m_GAEvents[type]), allocator);
    event.AddMember("user_id", textValue(m_userId, allocator), allocator);
    event.AddMember("session_num", sessionNumber, allocator);
    event.AddMember("client_ts", nowSeconds(), allocator);
    event.AddMember("os_version", textValue(m_requestParams.osVersion, allocator), allocator);
    event.AddMember("sdk_version", textValue(m_requestParams.sdkVersion, allocator), allocator);
    event.AddMember("session_id", textValue(sessionId, allocator), allocator);
    event.AddMember("platform", textValue(m_requestParams.platform, allocator), allocator);
    event.AddMember("v", m_requestParams.v, allocator);
    event.AddMember("device", textValue(m_requestParams.device, allocator), allocator);
    event.AddMember("manufacturer", textValue(m_requestParams.manufacturer, allocator), allocator);
    appendParams(event, params, allocator, true);

    if (queue) {
        m_queue->events().PushBack(event, allocator);
        writeJsonEventRootObjectToFile(sessionId, sessionNumber);
        return;
    }
    event["client_ts"].SetInt64(event["client_ts"].GetInt64() - m_serverOffset);
    single.SetArray();
    single.PushBack(event, allocator);
    sendPostWebRequest(compactText(single), "events");
}

// ---- Queue ---------------------------------------------------------------------------------------

void GameAnalyticsHandler::initiateEventRootObject() {
    m_queue = std::make_unique<Queue>(m_requestParams.sessionId);
    m_pendingRowId.clear();
    m_pendingRowUnreadable = false;
}

void GameAnalyticsHandler::holdQueueOf(const std::string& sessionId) {
    if (m_queue && m_pendingRowId == sessionId) {
        return;
    }
    // A fresh pool each time, so that memory of sessions already handled is given back.
    m_queue = std::make_unique<Queue>(sessionId);
    m_pendingRowId = sessionId;
    m_pendingRowUnreadable = false;
    std::string stored;
    if (!readRow(sessionId, stored)) {
        return;
    }
    auto loaded = std::make_unique<Queue>(sessionId);
    if (loaded->parse(stored)) {
        m_queue = std::move(loaded);
        return;
    }
    // Writing the document now would overwrite what the row holds: the session's new events
    // stay in memory and the row is left as it is.
    m_pendingRowUnreadable = true;
    engine::log(engine::LogLevel::Error, kTag,
                "stored events of session \"%s\" in \"%s\" do not parse; its new events stay in memory",
                sessionId.c_str(), kDatabaseFile);
}

void GameAnalyticsHandler::writeJsonEventRootObjectToFile(const std::string& sessionId, int sessionNumber) {
    if (m_database == nullptr || m_pendingRowId != sessionId || m_pendingRowUnreadable) {
        return;  // the events stay in memory
    }
    const std::string json = compactText(m_queue->document);
    if (updateRowEvents(sessionId, json)) {
        return;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_database,
                           "insert into events(session_id,client_ts,session_number,events_json) values(?,?,?,?)", -1,
                           &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, sessionId.c_str(), static_cast<int>(sessionId.size()), SQLITE_TRANSIENT);
        // A session already ended keeps its mark when events come after its end, so that it is
        // not ended a second time.
        const bool ended = sessionId == m_requestParams.sessionId && m_currentSessionEnded;
        sqlite3_bind_int64(statement, 2, ended ? 0 : m_sessionStart);
        sqlite3_bind_int(statement, 3, sessionNumber);
        sqlite3_bind_text(statement, 4, json.c_str(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            engine::log(engine::LogLevel::Warn, kTag, "cannot store the events of session \"%s\" in \"%s\": %s",
                        sessionId.c_str(), kDatabaseFile, sqlite3_errmsg(m_database));
        }
    }
    sqlite3_finalize(statement);
}

void GameAnalyticsHandler::checkAndSendPreviousSessionsData(bool includeCurrent) {
    const bool online = isOnline();
    std::vector<StoredRow> rows;
    if (m_database != nullptr) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_database, "select session_id,client_ts,session_number,events_json from events", -1,
                               &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                StoredRow row;
                const auto* id = sqlite3_column_text(statement, 0);
                row.sessionId = id != nullptr ? reinterpret_cast<const char*>(id) : "";
                row.clientTs = sqlite3_column_int64(statement, 1);
                row.sessionNumber = sqlite3_column_int(statement, 2);
                const auto* json = sqlite3_column_text(statement, 3);
                row.eventsJson = json != nullptr ? reinterpret_cast<const char*>(json) : "";
                rows.push_back(std::move(row));
            }
        }
        sqlite3_finalize(statement);
    }
    for (const StoredRow& row : rows) {
        if (!includeCurrent && row.sessionId == m_requestParams.sessionId) {
            continue;
        }
        if (m_sessionsInFlight.count(row.sessionId) > 0) {
            continue;  // already on its way; sending it again would count its events twice
        }
        auto loaded = std::make_unique<Queue>(row.sessionId);
        if (!loaded->parse(row.eventsJson)) {
            engine::log(engine::LogLevel::Error, kTag,
                        "stored events of session \"%s\" in \"%s\" do not parse; the row is kept and skipped",
                        row.sessionId.c_str(), kDatabaseFile);
            continue;
        }
        m_queue = std::move(loaded);
        m_pendingRowId = row.sessionId;
        m_pendingRowUnreadable = false;
        if (row.clientTs != 0) {
            GAendSession(row.clientTs, row.sessionId, row.sessionNumber);
        }
        if (online) {
            postEventsWithSessionID(row.sessionId);
        }
    }
    // Each stored event lives in its own session's row only; the next queued event loads its row.
    initiateEventRootObject();
}

void GameAnalyticsHandler::postEventsWithSessionID(const std::string& sessionId) {
    if (!m_enabled || !m_queue || m_pendingRowId != sessionId) {
        return;
    }
    rapidjson::Value& events = m_queue->events();
    if (events.Empty()) {
        deleteRow(sessionId);
        return;
    }
    for (rapidjson::Value& event : events.GetArray()) {
        if (event.IsObject() && event.HasMember("client_ts") && event["client_ts"].IsInt64()) {
            event["client_ts"].SetInt64(event["client_ts"].GetInt64() - m_serverOffset);
        }
    }
    m_sessionsInFlight[sessionId] = events.Size();
    sendPostWebRequest(compactText(events), "events|" + sessionId);
}

bool GameAnalyticsHandler::readRow(const std::string& sessionId, std::string& eventsJson) {
    if (m_database == nullptr) {
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(m_database, "select events_json from events where session_id=?", -1, &statement,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, sessionId.c_str(), static_cast<int>(sessionId.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* json = sqlite3_column_text(statement, 0);
            eventsJson = json != nullptr ? reinterpret_cast<const char*>(json) : "";
            found = true;
        }
    }
    sqlite3_finalize(statement);
    return found;
}

bool GameAnalyticsHandler::updateRowEvents(const std::string& sessionId, const std::string& eventsJson) {
    sqlite3_stmt* statement = nullptr;
    bool rowChanged = false;
    if (m_database != nullptr &&
        sqlite3_prepare_v2(m_database, "update events set events_json=? where session_id=?", -1, &statement,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, eventsJson.c_str(), static_cast<int>(eventsJson.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, sessionId.c_str(), static_cast<int>(sessionId.size()), SQLITE_TRANSIENT);
        rowChanged = sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(m_database) > 0;
    }
    sqlite3_finalize(statement);
    return rowChanged;
}

void GameAnalyticsHandler::deleteRow(const std::string& sessionId) {
    sqlite3_stmt* statement = nullptr;
    if (m_database != nullptr &&
        sqlite3_prepare_v2(m_database, "delete from events where session_id=?", -1, &statement, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(statement, 1, sessionId.c_str(), static_cast<int>(sessionId.size()), SQLITE_TRANSIENT);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
}

// The server has the first `sent` events of the row; events queued for that session since the
// request went out stay stored.
void GameAnalyticsHandler::onStoredSessionAccepted(const std::string& sessionId) {
    const auto inFlight = m_sessionsInFlight.find(sessionId);
    if (inFlight == m_sessionsInFlight.end()) {
        return;
    }
    const size_t sent = inFlight->second;
    m_sessionsInFlight.erase(inFlight);
    std::string stored;
    if (!readRow(sessionId, stored)) {
        return;
    }
    Queue row(sessionId);
    if (!row.parse(stored) || row.events().Size() <= sent) {
        deleteRow(sessionId);
    } else {
        rapidjson::Value& events = row.events();
        events.Erase(events.Begin(), events.Begin() + sent);
        updateRowEvents(sessionId, compactText(row.document));
    }
    if (m_pendingRowId == sessionId) {
        initiateEventRootObject();  // the document no longer mirrors the row
    }
}

// ---- Database ------------------------------------------------------------------------------------

void GameAnalyticsHandler::initAndCopySqlite() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + kDatabaseFile;
    if (openDatabase(path)) {
        return;
    }
    const std::string reason = m_database != nullptr ? sqlite3_errmsg(m_database) : "cannot open";
    closeDatabase();
    // Keep the unusable file for inspection, under the first ".bad" name not yet taken.
    std::string aside;
    if (files->fileExists(path)) {
        aside = path + ".bad";
        for (int n = 1; files->fileExists(aside); ++n) {
            aside = path + ".bad." + std::to_string(n);
        }
        if (!files->renameFile(path, aside)) {
            aside = "(could not be moved aside)";
        }
    }
    engine::log(engine::LogLevel::Error, kTag, "\"%s\" is not a usable database (%s), moved to \"%s\"; events are kept in memory",
                path.c_str(), reason.c_str(), aside.c_str());
    if (!openDatabase(":memory:")) {
        closeDatabase();
    }
    m_databaseInMemory = true;
}

bool GameAnalyticsHandler::openDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        return false;
    }
    // Opening is lazy: reading the schema is what finds out whether the file is a database at all.
    if (!execute("select count(*) from sqlite_master")) {
        return false;
    }
    // Every queued event rewrites its session's row: with a write-ahead log a commit does not
    // wait for the disk each time, and a crash still leaves the last completed write.
    execute("pragma journal_mode=WAL");
    execute("pragma synchronous=NORMAL");
    return hasEventsTable() || execute(kCreateTableStatement);
}

void GameAnalyticsHandler::closeDatabase() {
    if (m_database != nullptr) {
        sqlite3_close(m_database);
        m_database = nullptr;
    }
}

bool GameAnalyticsHandler::execute(const char* statement) {
    return sqlite3_exec(m_database, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool GameAnalyticsHandler::hasEventsTable() {
    sqlite3_stmt* statement = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(m_database, "select 1 from sqlite_master where type='table' and name='events'", -1,
                           &statement, nullptr) == SQLITE_OK) {
        found = sqlite3_step(statement) == SQLITE_ROW;
    }
    sqlite3_finalize(statement);
    return found;
}

// ---- Requests ------------------------------------------------------------------------------------

std::string GameAnalyticsHandler::getJsonInitParams() const {
    // Written by the JSON writer, so that any text the device reports stays valid JSON.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("platform");
    writer.String(m_requestParams.platform);
    writer.Key("sdk_version");
    writer.String(m_requestParams.sdkVersion);
    writer.Key("os_version");
    writer.String(m_requestParams.osVersion);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void GameAnalyticsHandler::sendPostWebRequest(const std::string& body, const std::string& tag) {
    const std::string endpoint = tag.substr(0, tag.find('|'));
    const std::string baseUrl = ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::GA_BASE_URL);
    const std::string gameKey = ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::GA_KEY);

    // The secret key lives only for the signing, in this scope.
    std::string authorization = AnalyticsUtils::getAuthorizationHeader(
        body, ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::GA_SECRET_KEY));

    CHttpRequest* request =
        CHttpRequest::requestByURL(baseUrl + gameKey + "/" + endpoint, CHttpRequest::TYPE_POST, kRequestTimeout,
                                   reinterpret_cast<void*>(static_cast<uintptr_t>(m_serial)));
    if (request == nullptr) {
        return;
    }
    request->setHeaders({"Content-Type: application/json", std::move(authorization)});
    if (!body.empty()) {
        request->setPostData(body);
    }
    request->setTag(tag);
    if (CHttpManager::getInstance()->startAsyncRequestHandlerFromRequest(request, &completionRouter(),
                                                                         IHttpTransfer::PRIORITY_NORMAL) >= 0) {
        ++m_pendingRequests;
    } else if (endpoint == "events" && tag.size() > endpoint.size()) {
        m_sessionsInFlight.erase(tag.substr(endpoint.size() + 1));
    }
}

void GameAnalyticsHandler::onFinishReceiveResponse(CHttpRequestHandler* handler) { requestCompleted(handler, true); }

void GameAnalyticsHandler::onFailResponse(CHttpRequestHandler* handler) { requestCompleted(handler, false); }

void GameAnalyticsHandler::requestCompleted(CHttpRequestHandler* handler, bool completed) {
    if (m_pendingRequests > 0) {
        --m_pendingRequests;
    }
    CHttpRequest* request = handler != nullptr ? handler->getRequest() : nullptr;
    if (request == nullptr) {
        return;
    }
    const std::string tag = request->getTag();
    const size_t bar = tag.find('|');
    const std::string endpoint = tag.substr(0, bar);
    CHttpResponse* response = handler->getResponse();
    const bool accepted = completed && response != nullptr && response->isSuccess();

    if (endpoint == "events" && bar != std::string::npos) {
        const std::string sessionId = tag.substr(bar + 1);
        if (accepted) {
            onStoredSessionAccepted(sessionId);
        } else {
            m_sessionsInFlight.erase(sessionId);  // the row stays for the next pass
            engine::log(engine::LogLevel::Warn, kTag, "stored events of session \"%s\" not accepted (%s); kept",
                        sessionId.c_str(),
                        completed && response != nullptr ? std::to_string(response->getResponseCode()).c_str()
                                                         : handler->getError().c_str());
        }
        return;
    }
    if (endpoint == "init" && accepted && !response->getOutputData()->empty()) {
        onInitAnswer(*response->getOutputData());
    }
}

void GameAnalyticsHandler::onInitAnswer(const std::string& body) {
    const engine::Value answer = CommonModuleUtils::convertDocumentToCObject(body.c_str());
    m_enabled = false;
    if (!answer.isMap()) {
        engine::log(engine::LogLevel::Warn, kTag, "the init answer is not a JSON object; events stay stored");
        return;
    }
    const engine::ValueMap& members = answer.asValueMap();
    const auto enabled = members.find("enabled");
    m_enabled = enabled != members.end() && enabled->second.asBool();
    if (!m_enabled) {
        return;
    }
    const auto serverTs = members.find("server_ts");
    const double serverSeconds = serverTs != members.end() ? serverTs->second.asDouble() : 0.0;
    if (!std::isfinite(serverSeconds) || std::fabs(serverSeconds) > 1.0e15) {
        m_serverOffset = 0;
        return;
    }
    // Only a client clock ahead of the server's is corrected.
    const int64_t difference = nowSeconds() - static_cast<int64_t>(serverSeconds);
    m_serverOffset = difference >= kMinimumServerOffset ? difference : 0;
}
