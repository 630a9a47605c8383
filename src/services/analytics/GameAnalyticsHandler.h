#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/services/Value.h"
#include "services/analytics/GameAnalyticsRequestParams.h"
#include "services/analytics/gaEventType.h"
#include "services/http/IHttpRequestHandlerDelegate.h"

struct sqlite3;

// The client of the GameAnalytics REST API (version 2). It announces the app with one "init"
// request, turns analytics calls into GameAnalytics events and either sends each at once or keeps
// it in its session's queue, stored in the SQLite database "GA_events.db3" in the writable path,
// until a stored-session pass (at the end of a session) sends it. Every request body is signed
// with HMAC-SHA256 under the configuration value "GA_SECRET_KEY".
//
// A stored row leaves the database only when the server has accepted its events with a 2xx
// answer; a failed or refused request leaves it for the next pass. The secret key is read from
// the configuration store for each request and never logged, stored or kept.
//
// Main thread only: calls and the transfer manager's completions both run there.
class GameAnalyticsHandler : public IHttpRequestHandlerDelegate {
public:
    using Params = std::unordered_map<std::string, engine::Value>;

    static constexpr const char* kDatabaseFile = "GA_events.db3";
    static constexpr const char* kCreateTableStatement =
        "create table events(session_id text primary key,client_ts integer,session_number integer,events_json text)";
    // A clock this many seconds or more ahead of the server's is corrected; a smaller difference is noise.
    static constexpr int64_t kMinimumServerOffset = 10;
    static constexpr int kRequestTimeout = 300;

    // The category name of each gaEventType.
    static const char* const m_GAEvents[GA_EVENT_COUNT];

    GameAnalyticsHandler();
    ~GameAnalyticsHandler() override;
    GameAnalyticsHandler(const GameAnalyticsHandler&) = delete;
    GameAnalyticsHandler& operator=(const GameAnalyticsHandler&) = delete;

    // Once: the database, the "init" request, the first session. Until then (and when the device
    // has no identifier and this is never called) every other operation does nothing.
    void initGA(const std::string& userId);
    // A new session with the next session number.
    void startSession();
    // Ends and sends every stored session, the current one included.
    void endSession();

    // A "business" event; "amount" (a price in currency units) goes out as whole cents.
    void postBusinessEvent(Params& params, bool sendNow);
    // A "design" event: "event_id" the id, "value" the text read as a number (0 when it is none).
    void postCustomEvent(const std::string& eventId, const std::string& value, bool sendNow);
    // A "design" event "name:firstKey" with the first value as its number; an empty map gives an
    // empty "event_id" and no "value".
    void postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params, bool sendNow);
    // An "error" event with the fields as strings.
    void postErrorEvent(const std::map<std::string, std::string>& fields, bool sendNow);

    // Makes one event; sends it at once when `sendNow` and online, otherwise queues it in the
    // session's row.
    void postEvent(gaEventType type, const std::string& sessionId, int sessionNumber, Params& params, bool sendNow);

    void onFinishReceiveResponse(CHttpRequestHandler* handler) override;
    void onFailResponse(CHttpRequestHandler* handler) override;

    bool isStarted() const { return m_started; }
    bool isEnabled() const { return m_enabled; }
    int64_t getServerOffset() const { return m_serverOffset; }
    int64_t getSessionStart() const { return m_sessionStart; }
    const GameAnalyticsRequestParams& getRequestParams() const { return m_requestParams; }
    // True when the database file could not be used and the queue lives in memory for this run.
    bool isDatabaseInMemory() const { return m_databaseInMemory; }
    // Requests handed to the transfer manager and not yet answered.
    int getPendingRequestCount() const { return m_pendingRequests; }

private:
    struct Queue;
    struct StoredRow;

    void initAndCopySqlite();
    bool openDatabase(const std::string& path);
    void closeDatabase();
    bool execute(const char* statement);
    bool hasEventsTable();

    std::string getJsonInitParams() const;
    void sendPostWebRequest(const std::string& body, const std::string& tag);
    void requestCompleted(CHttpRequestHandler* handler, bool completed);
    void onInitAnswer(const std::string& body);
    void onStoredSessionAccepted(const std::string& sessionId);

    void GAstartSession();
    void GAendSession(int64_t startTime, const std::string& sessionId, int sessionNumber);

    void initiateEventRootObject();
    // Makes the queue document hold the events stored for `sessionId`, and only those.
    void holdQueueOf(const std::string& sessionId);
    void writeJsonEventRootObjectToFile(const std::string& sessionId, int sessionNumber);
    void checkAndSendPreviousSessionsData(bool includeCurrent);
    void postEventsWithSessionID(const std::string& sessionId);

    bool readRow(const std::string& sessionId, std::string& eventsJson);
    // True when a stored row of `sessionId` took the events.
    bool updateRowEvents(const std::string& sessionId, const std::string& eventsJson);
    void deleteRow(const std::string& sessionId);

    bool m_started = false;
    bool m_enabled = false;
    int64_t m_sessionStart = 0;
    bool m_currentSessionEnded = false;
    int64_t m_serverOffset = 0;
    std::unique_ptr<Queue> m_queue;
    std::string m_userId;
    GameAnalyticsRequestParams m_requestParams;
    sqlite3* m_database = nullptr;
    bool m_databaseInMemory = false;
    // The session whose stored events the queue document holds ("" for none).
    std::string m_pendingRowId;
    bool m_pendingRowUnreadable = false;  // that session's row does not parse and is left alone
    // Stored sessions whose events are on their way: how many events of the row were sent.
    std::map<std::string, size_t> m_sessionsInFlight;
    int m_pendingRequests = 0;
    uint64_t m_serial = 0;  // tells a completion whether the client that sent it still exists
};
