#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CatalogueTestSupport.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "lobby/LevelBundleDownloader.h"
#include "lobby/LevelConfigModel.h"
#include "services/analytics/IAppEventForwarder.h"
#include "support/ShippedLevelBundle.h"
#include "support/ZipWriter.h"

namespace cataloguetest {

// The app events of the analytics layer, where the downloaders' custom events show.
class RecordingAppEvents : public IAppEventForwarder {
public:
    struct Event {
        std::string name;
        std::string value;
        std::map<std::string, std::string> params;
    };
    void postBusinessEvent(std::unordered_map<std::string, engine::Value>& /*params*/) override {}
    void postCustomEvent(const std::string& name, const std::string& value) override {
        events.push_back({name, value, {}});
    }
    void postCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
        events.push_back({name, "", params});
    }
    std::vector<Event> named(const std::string& name) const {
        std::vector<Event> found;
        for (const Event& event : events) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        return found;
    }
    std::vector<Event> events;
};

// The catalogue fixture with a scripted file server (path to answer, 404 otherwise), a manual
// clock that frames do not move, and records of the download events and analytics lines.
class DownloadTest : public CatalogueTest {
protected:
    using Progress = std::tuple<int, int, int>;
    using Result = std::pair<int, bool>;

    // A game whose three bundle parts (version 4) are small archives on the loopback server.
    Value bundleRow(int level, ValueMap extra = {}) {
        const std::string base = "/l" + std::to_string(level) + "/";
        for (const char* part : {"gfx", "common", "sfx"}) {
            answers[base + part + ".zip"] = zipAnswer({{std::string(part) + ".txt", part}});
        }
        extra["bundle_version"] = Value(4);
        extra["LevelBundle_HDR"] = fileObject(server.url(base + "gfx.zip"));
        extra["LevelBundle_Common"] = fileObject(server.url(base + "common.zip"));
        extra["sfx_android"] = fileObject(server.url(base + "sfx.zip"));
        return row(level, std::move(extra));
    }

    // The same with the parts holding a shipped level's files, so that the bundle reads whole.
    Value shippedLevelBundleRow(int level, int shippedLevel, ValueMap extra = {}) {
        Value record = bundleRow(level, std::move(extra));
        for (const auto& [tag, entries] : test_support::shippedLevelParts(shippedLevel, level)) {
            answers["/l" + std::to_string(level) + "/" + tag + ".zip"] = zipAnswer(entries);
        }
        return record;
    }

    explicit DownloadTest(engine::testing::HarnessOptions options = frozenClock()) : CatalogueTest(std::move(options)) {
        // The server's threads may still answer a transfer while the fixture goes, so the table
        // they read is shared with them rather than owned by the fixture alone.
        server.setScript([table = m_answerTable](const http_test::RecordedRequest& request) {
            const auto found = table->find(request.path);
            return found != table->end() ? found->second : http_test::reply(404, "missing");
        });
        AnalyticsHandler::getInstance()->setAppEventForwarder(&appEvents);
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        m_listeners.push_back(events->addCustomEventListener(
            LevelBundleDownloader::kProgressEvent, [this](engine::CustomEvent* event) {
                const auto* data = static_cast<const LevelBundleDownloader::Progress*>(event->getUserData());
                progress.emplace_back(data->levelId, data->pendingDownloads, data->requestedDownloads);
            }));
        m_listeners.push_back(events->addCustomEventListener(
            EventNames::LEVEL_BUNDLE_DOWNLOAD_EVENT, [this](engine::CustomEvent* event) {
                const auto* data = static_cast<const LevelDownloadResult*>(event->getUserData());
                bundleEvents.emplace_back(data->levelId, data->success);
            }));
        m_listeners.push_back(events->addCustomEventListener(
            LevelConfigHandler::kButtonDownloadEvent, [this](engine::CustomEvent* event) {
                const auto* data = static_cast<const LevelDownloadResult*>(event->getUserData());
                buttonEvents.emplace_back(data->levelId, data->success);
            }));
    }
    ~DownloadTest() override {
        finishDownloads();
        AnalyticsHandler::getInstance()->setAppEventForwarder(nullptr);
        for (engine::EventListener* listener : m_listeners) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        }
    }

    static engine::testing::HarnessOptions frozenClock() {
        engine::testing::HarnessOptions options;
        options.advanceClockWithFrames = false;
        return options;
    }

    // One transfer at a time, for the tests that watch the queue order; before the start-up.
    static void limitTransfers(int count) { CommonModule::getInstance()->setMaxConcurrentTransfers(count); }

    // Every download has reported, and so has every other transfer of the start-up (the remote
    // table's answer among them): none lands later at a catalogue the test has since replaced.
    void finishDownloads() {
        server.release();
        if (CHttpManager::hasInstance()) {
            EXPECT_TRUE(pump([] { return LevelConfigHandler::getRunningDownloadCount() == 0; }));
            EXPECT_TRUE(http_test::pumpUntilDelivered(harness));
        }
    }
    bool pump(const std::function<bool()>& done, double seconds = 30.0) {
        return http_test::pumpUntil(harness, done, seconds);
    }

    std::string writable(const std::string& name) const { return harness.writablePath() + name; }
    int requestsFor(const std::string& path) const {
        int count = 0;
        for (const auto& request : server.requests()) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> errorMessages() const {
        std::vector<std::string> messages;
        for (const auto& event : AnalyticsHandler::getInstance()->getPostedErrorEvents()) {
            EXPECT_EQ(event.fields.at("category"), "error");
            EXPECT_EQ(event.fields.at("severity"), "warning");
            messages.push_back(event.fields.at("message"));
        }
        return messages;
    }
    static int storedVersion(int levelId) { return LevelBundleDownloader::getStoredBundleVersion(levelId); }

    // A zip answer holding one file named after the part, so the test sees where it landed.
    static http_test::ScriptedResponse zipAnswer(const test_support::ZipEntries& entries) {
        return http_test::reply(200, test_support::zipBytes(entries), "application/zip");
    }

private:
    std::shared_ptr<std::map<std::string, http_test::ScriptedResponse>> m_answerTable =
        std::make_shared<std::map<std::string, http_test::ScriptedResponse>>();

protected:
    std::map<std::string, http_test::ScriptedResponse>& answers = *m_answerTable;
    RecordingAppEvents appEvents;
    std::vector<Progress> progress;
    std::vector<Result> bundleEvents;
    std::vector<Result> buttonEvents;

private:
    std::vector<engine::EventListener*> m_listeners;
};

}  // namespace cataloguetest
