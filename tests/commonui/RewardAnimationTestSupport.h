#pragma once

#include <string>
#include <utility>
#include <vector>

#include "PopupTestSupport.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/ui/BitmapText.h"

namespace commonuitest {

// The popup test's running scene on the game's resources, with the audio reads the reward
// animations need: every play and stop of a sound by name, and the live plays by id.
class RewardAnimationTest : public PopupTest {
protected:
    explicit RewardAnimationTest(engine::testing::HarnessOptions options = resourcesOptions())
        : PopupTest(std::move(options)) {}

    // Audio ids of the plays of `name` so far, in order.
    std::vector<int> playsOf(const std::string& name) {
        std::vector<int> ids;
        for (const auto& call : harness.audio().calls()) {
            if (call.op == "open" && baseName(call.file) == name) {
                ids.push_back(call.audioId);
            }
        }
        return ids;
    }
    bool wasStopped(int audioId) {
        for (const auto& call : harness.audio().calls()) {
            if (call.op == "stop" && call.audioId == audioId) {
                return true;
            }
        }
        return false;
    }

    // A bitmap-font label showing `text` in a holder node, beside its bounds node.
    engine::ui::BitmapText* addLabel(const std::string& text, const engine::Size& bounds = engine::Size(1000, 100)) {
        engine::Node* holder = engine::Node::create();
        holder->setName("holder");
        scene->addChild(holder);
        engine::ui::BitmapText* label = engine::ui::BitmapText::create(text, "fonts/WinAnimations_font.fnt");
        label->setName("txtCoins");
        label->setPosition(engine::Vec2(600, 500));
        holder->addChild(label);
        engine::Node* area = engine::Node::create();
        area->setName("txtCoinsBounds");
        area->setContentSize(bounds);
        holder->addChild(area);
        return label;
    }

    // The children of `parent` of kind T, in child order.
    template <class T>
    static std::vector<T*> childrenOf(const engine::Node* parent) {
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                found.push_back(typed);
            }
        }
        return found;
    }
};

}  // namespace commonuitest
