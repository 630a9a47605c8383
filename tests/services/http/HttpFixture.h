#pragma once

#include <gtest/gtest.h>

#include "core/SingletonRegistry.h"
#include "support/HttpTestSupport.h"
#include "commonui/CommonModule.h"
#include "engine/testing/Harness.h"
#include "services/http/CHttpDownloader.h"
#include "services/http/CHttpManager.h"
#include "services/http/CHttpRequest.h"

namespace http_test {

// A fresh engine, a loopback server and, on first use, the transfer manager with the given
// limit. Teardown stops the manager (joining its worker) before the server and the engine go.
class HttpFixture : public ::testing::Test {
protected:
    void TearDown() override {
        SingletonRegistry::destroyAll();
        CHttpDownloader::setFileWriter(nullptr);
    }

    CHttpManager* manager(int maxConcurrentTransfers = -1) {
        if (!CHttpManager::hasInstance()) {
            CommonModule::getInstance()->setMaxConcurrentTransfers(maxConcurrentTransfers);
        }
        return CHttpManager::getInstance();
    }

    CHttpRequest* request(const std::string& path, CHttpRequest::EHttpRequestType type = CHttpRequest::TYPE_GET) {
        return CHttpRequest::requestByURL(server.url(path), type, 10, nullptr);
    }

    long long get(const std::string& path, IHttpRequestHandlerDelegate* delegate,
                  IHttpTransfer::Priority priority = IHttpTransfer::PRIORITY_NORMAL) {
        return manager()->startAsyncRequestHandlerFromRequest(request(path), delegate, priority);
    }

    bool pump(const std::function<bool()>& done, double seconds = 30.0) { return pumpUntil(harness, done, seconds); }

    std::string writable(const std::string& name) const { return harness.writablePath() + name; }

    engine::testing::Harness harness;
    TestServer server;
};

}  // namespace http_test
