#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commonui/LocalizationHandler.h"
#include "commonui/ResolutionSelector.h"
#include "core/EventNames.h"
#include "core/IEngineDelegate.h"
#include "core/SingletonRegistry.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "platform/Device.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"

namespace adstest {

class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A player with nothing, for the analytics' player context.
class NoPlayer : public IEngineDelegate {
public:
    void addCredits(long long, bool, bool, bool) override {}
    long long getCurrentCredits() const override { return 0; }
    void addGems(long long, bool, bool, bool) override {}
    long long getCurrentGems() const override { return 0; }
    bool isPayingUser() const override { return false; }
    int getCurrentStars() const override { return 0; }
    engine::Layer* getPopupLayer() const override { return nullptr; }
    long long getPlayerMaxBet() const override { return 0; }
    int getCurrentPlayingLevel() const override { return 0; }
    double getCurrentPlayerXP() const override { return 0; }
};

inline engine::testing::HarnessOptions onResourcesWithStoreFile() {
    engine::testing::HarnessOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    options.memoryOnlyStore = false;  // a launch reads what the last one flushed
    return options;
}

// The shipped resources, a key-value store in its file, a recording Java part and a backend that
// answers no table (the shipped or cached copies stay). Events "MANAGED_BACKGROUND_TASK_STARTED"
// and the engine log are recorded in one list with the Java part's messages, in order.
class AdsTest : public engine::testing::ContractTest {
protected:
    explicit AdsTest(engine::testing::HarnessOptions options = onResourcesWithStoreFile())
        : harness(std::move(options)), javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::JavaPart::install(javaPart);
        engine::setLogSink([this](engine::LogLevel, const std::string& tag, const std::string& message) {
            logLines.push_back(tag + ": " + message);
        });
        for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) {
            engine::FileUtils::getInstance()->addSearchPath(folder);
        }
        ResolutionSelector::setResolution();
        scene = harness.runScene();
        startLaunch();
    }
    ~AdsTest() override {
        endLaunch();
        engine::setLogSink(nullptr);
        platform::Device::reset();
        ResolutionSelector::reset();
        platform::JavaPart::install(nullptr);
    }

    // What every launch of the app does before the modules under test start.
    void startLaunch() {
        ParseHandler::initialize("app-id", "rest-key", "");
        ConfigurationStorageHandler::initialize();
        AnalyticsHandler::initialize(std::make_shared<NoPlayer>());
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        backgroundListener = engine::CustomEventListener::create(
            EventNames::MANAGED_BACKGROUND_TASK_STARTED, [this](engine::CustomEvent*) { backgroundTasks++; });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(backgroundListener, 1);
    }
    // The app stopped: every singleton goes, the store is read from its file again.
    void endLaunch() {
        if (backgroundListener != nullptr) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(backgroundListener);
            backgroundListener = nullptr;
        }
        SingletonRegistry::destroyAll();
        NDKHelper::removeAllSelectors();
        LocalizationHandler::reset();
        engine::KeyValueStore::destroyInstance();
    }
    void relaunch() {
        endLaunch();
        startLaunch();
    }

    std::vector<std::string> openedUrls() const { return application.getOpenedUrls(); }
    std::vector<platform::RecordingJavaPart::Message> sent(const std::string& method) const {
        return javaPart->messagesNamed(method);
    }
    // The Java part calling back, as the bridge dispatches it on the main thread.
    static void javaAnswers(const std::string& callback, const engine::Value& payload) {
        NDKHelper::dispatchMessage(callback, payload);
    }
    // The names of the analytics events sent so far, in order.
    std::vector<std::string> analyticsEvents() const {
        std::vector<std::string> names;
        for (const auto& message : javaPart->messagesNamed("_postDeltaDNAEvent")) {
            const engine::ValueMap& params = message.params.asValueMap();
            const auto name = params.find("eventName");
            names.push_back(name != params.end() ? name->second.asString() : std::string());
        }
        return names;
    }
    size_t countLogLines(const std::string& part) const {
        size_t count = 0;
        for (const std::string& line : logLines) {
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

    engine::testing::Harness harness;
    TestApplication application;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    engine::Scene* scene = nullptr;
    std::vector<std::string> logLines;
    int backgroundTasks = 0;
    engine::EventListener* backgroundListener = nullptr;
};

// A table document {"results": rows}.
inline engine::ValueMap tableOf(const engine::ValueVector& rows) {
    return engine::ValueMap{{ParseHandler::kResultsKey, engine::Value(rows)}};
}

}  // namespace adstest
