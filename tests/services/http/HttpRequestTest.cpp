/*
 * Checks HTTP requests from building to delivery: how parameters are escaped and joined, what
 * reaches the server, and how the outcome is told to a delegate. The first tests only build
 * CHttpRequest objects; the later ones hand a request to manager() and then call pump() until the
 * outcome is visible. Delivery happens in frames, so waiting without pumping shows no result. A
 * completed transfer has finished set and an empty error, whatever its HTTP status, while a broken
 * one carries a libcurl code as text and status 0.
 */
#include <gtest/gtest.h>

#include <thread>

#include "HttpFixture.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CHttpResponse.h"

namespace http_test {
namespace {

using Type = CHttpRequest::EHttpRequestType;

// Escaping works on bytes, not characters: the two UTF-8 bytes C3 A9 become %C3%A9, with
// upper-case hex digits. A space becomes %20 rather than "+", and "/" is escaped too, so the
// function suits single keys and values but not whole paths.
TEST(HttpUrlEscape, KeepsUnreservedAndEncodesEveryOtherByte) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"-._~", "-._~"},           {"azAZ09", "azAZ09"},       {"/", "%2F"},
        {"\xC3\xA9", "%C3%A9"},     {"two words", "two%20words"}, {"a&b=c?d", "a%26b%3Dc%3Fd"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CHttpManager::urlEscape(c.text), c.escaped) << c.text;
    }
}

class HttpRequestTest : public HttpFixture {};

TEST_F(HttpRequestTest, ParamsAreEscapedSortedAndKeepTheirFirstValue) {
    CHttpRequest* request = CHttpRequest::requestByURL("http://h/p", CHttpRequest::TYPE_GET, 5, nullptr);
    request->addParam("b", "two words");
    request->addParam("a", "1");
    request->addParam("a", "2");
    // The key "b" is already stored as "two words", so this later value is dropped, just as the
    // second "a" was. The key "c d" shows that keys are escaped like values.
    request->addParams({{"c d", "x/y"}, {"b", "ignored"}});
    // The text that is already in the string must survive, because the arguments are appended to
    // it rather than assigned.
    std::string out = "prefix:";
    request->getStringRepresentationArgument(out);
    EXPECT_EQ(out, "prefix:a=1&b=two%20words&c%20d=x%2Fy");

    // The parameter constructor takes pairs as they are, without escaping.
    CHttpRequest* raw = CHttpRequest::requestByURL("http://h/p", {{"k", "a b"}}, CHttpRequest::TYPE_GET, 5, nullptr);
    std::string rawOut;
    raw->getStringRepresentationArgument(rawOut);
    EXPECT_EQ(rawOut, "k=a b");
}

TEST_F(HttpRequestTest, CopyKeepsTheTargetAndDropsHeadersTagAndBody) {
    int userData = 0;
    CHttpRequest* request = CHttpRequest::requestByURL("http://h/p", CHttpRequest::TYPE_PUT, 42, &userData);
    request->addParam("k", "v");
    request->setTag("tag");
    request->setPostData("body");
    request->setHeaders({"X-A: 1"});
    request->setLowSpeedTimeout(7);

    CHttpRequest* copy = request->copy();
    // This has to be fatal: if copy() returned the same object, the comparisons below would
    // compare the request with itself.
    ASSERT_NE(copy, request);
    EXPECT_EQ(copy->getUrl(), "http://h/p");
    EXPECT_EQ(copy->getParams(), request->getParams());
    EXPECT_EQ(copy->getRequestType(), CHttpRequest::TYPE_PUT);
    EXPECT_EQ(copy->getConnectTimeout(), 42);
    EXPECT_EQ(copy->getLowSpeedTimeout(), 7);
    // The user data is carried over as the same pointer, so the original and the copy refer to one
    // object.
    EXPECT_EQ(copy->getUserData(), &userData);
    EXPECT_EQ(copy->getTag(), "");
    EXPECT_EQ(copy->getPostData(), "");
    EXPECT_TRUE(copy->getHeaders().empty());
}

TEST_F(HttpRequestTest, RequestsAsTheServerSeesThem) {
    server.answer({});
    const struct {
        Type type;
        const char* path;
        CHttpRequest::CHttpRequestParams params;
        const char* body;
        const char* method;
        // The path and query expected on the request line. In the first row "b" is listed before
        // "a", yet the query must read a=1&b=two%20words; without parameters no "?" is added.
        const char* target;
    } cases[] = {
        {CHttpRequest::TYPE_GET, "/get", {{"b", "two words"}, {"a", "1"}}, "", "GET", "/get?a=1&b=two%20words"},
        {CHttpRequest::TYPE_GET, "/plain", {}, "", "GET", "/plain"},
        {CHttpRequest::TYPE_POST, "/post", {}, "", "POST", "/post"},
        {CHttpRequest::TYPE_POST, "/post", {{"p", "1"}}, "{\"a\":1}", "POST", "/post?p=1"},
        {CHttpRequest::TYPE_PUT, "/put", {}, "put body", "PUT", "/put"},
        {CHttpRequest::TYPE_DELETE, "/delete", {}, "", "DELETE", "/delete"},
        // A GET never sends a body, even when one was set.
        {CHttpRequest::TYPE_GET, "/getbody", {}, "ignored", "GET", "/getbody"},
    };
    // One delegate collects the calls of all the requests, so it has to live until the last of
    // them is delivered.
    RecordingRequestDelegate delegate;
    for (const auto& c : cases) {
        CHttpRequest* r = request(c.path, c.type);
        for (const auto& [key, value] : c.params) {
            r->addParam(key, value);
        }
        r->setPostData(c.body);
        manager()->startAsyncRequestHandlerFromRequest(r, &delegate);
    }
    const size_t count = std::size(cases);
    // The transfers are started without waiting for one another, so the server's record is read
    // only once every request has had its call.
    ASSERT_TRUE(pump([&] { return delegate.calls.size() == count; }));
    std::vector<RecordedRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), count);
    for (const auto& c : cases) {
        // Arrival order is not fixed, so a request is looked up by method and target instead of by
        // index. The two POST rows stay apart because one target ends in "?p=1".
        auto it = std::find_if(seen.begin(), seen.end(), [&](const RecordedRequest& r) {
            return r.target == c.target && r.method == c.method;
        });
        ASSERT_NE(it, seen.end()) << c.method << " " << c.target;
        const std::string expectedBody = c.type == CHttpRequest::TYPE_GET ? "" : c.body;
        EXPECT_EQ(it->body, expectedBody) << c.target;
        // A POST or PUT has to announce its length even when the body is empty: the first POST row
        // expects "Content-Length: 0".
        if (c.type == CHttpRequest::TYPE_POST || c.type == CHttpRequest::TYPE_PUT) {
            EXPECT_EQ(it->header("Content-Length"), std::to_string(expectedBody.size())) << c.target;
        }
    }
    for (const RequestCall& call : delegate.calls) {
        EXPECT_TRUE(call.finished);
        EXPECT_EQ(call.status, 200);
    }
}

TEST_F(HttpRequestTest, RawRequestKeepsHeaderOrderAndASecondQuestionMark) {
    // The scripted server sorts headers and refuses a second "?", so these are read raw.
    RawCapture capture;
    // The URL already holds a query, and the added parameter is still joined with a "?" of its
    // own, which gives /q?x=1?k=v on the request line.
    CHttpRequest* r = CHttpRequest::requestByURL(capture.url("/q?x=1"), CHttpRequest::TYPE_GET, 10, nullptr);
    r->addParam("k", "v");
    // The names are deliberately not in alphabetical order, and the second has no space after its
    // colon, so both sorting and reformatting would show up below.
    r->setHeaders({"X-Zeta: 1", "Content-Type:application/json; charset=utf-8", "X-Alpha: 2"});
    RecordingRequestDelegate delegate;
    manager()->startAsyncRequestHandlerFromRequest(r, &delegate);
    ASSERT_TRUE(pump([&] { return !delegate.calls.empty(); }));
    ASSERT_EQ(capture.requests().size(), 1u);
    const std::string head = capture.requests()[0];
    // Searching backwards from position 0 can only match at the very start, so this tests a prefix
    // and does not scan the rest of the head.
    EXPECT_EQ(head.rfind("GET /q?x=1?k=v HTTP/1.1\r\n", 0), 0u) << head;
    const size_t zeta = head.find("X-Zeta: 1\r\n");
    const size_t type = head.find("Content-Type:application/json; charset=utf-8\r\n");
    const size_t alpha = head.find("X-Alpha: 2\r\n");
    ASSERT_NE(zeta, std::string::npos) << head;
    ASSERT_NE(type, std::string::npos) << head;
    ASSERT_NE(alpha, std::string::npos) << head;
    EXPECT_LT(zeta, type);
    EXPECT_LT(type, alpha);
}

// An HTTP error status is not a transport failure: finished is true and error stays empty, and
// only success and status tell the caller that the answer was a 404. The body and content type are
// still delivered.
TEST_F(HttpRequestTest, NotFoundIsACompletedTransferWithItsBody) {
    server.answer(reply(404, "no such table", "application/json"));
    RecordingRequestDelegate delegate;
    get("/missing", &delegate);
    ASSERT_TRUE(pump([&] { return !delegate.calls.empty(); }));
    ASSERT_EQ(delegate.calls.size(), 1u);
    const RequestCall& call = delegate.calls[0];
    EXPECT_TRUE(call.finished);
    EXPECT_FALSE(call.success);
    EXPECT_EQ(call.status, 404);
    EXPECT_EQ(call.body, "no such table");
    EXPECT_EQ(call.contentType, "application/json");
    EXPECT_EQ(call.error, "");
}

TEST_F(HttpRequestTest, ResultsArriveOnlyInTheUpdateOnTheMainThread) {
    server.answer(reply(200, "hello"));
    RecordingRequestDelegate delegate;
    get("/hello", &delegate);
    // The server answers at once and the worker takes the answer in, but nothing is delivered
    // while no frame runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Both halves are needed: the request count shows that the server was reached, and the zero
    // transfer count shows that the worker is done with the answer.
    auto answered = [&] { return server.requestCount() == 1 && manager()->getRunningTransferCount() == 0; };
    // The loop sleeps instead of calling pump(), because pumping runs frames and would deliver the
    // very result that must still be held back.
    while (!answered() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(answered());
    EXPECT_TRUE(delegate.calls.empty());
    ASSERT_TRUE(pump([&] { return !delegate.calls.empty(); }));
    EXPECT_TRUE(delegate.calls[0].onMainThread);
    EXPECT_TRUE(delegate.calls[0].duringFrame);
    EXPECT_EQ(delegate.calls[0].body, "hello");
}

TEST_F(HttpRequestTest, TransportFailuresReportTheLibcurlCode) {
    SilentListener silent;
    const struct {
        std::string url;
        const char* error;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(refusedPort()) + "/x", "7"},  // could not connect
        {silent.url("/stall"), "28"},                                       // nothing arrives within the limit
        {"gopher://127.0.0.1/x", "1"},                                      // only http and https
    };
    RecordingRequestDelegate delegate;
    for (const auto& c : cases) {
        CHttpRequest* r = CHttpRequest::requestByURL(c.url, CHttpRequest::TYPE_GET, 10, nullptr);
        // This keeps the stalled case short: the silent listener sends nothing, so the transfer
        // ends with code 28 after about a second.
        r->setLowSpeedTimeout(1);
        manager()->startAsyncRequestHandlerFromRequest(r, &delegate);
        ASSERT_TRUE(pump([&] { return !delegate.calls.empty(); })) << c.url;
        // The call is copied, since a reference into the vector would dangle after the clear()
        // below. Clearing makes the next round wait for its own call instead of seeing this one.
        const RequestCall call = delegate.calls.back();
        delegate.calls.clear();
        EXPECT_FALSE(call.finished) << c.url;
        EXPECT_EQ(call.error, c.error) << c.url;
        EXPECT_EQ(call.status, 0) << c.url;
        EXPECT_FALSE(call.success) << c.url;
    }
}

TEST_F(HttpRequestTest, RedirectsAreFollowedAFewTimesOverHttpOnly) {
    server.setScript([this](const RecordedRequest& r) {
        ScriptedResponse answer;
        if (r.path == "/moved") {
            answer.status = 302;
            answer.headers = {{"Location", server.url("/target")}};
        } else if (r.path == "/loop") {
            answer.status = 302;
            // The address redirects to itself, so only the limit on followed redirects ends this
            // transfer.
            answer.headers = {{"Location", server.url("/loop")}};
        } else if (r.path == "/tofile") {
            answer.status = 302;
            answer.headers = {{"Location", "file:///etc/hostname"}};
        } else {
            answer.body = "arrived";
        }
        return answer;
    });
    const struct {
        const char* path;
        bool finished;
        const char* error;
    } cases[] = {
        {"/moved", true, ""},
        {"/loop", false, "47"},   // too many redirects
        {"/tofile", false, "1"},  // a redirect may not leave http(s)
    };
    for (const auto& c : cases) {
        RecordingRequestDelegate delegate;
        get(c.path, &delegate);
        ASSERT_TRUE(pump([&] { return !delegate.calls.empty(); })) << c.path;
        EXPECT_EQ(delegate.calls[0].finished, c.finished) << c.path;
        EXPECT_EQ(delegate.calls[0].error, c.error) << c.path;
        if (c.finished) {
            EXPECT_EQ(delegate.calls[0].body, "arrived");
        }
    }
    const auto seen = server.requests();
    const auto loops = std::count_if(seen.begin(), seen.end(), [](const auto& r) { return r.path == "/loop"; });
    // Six requests are the first one plus at most five followed redirects.
    EXPECT_LE(loops, 6);
}

TEST_F(HttpRequestTest, HandlerWithoutDelegateIsDeliveredSilently) {
    server.answer(reply(200, "x"));
    get("/quiet", nullptr);
    // There is no delegate whose calls could be counted, so the test first waits for the request
    // to reach the server and then pumps until the harness has nothing left to deliver.
    ASSERT_TRUE(pump([&] { return server.requestCount() == 1; }));
    EXPECT_TRUE(pumpUntilDelivered(harness));
}

}  // namespace
}  // namespace http_test
