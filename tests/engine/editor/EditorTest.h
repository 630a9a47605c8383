#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/editor/SceneLoader.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/testing/EngineTest.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace editor_test {

// Engine tests over the editor fixtures: scenes name each other and their assets relative to
// the "editor/" folder, as the game names them relative to its graphics folder.
class EditorTest : public engine::testing::EngineTest {
protected:
    static void destroyCaches() {
        engine::SceneLoader::destroyInstance();
        engine::SkeletonDataCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
    }
    void SetUp() override {
        destroyCaches();
        engine::FileUtils::getInstance()->addSearchPath("editor/");
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("sheet.plist"));
    }
    void TearDown() override { destroyCaches(); }
};

// Collects every log line while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](engine::LogLevel, const std::string& tag, const std::string& message) {
            lines.push_back(tag + ": " + message);
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

}  // namespace editor_test
