/*
 * Plays the analytics service for the tests: it checks the signature of incoming requests, records
 * them and replies with scripted answers. The HTTP server calls dispatch() for a request, which
 * stores it in m_received and picks the init or events answer. Tests change those answers and read
 * the records while the server may be running, so the shared members are guarded by m_mutex. The
 * reading methods all start from the copy made by received(), and events() and eventsOf() parse
 * the recorded bodies into JsonNode trees.
 */
#include "GameAnalyticsStandIn.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <utility>

#include "engine/base/Json.h"

namespace ga_test {

namespace {

// Fills out recursively. Objects fill memberOrder and arrays fill children, while JSON null leaves
// the value empty. Names inside a nested object are read but their order is dropped, because just
// the child's value is kept.
void convert(const rapidjson::Value& json, JsonNode& out) {
    if (json.IsObject()) {
        engine::ValueMap members;
        for (const auto& member : json.GetObject()) {
            const std::string name(member.name.GetString(), member.name.GetStringLength());
            // Noted before the insert, so repeats stay visible: {"a":1,"a":2} gives the order a, a
            // and the value 1.
            out.memberOrder.push_back(name);
            JsonNode child;
            convert(member.value, child);
            members.emplace(name, std::move(child.value));  // a repeated name keeps its first value
        }
        out.value = engine::Value(std::move(members));
    } else if (json.IsArray()) {
        engine::ValueVector elements;
        for (const auto& element : json.GetArray()) {
            JsonNode child;
            convert(element, child);
            // Copied before the next line moves the whole child away; the other order would store
            // an emptied value.
            elements.push_back(child.value);
            out.children.push_back(std::move(child));
        }
        out.value = engine::Value(std::move(elements));
    } else if (json.IsInt64()) {
        // Tested before IsNumber, which is true for whole numbers too. So 7 becomes an int64_t,
        // while 7.0 becomes a double.
        out.value = engine::Value(static_cast<int64_t>(json.GetInt64()));
    } else if (json.IsNumber()) {
        out.value = engine::Value(json.GetDouble());
    } else if (json.IsString()) {
        out.value = engine::Value(std::string(json.GetString(), json.GetStringLength()));
    } else if (json.IsBool()) {
        out.value = engine::Value(json.GetBool());
    }
}

}  // namespace

// Leaves out untouched when the text does not parse. Empty text counts as an error.
bool parseJson(const std::string& text, JsonNode& out) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        return false;
    }
    // convert() appends to the lists, so a node used before has to be emptied first.
    out = JsonNode();
    convert(document, out);
    return true;
}

// HMAC-SHA256 of the body under the key, in Base64. The 32 bytes give 4 * 11 = 44 characters.
std::string GameAnalyticsStandIn::expectedSignature(const std::string& body, const std::string& key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(body.data()),
         body.size(), digest, &length);
    // Room for the largest digest plus the terminating zero that EVP_EncodeBlock writes but does
    // not count in its result.
    unsigned char encoded[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int size = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<char*>(encoded), static_cast<size_t>(size));
}

GameAnalyticsStandIn::GameAnalyticsStandIn(std::string gameKey, std::string secretKey, int maxRequests)
    : m_gameKey(std::move(gameKey)), m_secretKey(std::move(secretKey)), m_server(maxRequests) {
    // The default answers are in place before the script is set, so the first request already
    // finds them.
    answerInit(200, R"({"enabled":true,"server_ts":1700000000,"flags":[]})");
    answerEvents(200);
    m_server.setScript([this](const http_test::RecordedRequest& request) { return dispatch(request); });
}

std::string GameAnalyticsStandIn::baseUrl() const { return m_server.url("/v2/"); }

void GameAnalyticsStandIn::onInit(Answer answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onInit = std::move(answer);
}

void GameAnalyticsStandIn::onEvents(Answer answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onEvents = std::move(answer);
}

void GameAnalyticsStandIn::answerInit(int status, std::string body) {
    const http_test::ScriptedResponse response = http_test::reply(status, std::move(body), "application/json");
    // The lambda owns a copy of the response and can be called for any number of requests.
    onInit([response](const Received&) { return response; });
}

void GameAnalyticsStandIn::answerEvents(int status, std::string body) {
    const http_test::ScriptedResponse response = http_test::reply(status, std::move(body), "application/json");
    onEvents([response](const Received&) { return response; });
}

http_test::ScriptedResponse GameAnalyticsStandIn::dispatch(const http_test::RecordedRequest& request) {
    Received received;
    received.path = request.path;
    received.endpoint = request.path.substr(request.path.rfind('/') + 1);
    received.body = request.body;
    received.contentType = request.header("Content-Type");
    received.authorization = request.header("Authorization");
    // Computed over the raw body, so a change of a single byte in transit or in formatting shows.
    received.signatureValid = received.authorization == expectedSignature(request.body, m_secretKey);
    JsonNode ignored;
    received.bodyIsJson = parseJson(request.body, ignored);

    Answer answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before anything is refused, so tests also see requests that end in 401 or 404.
        m_received.push_back(received);
        // The whole path has to match. Another game key leaves the answer empty, which leads to
        // 404.
        const bool known = request.path == "/v2/" + m_gameKey + "/" + received.endpoint;
        if (known && received.endpoint == "init") {
            answer = m_onInit;
        } else if (known && received.endpoint == "events") {
            answer = m_onEvents;
        }
    }
    // Comes before the path check, so a badly signed request to an unknown path gets 401.
    if (!received.signatureValid) {
        return http_test::reply(401, R"({"error":"unauthorized"})", "application/json");
    }
    if (!answer) {
        return http_test::reply(404, "not found");
    }
    // Runs on a copy and after the lock is released, so an answer may call received() without
    // blocking itself.
    return answer(received);
}

std::vector<Received> GameAnalyticsStandIn::received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::vector<Received> GameAnalyticsStandIn::receivedAt(const std::string& endpoint) const {
    std::vector<Received> matching;
    for (const Received& request : received()) {
        if (request.endpoint == endpoint) {
            matching.push_back(request);
        }
    }
    return matching;
}

int GameAnalyticsStandIn::badSignatures() const {
    int count = 0;
    for (const Received& request : received()) {
        count += request.signatureValid ? 0 : 1;
    }
    return count;
}

// Joins the batches in order of arrival, refused ones included, and skips bodies that do not
// parse.
std::vector<JsonNode> GameAnalyticsStandIn::events() const {
    std::vector<JsonNode> all;
    for (const Received& request : receivedAt("events")) {
        JsonNode batch;
        if (parseJson(request.body, batch)) {
            for (JsonNode& event : batch.children) {
                all.push_back(std::move(event));
            }
        }
    }
    return all;
}

std::vector<JsonNode> GameAnalyticsStandIn::eventsOf(const std::string& category) const {
    std::vector<JsonNode> matching;
    for (JsonNode& event : events()) {
        // An event without a category is passed over here, before at() could fail on it.
        if (event.value.asValueMap().count("category") > 0 &&
            event.value.asValueMap().at("category").asString() == category) {
            matching.push_back(std::move(event));
        }
    }
    return matching;
}

}  // namespace ga_test
