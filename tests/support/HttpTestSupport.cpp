/*
 * Gives HTTP tests both ends of a loopback connection: servers that answer by script, keep raw
 * bytes, stay silent or refuse, and the frame stepping and recording delegates that watch the
 * client. The scripted server runs each request on a library thread, so the script, the request
 * log and the release state share one mutex, and a condition variable wakes held or delayed
 * answers. On the client side the pump functions step the harness and raise a file-wide flag
 * around each step. The request delegate copies that flag into each call it records, so a test can
 * tell when its callbacks ran.
 */
#include "support/HttpTestSupport.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/app/Director.h"
#include "engine/testing/Harness.h"
#include "services/http/CHttpDownloader.h"
#include "services/http/CHttpManager.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CHttpResponse.h"

namespace http_test {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 0x7F can be.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Raised only around harness steps and lowered for the sleeps and waits between them.
bool s_inFrame = false;

// Going through duration<double> keeps fractions such as 0.25 s, and the steady clock does not
// jump when the system time is changed.
std::chrono::steady_clock::time_point deadlineAfter(double seconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

// dispatch() stores names in lower case, so only the asked name needs folding.
bool RecordedRequest::hasHeader(const std::string& name) const {
    const std::string key = lower(name);
    return std::any_of(headers.begin(), headers.end(), [&key](const auto& line) { return line.first == key; });
}

// The first match wins when a header was sent twice. An empty result can also mean an empty value;
// hasHeader() tells the two apart.
std::string RecordedRequest::header(const std::string& name) const {
    const std::string key = lower(name);
    for (const auto& line : headers) {
        if (line.first == key) {
            return line.second;
        }
    }
    return std::string();
}

ScriptedResponse reply(int status, std::string body, std::string contentType) {
    ScriptedResponse response;
    response.status = status;
    response.body = std::move(body);
    response.contentType = std::move(contentType);
    return response;
}

// The mutex guards script, requests, released and held. port and maxRequests are set before the
// thread starts and only read afterwards, so they need no lock.
struct TestServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = -1;
    int maxRequests = 0;
    mutable std::mutex mutex;
    std::condition_variable releasedCondition;
    bool released = false;
    int held = 0;
    Script script;
    std::vector<RecordedRequest> requests;

    void dispatch(const httplib::Request& request, httplib::Response& response);
    // Waits for release() up to `limit`.
    void waitForRelease(std::chrono::milliseconds limit, bool countAsHeld);
};

// The count rises under the same lock that wait_for gives up only once it waits, so a test that
// sees heldCount() rise and then calls release() does wake that answer. If release() came earlier,
// the wait ends at once. Delays and chunk pauses pass false and stay out of heldCount().
void TestServer::Impl::waitForRelease(std::chrono::milliseconds limit, bool countAsHeld) {
    std::unique_lock<std::mutex> lock(mutex);
    if (countAsHeld) {
        ++held;
    }
    releasedCondition.wait_for(lock, limit, [this] { return released; });
    if (countAsHeld) {
        --held;
    }
}

void TestServer::Impl::dispatch(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.target = request.target;
    recorded.path = request.path;
    recorded.body = request.body;
    for (const auto& [name, value] : request.headers) {
        recorded.headers.emplace_back(lower(name), value);
    }
    Script current;
    bool refused = false;
    {
        // Recording and counting under one lock gives each request its own place: with maxRequests
        // 2 the third makes the size 3 and is refused, yet still recorded. The script is copied so
        // that it can run without the mutex, and a setScript() meanwhile affects later requests
        // only.
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(recorded);
        refused = static_cast<int>(requests.size()) > maxRequests;
        current = script;
    }
    // A request that arrives before any script was set is refused as well.
    if (refused || !current) {
        response.status = 503;
        response.set_content("refused", "text/plain");
        return;
    }
    // Runs on a handler thread, possibly several at once, so a script with state of its own must
    // guard it. As the mutex is free here, a script may call requests() or requestCount().
    const ScriptedResponse answer = current(recorded);
    // A hold takes precedence, and the delay is then ignored.
    if (answer.hold) {
        waitForRelease(std::chrono::milliseconds(30000), true);
    } else if (answer.delay.count() > 0) {
        waitForRelease(answer.delay, false);
    }
    for (const auto& [name, value] : answer.headers) {
        response.set_header(name, value);
    }
    switch (answer.mode) {
        case ScriptedResponse::Mode::Plain:
            // Left unset, the status becomes 200, or 206 with the slice for a Range request.
            if (answer.status != 200) {
                response.status = answer.status;
            }
            if (answer.chunkDelay.count() > 0) {
                // The provider runs after dispatch() has returned and `answer` is gone, so it
                // needs its own copy of the body.
                const std::string body = answer.body;
                // A chunk size of 0 would write nothing and never advance, hence at least 1.
                const size_t chunk = std::max<size_t>(1, answer.chunkSize);
                const auto pause = answer.chunkDelay;
                // Called again until the whole length is written, one chunk a call: 2500 bytes in
                // chunks of 1024 go out as 1024, 1024 and 452, each after a pause. After release()
                // the pauses no longer wait.
                response.set_content_provider(
                    body.size(), answer.contentType.c_str(),
                    [this, body, chunk, pause](size_t offset, size_t length, httplib::DataSink& sink) {
                        waitForRelease(pause, false);
                        return sink.write(body.data() + offset, std::min(chunk, length));
                    });
            } else {
                response.set_content(answer.body, answer.contentType.c_str());
            }
            break;
        case ScriptedResponse::Mode::Chunked:
        case ScriptedResponse::Mode::ChunkedThenDrop: {
            response.status = answer.status;
            const bool drop = answer.mode == ScriptedResponse::Mode::ChunkedThenDrop;
            const std::string body = answer.body;
            // Dropping a 3000-byte body gives a limit of 1500: chunks of 1024 and 476 go out, then
            // the call at offset 1500 aborts.
            const size_t limit = drop ? body.size() / 2 : body.size();
            const size_t chunk = std::max<size_t>(1, answer.chunkSize);
            response.set_chunked_content_provider(
                answer.contentType, [body, limit, chunk, drop](size_t offset, httplib::DataSink& sink) {
                    if (offset >= limit) {
                        if (drop) {
                            return false;  // abort: the client sees a broken chunked body
                        }
                        // Ends the chunked body properly; without it the provider would be called
                        // again at the same offset.
                        sink.done();
                        return true;
                    }
                    const size_t size = std::min(chunk, limit - offset);
                    return sink.write(body.data() + offset, size);
                });
            break;
        }
    }
}

TestServer::TestServer(int maxRequests) : m_impl(std::make_unique<Impl>()) {
    m_impl->maxRequests = maxRequests;
    // Enough handler threads that every held answer of a test can wait at once.
    m_impl->server.new_task_queue = [] { return new httplib::ThreadPool(40); };
    // Headers and body go out in separate writes: without this each answer waits for a delayed ACK.
    m_impl->server.set_tcp_nodelay(true);
    // The raw pointer stays valid because the destructor joins the server thread before m_impl is
    // destroyed.
    auto handler = [impl = m_impl.get()](const httplib::Request& request, httplib::Response& response) {
        impl->dispatch(request, response);
    };
    m_impl->server.Get(".*", handler);
    m_impl->server.Post(".*", handler);
    m_impl->server.Put(".*", handler);
    m_impl->server.Delete(".*", handler);
    m_impl->server.Patch(".*", handler);
    m_impl->port = m_impl->server.bind_to_any_port("127.0.0.1");
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Returns only once the accept loop runs, so a test can send at once; the wait is given up
    // after 5 seconds.
    while (!m_impl->server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Releasing comes first: the server thread joins its handlers while stopping, and a held one would
// keep it waiting up to 30 seconds.
TestServer::~TestServer() {
    release();
    m_impl->server.stop();
    if (m_impl->thread.joinable()) {
        m_impl->thread.join();
    }
}

void TestServer::setScript(Script script) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->script = std::move(script);
}

void TestServer::answer(ScriptedResponse response) {
    setScript([response](const RecordedRequest&) { return response; });
}

int TestServer::port() const {
    return m_impl->port;
}

std::string TestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_impl->port) + path;
}

int TestServer::requestCount() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return static_cast<int>(m_impl->requests.size());
}

// Returns a copy, since handler threads may append while the test reads.
std::vector<RecordedRequest> TestServer::requests() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->requests;
}

int TestServer::heldCount() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->held;
}

// Call it once heldCount() is back to 0: a waiter woken by release() checks the flag again under
// the mutex and goes on waiting if it is false by then.
void TestServer::rearm() {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->released = false;
}

// The flag is set under the mutex so that no waiter can check it, miss the change and then sleep
// through the notification. It stays set until rearm().
void TestServer::release() {
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->released = true;
    }
    m_impl->releasedCondition.notify_all();
}

namespace {

// Port 0 lets the kernel pick a free port, which getsockname reads back. The socket is not
// listening yet, and the caller owns the descriptor.
int boundSocket(int* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

struct RawCapture::Impl {
    int socket = -1;
    int port = -1;
    std::atomic<bool> stop{false};
    std::thread thread;
    mutable std::mutex mutex;
    std::vector<std::string> requests;

    void serve();
};

// The short poll keeps the loop coming back to `stop`, which a blocking accept would not do.
void RawCapture::Impl::serve() {
    while (!stop.load()) {
        pollfd listening{socket, POLLIN, 0};
        if (::poll(&listening, 1, 20) <= 0) {
            continue;
        }
        const int connection = ::accept(socket, nullptr, nullptr);
        if (connection < 0) {
            continue;
        }
        std::string data;
        // npos means that the end of the head has not arrived yet.
        size_t expected = std::string::npos;
        // A request still incomplete after 3 seconds is recorded as far as it came.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < deadline && (expected == std::string::npos || data.size() < expected)) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 20) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
            if (count <= 0) {
                break;
            }
            data.append(buffer, static_cast<size_t>(count));
            // Searches all the data so far, because the blank line may be split between two reads.
            const size_t headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos && expected == std::string::npos) {
                const std::string head = lower(data.substr(0, headEnd));
                const size_t length = head.find("content-length:");
                // With 120 bytes before the blank line and "Content-Length: 5", expected is 120 +
                // 4 + 5 = 129. Without that header the request ends at the blank line. The 15 is
                // the length of "content-length:".
                expected = headEnd + 4 + (length == std::string::npos ? 0 : std::stoul(head.substr(length + 15)));
            }
        }
        {
            // Stored before the reply is sent, so a client that has its answer finds the request
            // in requests().
            std::lock_guard<std::mutex> lock(mutex);
            requests.push_back(data);
        }
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(connection);
    }
}

RawCapture::RawCapture() : m_impl(std::make_unique<Impl>()) {
    m_impl->socket = boundSocket(&m_impl->port);
    ::listen(m_impl->socket, 16);
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->serve(); });
}

// The thread polls the socket until it is joined, so the socket is closed last.
RawCapture::~RawCapture() {
    m_impl->stop.store(true);
    m_impl->thread.join();
    ::close(m_impl->socket);
}

std::string RawCapture::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_impl->port) + path;
}

std::vector<std::string> RawCapture::requests() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->requests;
}

int refusedPort() {
    int port = 0;
    const int fd = boundSocket(&port);
    ::close(fd);  // bound and closed without listening: nothing answers there now
    return port;
}

// The kernel completes connections in the backlog without an accept, so a client connects and then
// waits for an answer.
SilentListener::SilentListener() {
    m_socket = boundSocket(&m_port);
    ::listen(m_socket, 16);
}

SilentListener::~SilentListener() {
    if (m_socket >= 0) {
        ::close(m_socket);
    }
}

std::string SilentListener::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

// `done` is checked before the deadline, so a condition that already holds steps no frame and one
// met in the last frame still counts.
bool pumpUntil(engine::testing::Harness& harness, const std::function<bool()>& done, double seconds) {
    const auto deadline = deadlineAfter(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        s_inFrame = true;
        harness.step();
        s_inFrame = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One deadline covers all rounds. A delegate that starts another transfer makes idle() false, and
// the next round waits for that one too.
bool pumpUntilDelivered(engine::testing::Harness& harness, double seconds) {
    const auto deadline = deadlineAfter(seconds);
    auto idle = [] {
        if (!CHttpManager::hasInstance()) {
            return true;
        }
        CHttpManager* manager = CHttpManager::getInstance();
        return manager->getPendingCount() == 0 && manager->getRunningTransferCount() == 0;
    };
    while (true) {
        // The transfers run on the worker without frames: frames stepped while they run would
        // count the machine's speed (a banner's time on screen would pass on a loaded machine).
        if (CHttpManager::hasInstance() &&
            !CHttpManager::getInstance()->waitUntilIdle(std::max(deadline - std::chrono::steady_clock::now(),
                                                                 std::chrono::steady_clock::duration::zero()))) {
            return false;
        }
        // Finished transfers reach their delegates in the manager's next update, which runs on
        // frame time: these frames cover one whatever the machine's speed.
        s_inFrame = true;
        harness.stepSeconds(CHttpManager::kUpdateInterval);
        harness.step();
        s_inFrame = false;
        if (idle()) {
            return true;
        }
    }
}

// The condition never holds, so the deadline ends the loop and the false result is dropped.
void pumpFor(engine::testing::Harness& harness, double seconds) {
    pumpUntil(harness, [] { return false; }, seconds);
}

bool inFrame() {
    return s_inFrame;
}

// Copies the values during the callback, so tests can check them without keeping the handler. The
// call is stored before `also` runs, which can therefore read it from calls.back().
void RecordingRequestDelegate::record(CHttpRequestHandler* handler, bool finished) {
    RequestCall call;
    call.finished = finished;
    call.status = handler->getResponse()->getResponseCode();
    call.success = handler->getResponse()->isSuccess();
    call.body = *handler->getResponse()->getOutputData();
    call.contentType = handler->getResponse()->getContentType();
    call.error = handler->getError();
    call.onMainThread = engine::Director::getInstance()->isMainThread();
    call.duringFrame = inFrame();
    calls.push_back(call);
    if (also) {
        also(handler);
    }
}

// The pointer goes into `calls`, so a later callback that grows the vector can invalidate it.
const DownloadCall* RecordingDownloadDelegate::end() const {
    for (const DownloadCall& call : calls) {
        if (call.kind != DownloadCall::Progress) {
            return &call;
        }
    }
    return nullptr;
}

std::vector<float> RecordingDownloadDelegate::progressValues() const {
    std::vector<float> values;
    for (const DownloadCall& call : calls) {
        if (call.kind == DownloadCall::Progress) {
            values.push_back(call.progress);
        }
    }
    return values;
}

// Progress is taken for failures and finishes too, which shows how far the download had come.
void RecordingDownloadDelegate::record(CHttpDownloader* downloader, DownloadCall::Kind kind) {
    DownloadCall call;
    call.kind = kind;
    call.progress = downloader->getProgress();
    call.status = downloader->getResponseCode();
    call.error = downloader->getError();
    call.path = downloader->getPath();
    call.onMainThread = engine::Director::getInstance()->isMainThread();
    calls.push_back(call);
}

// An existing empty file gives "" as well; fileExists() tells the two apart.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::string();
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Creates the parent directories and replaces earlier content; the stream is closed on return, so
// the file can be read right after.
void writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

bool fileExists(const std::string& path) {
    return std::filesystem::is_regular_file(path);
}

}  // namespace http_test
