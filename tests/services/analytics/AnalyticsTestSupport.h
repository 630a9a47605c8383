#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GameAnalyticsStandIn.h"
#include "commonui/CommonModule.h"
#include "core/SingletonRegistry.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "platform/Device.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/http/CHttpManager.h"
#include "core/IEngineDelegate.h"

namespace ga_test {

constexpr const char* kGameKey = "testgamekey";
constexpr const char* kSecretKey = "s3cr3t-Key-for-tests";
constexpr int64_t kStartSeconds = 1700000000;  // the harness's clock, which frames do not move here

using LogCapture = engine::testing::LogCapture;

// One row of the events table; eventsJson holds a whole queue document, which may contain several
// events.
struct StoredRow {
    std::string sessionId;
    int64_t clientTs = 0;
    int sessionNumber = 0;
    std::string eventsJson;
};

// The rows of a queue database file, read as another process would; empty when there is none.
inline std::vector<StoredRow> readRows(const std::string& path) {
    std::vector<StoredRow> rows;
    sqlite3* database = nullptr;
    // Opened without the create flag, so a missing file is an error here and is not brought into
    // being. Tests that check that no database exists depend on this.
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // There is no order clause, so callers should not rely on the sequence of the rows.
        if (sqlite3_prepare_v2(database, "select session_id,client_ts,session_number,events_json from events", -1,
                               &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                StoredRow row;
                // Copied into the row at once, because SQLite may free the column text at the next
                // step.
                row.sessionId = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                row.clientTs = sqlite3_column_int64(statement, 1);
                row.sessionNumber = sqlite3_column_int(statement, 2);
                const auto* json = sqlite3_column_text(statement, 3);
                // A NULL column comes back as a null pointer, from which a std::string must not be
                // built; it is read as empty text.
                row.eventsJson = json != nullptr ? reinterpret_cast<const char*>(json) : "";
                rows.push_back(row);
            }
        }
        // Has to come before the close, which SQLite refuses while a statement is open. After a
        // failed prepare the statement is null, and finalizing null does nothing.
        sqlite3_finalize(statement);
    }
    // Also reached after a failed open, since SQLite usually hands out a handle even then.
    sqlite3_close(database);
    return rows;
}

// Categories of the events stored in a row's queue document, in order.
inline std::vector<std::string> storedCategories(const StoredRow& row) {
    std::vector<std::string> categories;
    JsonNode document;
    // Text that does not parse gives an empty list. A document that does parse must have
    // event_queue, and each event in it a category.
    if (parseJson(row.eventsJson, document)) {
        for (const engine::Value& event : document.value.asValueMap().at("event_queue").asValueVector()) {
            categories.push_back(event.asValueMap().at("category").asString());
        }
    }
    return categories;
}

// A player who only answers the questions analytics asks: the stars and XP a test chooses,
// nothing else held or bought.
class FakeEngineDelegate : public IEngineDelegate {
public:
    void addCredits(long long, bool, bool, bool) override {}
    long long getCurrentCredits() const override { return 0; }
    void addGems(long long, bool, bool, bool) override {}
    long long getCurrentGems() const override { return 0; }
    bool isPayingUser() const override { return false; }
    int getCurrentStars() const override { return stars; }
    engine::Layer* getPopupLayer() const override { return nullptr; }
    long long getPlayerMaxBet() const override { return 0; }
    int getCurrentPlayingLevel() const override { return 0; }
    double getCurrentPlayerXP() const override { return xp; }

    // Plain public members, so a test can change them between two calls. The defaults differ from
    // the zeros returned elsewhere, so a figure taken from the wrong getter stands out.
    int stars = 7;
    double xp = 1234.5;
};

// A fresh engine whose clock stands still unless a test moves it, a recording Java part, a phone
// that is online, and a GameAnalytics stand-in that the configuration store points at.
class AnalyticsTest : public ::testing::Test {
protected:
    // Static, because it is called to build the constructor's argument, before any member exists.
    static engine::testing::HarnessOptions harnessOptions() {
        engine::testing::HarnessOptions options;
        options.advanceClockWithFrames = false;
        return options;
    }

    AnalyticsTest() : AnalyticsTest(harnessOptions()) {}
    // Lets a derived fixture pass harness options of its own, for instance a clock that moves with
    // the frames.
    explicit AnalyticsTest(engine::testing::HarnessOptions options)
        : harness(std::move(options)),
          javaPart(std::make_shared<platform::RecordingJavaPart>()),
          standIn(kGameKey, kSecretKey) {
        // The device settings are shared by the whole process, so whatever an earlier test left is
        // cleared first.
        platform::Device::reset();
        platform::DeviceSettings device;
        device.manufacturer = "Google";
        device.model = "Pixel 7";
        device.osVersion = "13";
        device.uniqueIdentifier = "device-1";
        device.connectedToInternet = true;
        platform::Device::setSettings(device);
        platform::JavaPart::install(javaPart);
        configure(standIn.baseUrl(), kGameKey, kSecretKey);
    }

    ~AnalyticsTest() override {
        // The manager first: it joins its worker before the stand-in's server goes.
        SingletonRegistry::destroyAll();
        NDKHelper::removeAllSelectors();
        // Later tests must not go on recording into this fixture's object.
        platform::JavaPart::install(nullptr);
        platform::Device::reset();
    }

    void configure(const std::string& baseUrl, const std::string& gameKey, const std::string& secretKey) {
        const std::string path = harness.writablePath() + "Configurations.plist";
        engine::FileUtils::getInstance()->writeValueMap(
            engine::ValueMap{{"GA_BASE_URL", engine::Value(baseUrl)},
                             {"GA_KEY", engine::Value(gameKey)},
                             {"GA_SECRET_KEY", engine::Value(secretKey)}},
            path);
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile(path);
    }

    void setOnline(bool online) {
        // Starts from the current settings, so the identifier and the other device data stay as
        // they are.
        platform::DeviceSettings device = platform::Device::settings();
        device.connectedToInternet = online;
        platform::Device::setSettings(device);
    }

    // The result tells whether the condition was met within the limit, so callers should assert
    // it.
    bool pump(const std::function<bool()>& done, double seconds = 30.0) {
        return http_test::pumpUntil(harness, done, seconds);
    }

    std::string databasePath() const { return harness.writablePath() + "GA_events.db3"; }
    std::vector<StoredRow> rows() const { return readRows(databasePath()); }

    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    GameAnalyticsStandIn standIn;
};

}  // namespace ga_test
