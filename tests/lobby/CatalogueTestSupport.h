#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonRegistry.h"
#include "support/HttpTestSupport.h"
#include "commonui/CommonModule.h"
#include "commonui/LocalizationHandler.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Plist.h"
#include "engine/services/Value.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "lobby/LevelConfigHandler.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"
#include "services/http/CHttpManager.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/notifications/LocalNotificationModel.h"

namespace cataloguetest {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::testing::LogCapture;

// A table row as the backend sends it: a game every version runs, for every platform, plus `extra`.
inline Value row(int level, ValueMap extra = {}) {
    ValueMap fields{{"level", Value(level)}, {"MinRequiredEngineVersion", Value("1.0.0")}, {"platform", Value("all")}};
    for (auto& [key, value] : extra) {
        fields[key] = std::move(value);
    }
    return Value(std::move(fields));
}

// A harness on the game's own resources instead of the tests' fixtures.
inline engine::testing::HarnessOptions onTheGamesResources() {
    engine::testing::HarnessOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    return options;
}

inline Value fileObject(const std::string& url) { return Value(ValueMap{{"url", Value(url)}}); }

inline Value table(ValueVector rows) { return Value(ValueMap{{"results", Value(std::move(rows))}}); }

// The time zone of the process for one test; the earlier one comes back afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* earlier = std::getenv("TZ")) {
            m_earlier = earlier;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (m_earlier) {
            setenv("TZ", m_earlier->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

    // Milliseconds since the epoch of a local wall-clock time (month 1 to 12).
    static int64_t localMs(int year, int month, int day, int hour, int minute = 0) {
        std::tm fields{};
        fields.tm_year = year - 1900;
        fields.tm_mon = month - 1;
        fields.tm_mday = day;
        fields.tm_hour = hour;
        fields.tm_min = minute;
        fields.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&fields)) * 1000;
    }

private:
    std::optional<std::string> m_earlier;
};

// A fresh engine on tests/lobby/fixtures with a recording Java part, the app version 1.0.0, the
// remote table client pointed at a loopback server and the game installed at the clock's start.
// Every singleton the catalogue touches is gone when the test ends.
class CatalogueTest : public ::testing::Test {
protected:
    explicit CatalogueTest(engine::testing::HarnessOptions options = {})
        : harness(std::move(options)), javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::JavaPart::install(javaPart);
        setAppVersion("1.0.0");
        ParseHandler::initialize("app-id", "rest-key", server.url("/parse/"));
        server.answer(http_test::reply(404, R"({"error": "not here"})", "application/json"));
        installedDaysAgo(0);
    }
    ~CatalogueTest() override {
        // Downloaders end only through their transfers' results: let every one report.
        if (CHttpManager::hasInstance()) {
            server.release();
            EXPECT_TRUE(http_test::pumpUntil(harness, [] { return LevelConfigHandler::getRunningDownloadCount() == 0; }))
                << LevelConfigHandler::getRunningDownloadCount() << " downloads still run";
        }
        SingletonRegistry::destroyAll();
        LocalizationHandler::reset();
        NDKHelper::removeAllSelectors();
        platform::JavaPart::install(nullptr);
    }

    void setAppVersion(const std::string& version) {
        const std::string file = harness.writablePath() + "Configurations-" + version + ".plist";
        engine::FileUtils::getInstance()->writeValueMap({{"APP_VERSION", Value(version)}}, file);
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile(file);
        CommonModule::destroyInstance();  // it reads the app's version once
    }
    void installedDaysAgo(int days) {
        CommonModule::destroyInstance();
        const int64_t installTime = harness.clock().now() / 1000 - static_cast<int64_t>(days) * 86400;
        store()->setString("GAME_COMMON_INSTALL_TIME", std::to_string(installTime));
    }

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

    // The stored copy of the remote table, as a reply would have left it.
    void storeTable(ValueVector rows) {
        files()->createDirectory(harness.writablePath() + "ModuleLevelConfig/");
        ASSERT_TRUE(
            files()->writeValueMap(table(std::move(rows)).asValueMap(), LevelConfigHandler::getStoredTablePath()));
    }
    void writeFile(const std::string& path, const std::string& text) {
        const size_t slash = path.rfind('/');
        files()->createDirectory(path.substr(0, slash + 1));
        ASSERT_TRUE(files()->writeText(path, text));
    }
    // Start-up as the loading task runs it.
    static void initialize() {
        LevelConfigHandler::initializeLevelConfig("HDR", "levels/level%d/gfx/%s/", "level_button.png");
    }
    // Start-up on a stored table of these rows.
    void initializeWith(ValueVector rows) {
        storeTable(std::move(rows));
        initialize();
    }

    static std::vector<int> lobbyList() {
        std::vector<int> ids;
        for (int position = 0; position < LevelConfigHandler::getActiveLevelCount(); ++position) {
            ids.push_back(LevelConfigHandler::getLevelIdForIndex(position));
        }
        return ids;
    }
    static const LocalNotificationModel* notification(const std::string& key) {
        for (const auto& model : LocalNotificationHandler::getInstance()->getNotifications()) {
            if (model->getKey() == key) {
                return model.get();
            }
        }
        return nullptr;
    }

    // Crash-report lines only count when they reach the analytics receiver.
    std::vector<std::string> crashLogLines() const {
        for (const auto& message : javaPart->messagesNamed("_postCrashlyticsCustomLog")) {
            EXPECT_EQ(message.receiver, "ndk-receiver-analytics-module");
        }
        return javaPart->crashLogLines();
    }
    // The values a crash-report context key was given, in order.
    std::vector<std::string> customKeyValues(const std::string& key) const {
        std::vector<std::string> values;
        for (const auto& message : javaPart->messagesNamed("_setCrashlyticsCustomKey")) {
            const ValueMap& params = message.params.asValueMap();
            if (params.at("key").asString() == key) {
                values.push_back(params.at("value").asString());
            }
        }
        return values;
    }

    engine::testing::Harness harness;
    http_test::TestServer server;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
};

}  // namespace cataloguetest
