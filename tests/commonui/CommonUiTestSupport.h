#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commonui/LocalizationHandler.h"
#include "commonui/ResolutionSelector.h"
#include "commonui/SoundsHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/testing/Harness.h"
#include "platform/Device.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"

namespace commonuitest {

// The app object, for the device language.
class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Log lines of the test, in order.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](engine::LogLevel, const std::string& tag, const std::string& message) {
            lines.push_back(tag + ": " + message);
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    size_t countContaining(const std::string& text) const {
        size_t count = 0;
        for (const std::string& line : lines) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> lines;
};

// Harness options for tests that run on the game's own resources.
inline engine::testing::HarnessOptions resourcesOptions() {
    engine::testing::HarnessOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    return options;
}

// A fresh engine on the fixtures folder with a recording Java part; every shared state the
// common UI keeps is back at its start when the test ends.
class CommonUiTest : public ::testing::Test {
protected:
    explicit CommonUiTest(engine::testing::HarnessOptions options = {})
        : harness(std::move(options)), javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::Device::reset();
        platform::JavaPart::install(javaPart);
    }
    ~CommonUiTest() override {
        SingletonRegistry::destroyAll();
        LocalizationHandler::reset();
        ResolutionSelector::reset();
        platform::JavaPart::install(nullptr);
        platform::Device::reset();
    }

    // Crash-report lines only count when they reach the analytics receiver, which forwards them
    // to Crashlytics, so every read checks where each went.
    std::vector<std::string> crashLogLines() const {
        for (const auto& message : javaPart->messagesNamed("_postCrashlyticsCustomLog")) {
            EXPECT_EQ(message.receiver, "ndk-receiver-analytics-module");
        }
        return javaPart->crashLogLines();
    }

    // The message of the contract check `call` breaks, or "" when it breaks none.
    template <class F>
    static std::string violationOf(F&& call) {
        try {
            call();
        } catch (const engine::ContractViolation& violation) {
            return violation.what();
        }
        return std::string();
    }

    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
};

}  // namespace commonuitest
