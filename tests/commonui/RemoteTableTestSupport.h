#pragma once

#include <string>
#include <utility>

#include "PopupTestSupport.h"
#include "commonui/CommonModule.h"
#include "commonui/VersionUpdateModule.h"
#include "core/SingletonRegistry.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Value.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"
#include "services/http/CHttpManager.h"
#include "support/HttpTestSupport.h"

namespace commonuitest {

inline engine::Value tableOf(engine::ValueVector rows) {
    return engine::Value(engine::ValueMap{{"results", engine::Value(std::move(rows))}});
}

// A popup scene on the game's resources, the app version 1.0.0 with a store page, and the
// remote table client pointed at a loopback server that answers 404 unless a test says
// otherwise. The common module and the update module are gone when the test ends.
class RemoteTableTest : public PopupTest {
protected:
    static constexpr const char* kStoreUrl = "https://store.example/app";

    RemoteTableTest() {
        setConfiguration("1.0.0");
        ParseHandler::initialize("app-id", "rest-key", server.url("/parse/"));
        server.answer(http_test::reply(404, R"({"error": "not here"})", "application/json"));
    }
    ~RemoteTableTest() override {
        SingletonRegistry::destroyAll();
    }

    void setConfiguration(const std::string& appVersion) {
        const std::string file = harness.writablePath() + "Configurations-" + appVersion + ".plist";
        engine::FileUtils::getInstance()->writeValueMap(
            {{"APP_VERSION", engine::Value(appVersion)}, {"UNIVERSAL_STORE_URL", engine::Value(kStoreUrl)}}, file);
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile(file);
    }
    // Writes a table document under the writable path; returns its full path.
    std::string writeTable(const std::string& relativePath, const engine::Value& document) {
        const std::string path = harness.writablePath() + relativePath;
        engine::FileUtils::getInstance()->createDirectory(path.substr(0, path.rfind('/') + 1));
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeValueMap(document.asValueMap(), path));
        return path;
    }
    // Steps frames until the server has seen `count` requests and their answers have landed.
    void pumpRequests(int count) {
        EXPECT_TRUE(http_test::pumpUntil(harness, [&] { return server.requestCount() >= count; }));
        EXPECT_TRUE(http_test::pumpUntilDelivered(harness));
    }

    http_test::TestServer server;
};

}  // namespace commonuitest
