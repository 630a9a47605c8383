#pragma once

// What a running scene is, for the helpers below the scenes (the popup and scene switching of
// ViewManager) that must tell the lobby from a game without knowing either class. The lobby
// scene and the game scene carry it beside engine::Scene.
class SceneKind {
public:
    enum class Kind { Lobby, Game };

    virtual ~SceneKind() = default;
    virtual Kind getSceneKind() const = 0;
};
