#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/http/IHttpDownloaderDelegate.h"
#include "services/http/IHttpRequestHandlerDelegate.h"

namespace engine::testing {
class Harness;
}

namespace http_test {

using HeaderLines = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    std::string target;  // path and query exactly as sent
    std::string path;
    std::string body;
    HeaderLines headers;  // names in lower case
    bool hasHeader(const std::string& name) const;
    std::string header(const std::string& name) const;  // "" when absent
};

struct ScriptedResponse {
    enum class Mode {
        Plain,            // Content-Length body; a 200 answer to a Range request becomes 206 with the slice
        Chunked,          // chunked body, sent as given whatever the request asked for
        ChunkedThenDrop,  // half the body, then the connection is dropped
    };
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    HeaderLines headers;
    Mode mode = Mode::Plain;
    size_t chunkSize = 1024;
    std::chrono::milliseconds chunkDelay{0};  // Plain only: the body trickles out with a known length
    std::chrono::milliseconds delay{0};  // before answering; cut short by release()
    bool hold = false;                   // answer only after release() (or a 30 s safety time-out)
};

ScriptedResponse reply(int status, std::string body = "", std::string contentType = "text/plain");

// A loopback server on 127.0.0.1 and an ephemeral port, started by the test and stopped when
// destroyed. Every method and path goes through one script; every request is recorded; past
// `maxRequests` requests it refuses with 503 so a runaway client cannot loop for long.
class TestServer {
public:
    using Script = std::function<ScriptedResponse(const RecordedRequest&)>;

    explicit TestServer(int maxRequests = 200);
    ~TestServer();  // releases held answers, stops and joins
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    void setScript(Script script);
    void answer(ScriptedResponse response);  // the same answer to everything
    int port() const;
    std::string url(const std::string& path) const;  // path starts with "/"
    int requestCount() const;
    std::vector<RecordedRequest> requests() const;
    int heldCount() const;  // answers waiting for release()
    void release();  // lets every held answer go, now and later
    void rearm();    // later answers are held again

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// Accepts one connection at a time and keeps the request bytes exactly as they arrived (the
// scripted server above normalises header order away); answers 200 with an empty body.
class RawCapture {
public:
    RawCapture();
    ~RawCapture();
    RawCapture(const RawCapture&) = delete;
    RawCapture& operator=(const RawCapture&) = delete;
    std::string url(const std::string& path) const;
    std::vector<std::string> requests() const;  // head and body of each request

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// A port on 127.0.0.1 where nothing listens: connections are refused.
int refusedPort();

// Accepts connections (in the kernel's backlog) and never answers.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    std::string url(const std::string& path) const;

private:
    int m_socket = -1;
    int m_port = -1;
};

// Steps frames, with a short real pause each so the worker gets time, until `done` or the
// wall-clock deadline; true when `done` held. The deadline only ends a failing wait, so it is
// generous: a loaded machine running sanitized tests in parallel can take seconds per transfer.
bool pumpUntil(engine::testing::Harness& harness, const std::function<bool()>& done, double seconds = 30.0);
// Waits, without stepping frames, until the transfer manager has nothing queued or running, then
// steps the frames of a further update that hands every result to its delegate, until none
// started another; true when that happened in time. The frames stepped do not depend on how long
// the transfers took. True at once without a transfer manager.
bool pumpUntilDelivered(engine::testing::Harness& harness, double seconds = 30.0);
// Steps frames for a stretch of real time.
void pumpFor(engine::testing::Harness& harness, double seconds);
// True while pumpUntil / pumpFor are inside a frame.
bool inFrame();

struct RequestCall {
    bool finished = false;  // onFinishReceiveResponse; false for onFailResponse
    int status = 0;
    bool success = false;
    std::string body;
    std::string error;
    std::string contentType;
    bool onMainThread = false;
    bool duringFrame = false;
};

class RecordingRequestDelegate : public IHttpRequestHandlerDelegate {
public:
    void onFinishReceiveResponse(CHttpRequestHandler* handler) override { record(handler, true); }
    void onFailResponse(CHttpRequestHandler* handler) override { record(handler, false); }

    std::vector<RequestCall> calls;
    std::function<void(CHttpRequestHandler*)> also;  // runs inside each callback

private:
    void record(CHttpRequestHandler* handler, bool finished);
};

struct DownloadCall {
    enum Kind { Progress, Failed, Finished };
    Kind kind = Progress;
    float progress = 0;
    int status = 0;
    std::string error;
    std::string path;
    bool onMainThread = false;
};

class RecordingDownloadDelegate : public IHttpDownloaderDelegate {
public:
    void onDownloadProgress(CHttpDownloader* downloader) override { record(downloader, DownloadCall::Progress); }
    void onDowloadFailed(CHttpDownloader* downloader) override { record(downloader, DownloadCall::Failed); }
    void onDownloadFinish(CHttpDownloader* downloader) override { record(downloader, DownloadCall::Finished); }

    std::vector<DownloadCall> calls;
    const DownloadCall* end() const;  // the failure or finish call, or null
    std::vector<float> progressValues() const;

private:
    void record(CHttpDownloader* downloader, DownloadCall::Kind kind);
};

std::string readFile(const std::string& path);  // "" when missing
void writeFile(const std::string& path, const std::string& content);
bool fileExists(const std::string& path);

}  // namespace http_test
