/*
 * Runs a local HTTP server in place of the leaderboard backend and lets a test script its answers.
 * Each recorded request is turned into a BackendCall with a short path and a decoded query, both
 * for the script that answers it and for calls(), which a test inspects afterwards. Constructing a
 * FakeBackend points ParseHandler at the server, so it must exist before the code under test sends
 * requests. deliverAll() then runs the harness until the traffic settles.
 */
#pragma once

#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/Harness.h"
#include "services/config/ParseHandler.h"
#include "services/http/CHttpManager.h"
#include "support/HttpTestSupport.h"

namespace leaderboard_test {

// One request as the backend saw it: method, path below the base and decoded query.
struct BackendCall {
    std::string method;
    std::string path;
    // A name that occurs more than once keeps its last value, and a name without "=" is present
    // with an empty one.
    std::map<std::string, std::string> query;
    std::string body;
};

// Undoes URL encoding: "a%2Cb+c" becomes "a,b c". A percent sign without two hex digits after it
// is copied as it stands, so "5%" stays "5%".
inline std::string decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound makes sure both digits exist before they are read. The casts are needed
        // because isxdigit is undefined for negative char values.
        if (text[i] == '%' && i + 2 < text.size() + 0 && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out.push_back(static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
            // Skips the two digits; the loop's own increment passes the percent sign.
            i += 2;
        } else if (text[i] == '+') {
            out.push_back(' ');
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

inline BackendCall toCall(const http_test::RecordedRequest& request) {
    BackendCall call;
    call.method = request.method;
    const std::string base = "/parse/";
    // rfind with position 0 can only match at the start, so this is a prefix test.
    // "/parse/classes/Leaderboard" becomes "classes/Leaderboard", and a path outside the base
    // stays whole.
    call.path = request.path.rfind(base, 0) == 0 ? request.path.substr(base.size()) : request.path;
    call.body = request.body;
    const size_t mark = request.target.find('?');
    if (mark != std::string::npos) {
        std::string query = request.target.substr(mark + 1);
        size_t start = 0;
        // After the last pair, end equals the size and start becomes size + 1, which stops the
        // loop. An empty query makes one pass with an empty pair, which is skipped.
        while (start <= query.size()) {
            const size_t end = std::min(query.find('&', start), query.size());
            const std::string pair = query.substr(start, end - start);
            // The pair is split before it is decoded, so an encoded "&" or "=" inside a value
            // cannot be taken for a separator.
            const size_t equals = pair.find('=');
            if (!pair.empty()) {
                call.query[decode(pair.substr(0, equals))] =
                    equals == std::string::npos ? "" : decode(pair.substr(equals + 1));
            }
            start = end + 1;
        }
    }
    return call;
}

// A loopback stand-in for the backend's REST interface below "/parse/": every request is
// answered by the script, which sees it decoded.
class FakeBackend {
public:
    using Script = std::function<http_test::ScriptedResponse(const BackendCall&)>;

    FakeBackend() {
        // Drops a manager left from earlier use, so that requests start with a fresh one.
        CHttpManager::destroyInstance();
        ParseHandler::initialize("app-id", "rest-key", server.url("/parse/"));
        // Until a test sets its own script, each request gets an empty result list.
        answerWith([](const BackendCall&) { return json(R"({"results":[]})"); });
    }
    ~FakeBackend() { CHttpManager::destroyInstance(); }  // its kept connections would hold the stop

    void answerWith(Script script) {
        server.setScript([script = std::move(script)](const http_test::RecordedRequest& request) {
            return script(toCall(request));
        });
    }
    std::vector<BackendCall> calls() const {
        std::vector<BackendCall> out;
        for (const auto& request : server.requests()) {
            out.push_back(toCall(request));
        }
        return out;
    }
    // Pumps until every answer, and every request an answer led to, has been handled.
    bool deliverAll(engine::testing::Harness& harness) const {
        // Handling an answer may send another request, so one pass is not enough. A round that
        // adds no request ends the wait; the limit of 20 makes an endless chain of requests fail
        // instead of hang.
        for (int round = 0; round < 20; ++round) {
            const int before = server.requestCount();
            if (!http_test::pumpUntilDelivered(harness)) {
                return false;
            }
            if (server.requestCount() == before && server.heldCount() == 0) {
                return true;
            }
            if (server.heldCount() > 0 && server.requestCount() == before) {
                return true;  // the rest waits for the test to release it
            }
        }
        return false;
    }
    static http_test::ScriptedResponse json(std::string body, int status = 200) {
        return http_test::reply(status, std::move(body), "application/json");
    }

    http_test::TestServer server;
};

}  // namespace leaderboard_test
