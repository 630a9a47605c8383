/*
 * Checks the crash-report keys and log lines that ContextLogManager writes about the open UI,
 * memory, textures, service calls, file writes and the resolution. They travel through
 * AnalyticsHandler to the recording Java part, where trail() turns them into plain strings in
 * sending order, so one comparison covers both content and order. The handler is never initialized
 * here, as these messages pass without it. The chosen resolution and the device settings are
 * shared state, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commonui/ResolutionSelector.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/Assert.h"
#include "engine/scene/Layer.h"
#include "engine/testing/Harness.h"
#include "platform/Device.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/ContextLogManager.h"
#include "services/analytics/ContextState.h"
#include "services/bridge/NDKHelper.h"

// In the global namespace, so that its run-time type name is the plain encoded class name.
class TestLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(TestLayer);

protected:
    TestLayer() = default;
};

namespace {

using engine::Value;
using engine::ValueMap;

class ContextLogManagerTest : public ::testing::Test {
protected:
    ContextLogManagerTest() : javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::Device::reset();
        platform::JavaPart::install(javaPart);
    }
    ~ContextLogManagerTest() override {
        // The resolution can be chosen once until it is reset, so a choice left behind would make
        // the next test's setResolution() throw.
        ResolutionSelector::reset();
        AnalyticsHandler::destroyInstance();
        NDKHelper::removeAllSelectors();
        platform::JavaPart::install(nullptr);
        platform::Device::reset();
    }

    // Every crash-report key written, in order, as "key=value"; log lines as "log:message".
    std::vector<std::string> trail() const {
        // Messages with other method names are skipped, so an unexpected one would not show up in
        // a comparison.
        std::vector<std::string> entries;
        for (const auto& message : javaPart->messagesTo(AnalyticsHandler::kJavaReceiver)) {
            const ValueMap& params = message.params.asValueMap();
            if (message.method == "_setCrashlyticsCustomKey") {
                entries.push_back(params.at("key").asString() + "=" + params.at("value").asString());
            } else if (message.method == "_postCrashlyticsCustomLog") {
                entries.push_back("log:" + params.at("message").asString());
            }
        }
        return entries;
    }

    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    ContextLogManager* contextLog = ContextLogManager::getInstance();
};

TEST_F(ContextLogManagerTest, ANullNodeIsUndefined) {
    // With false as the second argument no memory keys follow. A context is written twice, first
    // as a log line and then as a key.
    contextLog->contextRunning(nullptr, false);
    EXPECT_EQ(trail(), (std::vector<std::string>{"log:UIContext : undefined[Opened]", "UIContext=undefined[Opened]"}));
}

TEST_F(ContextLogManagerTest, ANodeIsNamedByItsClassAndMemoryFollowsInOrder) {
    // The expected 9TestLayer is the run-time type name used by GCC and Clang: the length of the
    // class name, nine, followed by the name itself. Renaming the class changes both parts.
    TestLayer* layer = TestLayer::create();
    contextLog->contextClosed(layer, true);
    EXPECT_EQ(trail(), (std::vector<std::string>{"log:UIContext : 9TestLayer[Closed]", "UIContext=9TestLayer[Closed]",
                                                 "AvailableRAMContextInMB=-1", "AvailableHeapContextInMB=-1",
                                                 "TextureContext=dumpDebugInfo: 0 textures, for 0 KB (0.00 MB)"}))
        << "the device cannot answer: -1";

    javaPart->clear();
    // Free RAM, heap and total RAM get three different numbers, so a key filled from the wrong
    // setting is noticed.
    platform::DeviceSettings device;
    device.ramMemoryMb = 812;
    device.heapMemoryMb = 64;
    device.totalRamMemoryMb = 3900;
    platform::Device::setSettings(device);
    contextLog->contextRunning(layer, true);
    contextLog->postTotalRamMemoryState();
    const std::vector<std::string> entries = trail();
    // Five entries come from the context with memory and one from the total. Entry 4 is the
    // texture key, already checked above, and entry 0 is the log line.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[1], "UIContext=9TestLayer[Opened]");
    EXPECT_EQ(entries[2], "AvailableRAMContextInMB=812");
    EXPECT_EQ(entries[3], "AvailableHeapContextInMB=64");
    EXPECT_EQ(entries[5], "TotalDeviceRAMInMB=3900");
}

TEST_F(ContextLogManagerTest, TheTextureKeyTakesTheSummaryOrSaysItCannot) {
    struct Case {
        std::string description;
        std::string value;
    };
    // The result starts at the marker dumpDebugInfo and runs to the end of the text; without the
    // marker it is the fixed message. One missing letter, as in dumpDebugInf, is enough to miss,
    // while the marker alone is accepted. In the last case the list line and the word TextureCache
    // before the marker are cut off.
    const Case cases[] = {
        {"", "Cannot Post Texture Info"},
        {"short", "Cannot Post Texture Info"},
        {"a list of textures without the summary line", "Cannot Post Texture Info"},
        {"dumpDebugInf", "Cannot Post Texture Info"},
        {"dumpDebugInfo", "dumpDebugInfo"},
        {"\"/gfx/a.png\" rc=1 4 x 4 => 0 KB\nTextureCache dumpDebugInfo: 1 textures, for 0 KB (0.00 MB)",
         "dumpDebugInfo: 1 textures, for 0 KB (0.00 MB)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContextLogManager::textureContextOf(c.description), c.value) << c.description;
    }
}

TEST_F(ContextLogManagerTest, CallerTextsAndTheResolutionGetTheirKeys) {
    contextLog->postParseServiceCalls("getParseClassData::Offers");
    contextLog->postWriteToFileLogs("FBLogin.plist");
    // Must come before postSelectedResolution(), which throws while nothing is chosen. The
    // harness's own frame size leads to HDR here.
    ResolutionSelector::setResolution();
    contextLog->postSelectedResolution();
    EXPECT_EQ(trail(), (std::vector<std::string>{"ParseServiceContext=getParseClassData::Offers",
                                                 "FileWriteContext=FBLogin.plist", "RESOLUTION=HDR"}));
}

TEST_F(ContextLogManagerTest, TheResolutionMustBeChosenFirstAndOnlyOnce) {
    try {
        contextLog->postSelectedResolution();
        // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
        FAIL() << "no resolution chosen yet";
    } catch (const engine::ContractViolation& violation) {
        EXPECT_STREQ(violation.what(), "First setResolution() must be called");
    }
    struct Case {
        float width;
        const char* name;
        float scale;
    };
    // The widths sit on both sides of each limit: 1281 is HDR, 1280 and 641 are HD, and 640 is SD.
    // The content scale halves at each step down: 1, 0.5, 0.25.
    for (const Case& c : {Case{1281, "HDR", 1.0f}, Case{1280, "HD", 0.5f}, Case{641, "HD", 0.5f},
                          Case{640, "SD", 0.25f}}) {
        // Clears the choice of the previous round, which would otherwise make setResolution()
        // throw. The height follows the width at 16:9, for example 1280 by 720.
        ResolutionSelector::reset();
        engine::Director::getInstance()->getView()->setFrameSize(c.width, c.width * 9 / 16);
        ResolutionSelector::setResolution();
        EXPECT_EQ(ResolutionSelector::getResultionString(), c.name) << c.width;
        EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), c.scale) << c.width;
    }
    try {
        // Relies on the last round of the loop having left a resolution chosen, so there must be
        // no reset in between.
        ResolutionSelector::setResolution();
        FAIL() << "chosen twice";
    } catch (const engine::ContractViolation& violation) {
        EXPECT_STREQ(violation.what(), "setResolution() can be called only once");
    }
}

// The names matter because they appear in brackets in the UIContext texts, as in
// undefined[Opened]. Besides the two shared states, one can be built from a text of the caller's
// choice.
TEST(ContextStateTest, TheTwoFixedStates) {
    EXPECT_EQ(ContextState::Opened.getName(), "Opened");
    EXPECT_EQ(ContextState::Closed.getName(), "Closed");
    EXPECT_EQ(ContextState("Paused").getName(), "Paused");
}

}  // namespace
