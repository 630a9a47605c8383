#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../../support/ScreenSizes.h"
#include "core/SingletonRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneBuilder.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/bridge/NDKHelper.h"

namespace bonusui_test {

// A running scene for bonus elements on a screen of the given size, with the Java part that
// crash-report lines go to. Scenes are cached by file name for the life of a stage, so a test
// that needs two versions of a fixed file name builds a stage for each.
class ElementStage {
public:
    explicit ElementStage(const engine::Size& frameSize = engine::Size(2048, 1152))
        : harness(test_support::onScreen({}, frameSize)), javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::JavaPart::install(javaPart);
        scene = harness.runScene();
    }
    ~ElementStage() {
        SingletonRegistry::destroyAll();
        NDKHelper::removeAllSelectors();
        platform::JavaPart::install(nullptr);
    }
    ElementStage(const ElementStage&) = delete;
    ElementStage& operator=(const ElementStage&) = delete;

    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    engine::Scene* scene = nullptr;
};

// A bitmap-font label in the test font.
inline engine::testing::SceneNodeSpec label(const std::string& name, const std::string& text) {
    return engine::testing::SceneNodeSpec("BitmapText", name)
        .field("font", engine::testing::jsonString("description/Description.fnt"))
        .text(text);
}

// The error lines the game wrote, "<scene file>: <message>" for a content error; the engine's
// scene loader writes its own beside them.
inline std::vector<std::string> gameErrors(const engine::testing::LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& line : log.lines()) {
        if (line.level == engine::LogLevel::Error && line.tag != "engine") errors.push_back(line.message);
    }
    return errors;
}

}  // namespace bonusui_test
