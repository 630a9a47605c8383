#pragma once

#include <string>

#include "BoxScenes.h"

namespace reel_box_scenes {

using box_scenes::SceneBuilder;
using box_scenes::SceneNodeSpec;

// The designed height of a reel item; an item is as tall as this times its box's weight.
constexpr float kPanelHeight = 100;

// A reel item 200 x 100: "rootNode" > {"touchPanel", "nodeReward" (at the middle), and, with
// `decorated`, "background", "background_glow" and "inscriptionlightFx"}.
inline SceneBuilder reelBoxScene(bool decorated = true) {
    SceneNodeSpec root("Node", "rootNode");
    root.child(SceneNodeSpec("Layout", "touchPanel").size(200, kPanelHeight))
        .child(SceneNodeSpec("Node", "nodeReward").position(100, kPanelHeight / 2));
    if (decorated) {
        root.child(SceneNodeSpec("Node", "background").size(200, kPanelHeight))
            .child(SceneNodeSpec("Node", "glowHolder").child(SceneNodeSpec("Node", "background_glow").scale(2)))
            .child(SceneNodeSpec("Node", "inscriptionlightFx"));
    }
    return SceneBuilder(SceneNodeSpec("Node", "box").size(200, kPanelHeight).child(std::move(root)))
        .animation("Idle", 0, 10)
        .animation("Open", box_scenes::kOpenStart, box_scenes::kOpenEnd)
        .duration(60);
}

}  // namespace reel_box_scenes
