#pragma once

#include "engine/scene/Scene.h"

// The in-level scene. For now only its type, which the view manager tests the running scene
// against; the scene's content comes with the game scene itself.
class GameScene : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(GameScene);

protected:
    GameScene() = default;
};
