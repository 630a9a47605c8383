#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CommonUiTestSupport.h"
#include "commonui/LocalizationHandler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/ui/Button.h"

namespace commonuitest {

// A running scene on the game's own resources (scenes, images, fonts, sounds, English texts),
// with the fixtures of these tests ("u2/", "particles/") on the search paths too.
class PopupTest : public CommonUiTest {
protected:
    explicit PopupTest(engine::testing::HarnessOptions options = resourcesOptions())
        : CommonUiTest(std::move(options)) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath("gfx/CSB/");
        files->addSearchPath("gfx/");
        files->addSearchPath("sfx/");
        files->addSearchPath(std::string(SLOT_TEST_FIXTURES_DIR) + "u2/");
        files->addSearchPath(SLOT_TEST_FIXTURES_DIR);
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        scene = harness.runScene();
    }

    // Names (file base names) of the sounds started so far, in order.
    std::vector<std::string> soundsPlayed() {
        std::vector<std::string> names;
        for (const auto& call : harness.audio().calls()) {
            if (call.op == "open") {
                names.push_back(baseName(call.file));
            }
        }
        return names;
    }
    size_t countSound(const std::string& name) {
        size_t count = 0;
        for (const std::string& played : soundsPlayed()) {
            count += played == name ? 1 : 0;
        }
        return count;
    }

    // The context log, as "Opened"/"Closed" per line.
    std::vector<std::string> contextStates() const {
        std::vector<std::string> states;
        for (const std::string& line : crashLogLines()) {
            if (line.rfind("UIContext : ", 0) != 0) {
                continue;
            }
            states.push_back(line.find("[Opened]") != std::string::npos ? "Opened" : "Closed");
        }
        return states;
    }

    static std::string baseName(const std::string& path) {
        const size_t slash = path.find_last_of('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const size_t dot = name.find_last_of('.');
        return dot == std::string::npos ? name : name.substr(0, dot);
    }

    // A button behind everything else, counting the taps that reach it.
    engine::ui::Button* addButtonBehind(const engine::Vec2& position, const engine::Size& size, int* taps) {
        engine::ui::Button* button = engine::ui::Button::create();
        button->setScale9Enabled(true);
        button->setContentSize(size);
        button->setPosition(position);
        button->addClickEventListener([taps](engine::Ref*) { ++*taps; });
        scene->addChild(button, -1);
        return button;
    }

    // A back-key listener on the scene itself: it hears the key only when nothing above stops it.
    void listenForBackBehind(int* backs) {
        engine::KeyboardListener* listener = engine::KeyboardListener::create();
        listener->onKeyReleased = [backs](engine::KeyCode key, engine::Event*) {
            if (key == engine::KeyCode::Back) {
                ++*backs;
            }
        };
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }

    TestApplication application;
    engine::Scene* scene = nullptr;
};

}  // namespace commonuitest
