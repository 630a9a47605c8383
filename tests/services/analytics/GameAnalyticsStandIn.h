#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/HttpTestSupport.h"
#include "engine/services/Value.h"

namespace ga_test {

// One request as the stand-in received it, its signature already checked.
struct Received {
    std::string endpoint;  // the last path segment: "init", "events" or anything else that came
    std::string path;
    std::string body;
    std::string contentType;
    std::string authorization;  // the header's value
    bool signatureValid = false;
    bool bodyIsJson = false;
};

// A JSON document read with every integer kept in 64 bits and the member names of every object in
// the order they came (repeated names included), so that tests can check both.
struct JsonNode {
    engine::Value value;  // integers as Int64, reals as Double, objects as maps, arrays as vectors
    std::vector<std::string> memberOrder;  // objects only
    std::vector<JsonNode> children;        // array elements, in order
};
bool parseJson(const std::string& text, JsonNode& out);

// The GameAnalytics collection API on 127.0.0.1 and an ephemeral port: "<base>/<game key>/init"
// and ".../events", answered as scripted (by default: enabled, the server time now, and "{}").
// It checks every "Authorization" header itself with OpenSSL's HMAC-SHA256 over the body it
// received. Bounded: past `maxRequests` requests it refuses with 503.
class GameAnalyticsStandIn {
public:
    using Answer = std::function<http_test::ScriptedResponse(const Received&)>;

    GameAnalyticsStandIn(std::string gameKey, std::string secretKey, int maxRequests = 100);

    std::string baseUrl() const;  // what "GA_BASE_URL" holds: ends with "/"
    const std::string& gameKey() const { return m_gameKey; }

    void onInit(Answer answer);
    void onEvents(Answer answer);
    void answerInit(int status, std::string body);
    void answerEvents(int status, std::string body = "{}");
    void release() { m_server.release(); }  // answers scripted with hold

    std::vector<Received> received() const;
    std::vector<Received> receivedAt(const std::string& endpoint) const;
    int requestCount() const { return m_server.requestCount(); }
    int badSignatures() const;

    // Every event of every "events" request, in arrival order.
    std::vector<JsonNode> events() const;
    std::vector<JsonNode> eventsOf(const std::string& category) const;

    // What a server would compute: Base64 of HMAC-SHA256(body, key), by OpenSSL.
    static std::string expectedSignature(const std::string& body, const std::string& key);

private:
    http_test::ScriptedResponse dispatch(const http_test::RecordedRequest& request);

    std::string m_gameKey;
    std::string m_secretKey;
    mutable std::mutex m_mutex;
    Answer m_onInit;
    Answer m_onEvents;
    std::vector<Received> m_received;
    http_test::TestServer m_server;  // last: its thread stops before the rest goes
};

}  // namespace ga_test
