#pragma once

#include <gtest/gtest.h>

#include <string>

#include "commonui/ResolutionSelector.h"
#include "commonui/SoundsHandler.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/ui/Button.h"

// A mini-game layer's test on the game's own scenes, images, fonts and sounds, at 1/60 s a frame
// with the audio recorded. `removeSearchPath` drops the folder the game's handler added.
class MiniGameLayerTest : public ::testing::Test {
protected:
    explicit MiniGameLayerTest(void (*removeSearchPath)(), const engine::Size& frameSize = {2048, 1152})
        : harness(shippedResources(frameSize)), m_removeSearchPath(removeSearchPath) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath("gfx/");
        files->addSearchPath("sfx/");
        ResolutionSelector::setResolution();
        scene = harness.runScene();
    }
    ~MiniGameLayerTest() override {
        m_removeSearchPath();
        SoundsHandler::destroyInstance();
        ResolutionSelector::reset();
    }

    // How often the sound of that name was started.
    size_t opens(const std::string& soundName) {
        size_t count = 0;
        for (const auto& call : harness.audio().calls()) {
            count += isOpenOf(call, soundName) ? 1 : 0;
        }
        return count;
    }
    static bool isOpenOf(const engine::testing::RecordingAudioBackend::Call& call, const std::string& soundName) {
        return call.op == "open" && call.file.find("/" + soundName + ".ogg") != std::string::npos;
    }

    // A button under the whole screen, below any layer, counting its clicks in `taps`.
    void addButtonBelow(int& taps) {
        engine::ui::Button* below = engine::ui::Button::create();
        below->setScale9Enabled(true);
        below->setContentSize({4000, 4000});
        below->addClickEventListener([&taps](engine::Ref*) { ++taps; });
        scene->addChild(below, -1);
    }

    engine::testing::Harness harness;
    engine::Scene* scene = nullptr;

private:
    static engine::testing::HarnessOptions shippedResources(const engine::Size& frameSize) {
        engine::testing::HarnessOptions options;
        options.resourceRoot = SLOT_RESOURCES_DIR;
        options.frameSize = frameSize;
        return options;
    }

    void (*m_removeSearchPath)();
};
