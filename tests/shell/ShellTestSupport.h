#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "commonui/ResolutionSelector.h"
#include "commonui/SoundsHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"

namespace shelltest {

// Harness options on the game's own resources, in a frame of the given pixel size.
inline engine::testing::HarnessOptions resourcesOptions(engine::Size frameSize = {2048, 1152}) {
    engine::testing::HarnessOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    options.frameSize = frameSize;
    return options;
}

// The same with the key-value store kept in its file in the writable path, so that a flush can
// be seen on disk.
inline engine::testing::HarnessOptions storeOnDiskOptions() {
    engine::testing::HarnessOptions options = resourcesOptions();
    options.memoryOnlyStore = false;
    return options;
}

// A fresh engine on the game's resources (scenes, images, fonts, sounds on the search paths as
// the game sets them) with a recording Java part; the shared state the tests touch is back at
// its start when the test ends.
class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(engine::testing::HarnessOptions options = resourcesOptions())
        : harness(std::move(options)), javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::JavaPart::install(javaPart);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath("gfx/CSB/");
        files->addSearchPath("gfx/");
        files->addSearchPath("sfx/");
    }
    ~ShellTest() override {
        SingletonRegistry::destroyAll();
        ResolutionSelector::reset();
        platform::JavaPart::install(nullptr);
    }

    // Scene files of the fixture folder `name` are found before the game's own.
    static void useFixtureScenes(const std::string& name) {
        engine::FileUtils::getInstance()->addSearchPath(std::string(SLOT_TEST_FIXTURES_DIR) + name + "/", true);
    }

    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
};

}  // namespace shelltest
