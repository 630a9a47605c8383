#pragma once

#include "engine/scene/Scene.h"

// The lobby scene. For now only its type, which the view manager tests the running scene
// against; the lobby's content comes with the lobby itself.
class MainMenuScene : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(MainMenuScene);

protected:
    MainMenuScene() = default;
};
