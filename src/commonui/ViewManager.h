#pragma once

namespace engine {
class Layer;
class Node;
class Scene;
}  // namespace engine

// The one place that switches scenes and puts popups on screen. It keeps no state of its own: the
// running scene is always the engine's, which changes only when the next frame switches (the
// popup layer's type check is remembered only for the node it was made for, while it lives).
class ViewManager {
public:
    // The name of the layer child that every scene showing popups (lobby, game scene) carries.
    static constexpr const char* POPUP_LAYER_NAME = "PopupLayer";

    // Stops every playing sound effect, then starts the engine with `scene` when nothing runs
    // yet, else replaces the running scene (no transition).
    static void showScene(engine::Scene* scene);
    // Adds the popup to the running scene's popup layer.
    static void showPopup(engine::Node* popup);
    // The running scene's popup layer; a scene must be running and carry one.
    static engine::Layer* getPopupLayer();
    // The same lookup answering null, for the callers that test for a missing layer.
    static engine::Layer* findPopupLayer();

    static bool isMainMenuSceneLoaded();
    static bool isGameSceneLoaded();

    ViewManager() = delete;
};
