#pragma once

#include <string>

#include "bonusui/matches/PlayerMatchesSymbolCounter.h"
#include "engine/testing/SceneBuilder.h"

namespace bonusui_test {

// A symbol: its icon ("Normal", 60 wide) fades in over the frames up to the shown one (35), so
// the player sees it at 35 and not at 0; "Open" and "Match" play after that.
inline engine::testing::SceneBuilder symbolScene(float iconHeight, bool withIcon = true, bool withPlaceholder = true) {
    engine::testing::SceneNodeSpec root("Node", "root");
    root.child(engine::testing::SceneNodeSpec(withIcon ? "Sprite" : "Node", "Normal").size(60, iconHeight));
    if (withPlaceholder)
        root.child(engine::testing::SceneNodeSpec("Node", "IndicatorPanelPlaceholder").position(40, 0));
    return engine::testing::SceneBuilder(root)
        .animation("Open", 36, 45)
        .animation("Match", 46, 50)
        .track("Normal", "opacity", "[[0, 0], [35, 255], [45, 128]]");
}

// A counter whose "rootPanel" holds `placeholders` placeholders, 20 apart.
inline engine::testing::SceneBuilder counterScene(int placeholders, const std::string& panelName = "rootPanel") {
    engine::testing::SceneNodeSpec panel("Node", panelName);
    for (int i = 0; i < placeholders; ++i) {
        panel.child(engine::testing::SceneNodeSpec("Node", "p" + std::to_string(i)).position(20.0f * i, 5));
    }
    return engine::testing::SceneBuilder(engine::testing::SceneNodeSpec("Node", "root").child(panel))
        .animation("Idle", 0, 10);
}

// A light: its "lit" node shows once the colour animation "Red" has played.
inline void writeLightScene() {
    engine::testing::SceneBuilder(
        engine::testing::SceneNodeSpec("Node", "root").child(engine::testing::SceneNodeSpec("Node", "lit")))
        .animation("Red", 1, 5)
        .track("lit", "visible", "[[0, false], [5, true]]")
        .write(PlayerMatchesSymbolCounter::kLightScene);
}

}  // namespace bonusui_test
