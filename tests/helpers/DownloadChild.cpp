// A process whose only work is one download, for tests that kill a process mid-transfer.
// Usage: http_download_child URL TARGET. The tests kill it long before its 20 s run out.
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/testing/Harness.h"
#include "services/http/CHttpManager.h"
#include "services/http/CHttpRequest.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s URL TARGET\n", argv[0]);
        return 1;
    }
    engine::testing::HarnessOptions options;
    options.temporaryWritablePath = false;  // a killed process could not remove it
    engine::testing::Harness harness(options);
    CHttpManager::getInstance()->startAsyncDownload(
        CHttpRequest::requestByURL(argv[1], CHttpRequest::TYPE_GET, 10, nullptr), argv[2], false, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        harness.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    CHttpManager::destroyInstance();
    return 2;
}
