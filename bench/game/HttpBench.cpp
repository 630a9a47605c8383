// Many small GETs through the transfer manager against a loopback server: the cost of queueing,
// the worker's passes and the main-thread hand-over per request.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "commonui/CommonModule.h"
#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "services/http/CHttpManager.h"
#include "services/http/CHttpRequest.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CHttpResponse.h"
#include "services/http/IHttpRequestHandlerDelegate.h"

namespace {

class LoopbackServer {
public:
    LoopbackServer() {
        // One handler thread per kept-alive connection, so no request waits for a free thread.
        m_server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        m_server.set_tcp_nodelay(true);
        m_server.set_keep_alive_max_count(100000);
        m_server.Get("/small", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"ok\":true}", "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

class CountingDelegate : public IHttpRequestHandlerDelegate {
public:
    void onFinishReceiveResponse(CHttpRequestHandler* handler) override {
        ok += handler->getResponse()->isSuccess() ? 1 : 0;
        ++done;
    }
    void onFailResponse(CHttpRequestHandler*) override { ++done; }
    int done = 0;
    int ok = 0;
};

// state.range(0): requests per batch; state.range(1): the concurrent-transfer limit (-1 none).
void BM_SmallGets(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    LoopbackServer server;
    engine::Director* director = engine::Director::getInstance();
    CommonModule::getInstance()->setMaxConcurrentTransfers(static_cast<int>(state.range(1)));
    CHttpManager* manager = CHttpManager::getInstance();
    const std::string url = server.url("/small");
    CountingDelegate delegate;
    auto runBatch = [&] {
        delegate.done = 0;
        delegate.ok = 0;
        for (int i = 0; i < batch; ++i) {
            manager->startAsyncRequestHandlerFromRequest(
                CHttpRequest::requestByURL(url, CHttpRequest::TYPE_GET, 10, nullptr), &delegate);
        }
        // Frames of 0.1 s each deliver at once; a deadline keeps a broken run from hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (delegate.done < batch && std::chrono::steady_clock::now() < deadline) {
            director->mainLoop(CHttpManager::kUpdateInterval);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return batch - delegate.ok;
    };
    // The first batch opens the connections (a burst of connects can overflow the test server's
    // small listen backlog and wait for a SYN retry); the measured batches reuse them.
    runBatch();
    int64_t failed = 0;
    for (auto _ : state) {
        failed += runBatch();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["failed"] = static_cast<double>(failed);
    CHttpManager::destroyInstance();
    CommonModule::destroyInstance();
    engine::resetEngine();
}
BENCHMARK(BM_SmallGets)->Args({1, -1})->Args({10, -1})->Args({50, 4})->Args({50, 8})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UrlEscape(benchmark::State& state) {
    const std::string text = "where={\"level\":12,\"name\":\"Caf\xC3\xA9 du Jour\"}&order=-updatedAt";
    for (auto _ : state) {
        benchmark::DoNotOptimize(CHttpManager::urlEscape(text));
    }
}
BENCHMARK(BM_UrlEscape);

}  // namespace
