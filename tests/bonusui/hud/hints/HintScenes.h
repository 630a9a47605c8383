#pragma once

#include <string>
#include <vector>

#include "../../boxes/BoxScenes.h"
#include "bonusengine/config/BonusGameHUDHintPopupConfig.h"
#include "bonusui/hud/hints/BasicHintPopup.h"

namespace hint_scenes {

using box_scenes::SceneBuilder;
using box_scenes::SceneNodeSpec;

// "Appear" and "Disappear" take ten frames each; "Idle" loops between them.
constexpr int kAppearEnd = 10;
constexpr int kDisappearStart = 21;
constexpr int kDisappearEnd = 30;

// A hint 400 x 300 holding the given labels, with or without its appear and disappear animations.
inline SceneBuilder hintScene(const std::vector<std::string>& labels, bool animated = true) {
    SceneNodeSpec root("Node", "hint");
    root.size(400, 300);
    SceneNodeSpec texts("Node", "texts");
    for (const std::string& name : labels) texts.child(reward_scenes::label(name, "-"));
    root.child(std::move(texts));
    SceneBuilder scene(std::move(root));
    scene.animation("Idle", 11, 20);
    if (animated) scene.animation("Appear", 0, kAppearEnd).animation("Disappear", kDisappearStart, kDisappearEnd);
    return scene.duration(kDisappearEnd);
}

class HintSceneFixture : public box_scenes::BoxSceneFixture {
protected:
    std::string textOf(BasicHintPopup* popup, const std::string& name) const {
        auto* text = dynamic_cast<engine::ui::BitmapText*>(find("hint/texts/" + name, popup));
        return text != nullptr ? text->getString() : "(no label)";
    }
    // Names scenes apart, since a scene loads once per file name.
    std::string nextFile() { return "Hint" + std::to_string(++m_scenes) + ".csb"; }

private:
    int m_scenes = 0;
};

}  // namespace hint_scenes
