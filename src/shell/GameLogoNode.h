#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Timeline;
}

// The logo that the loading scenes show in their middle: the tree of "GameLogoNode.csb" with
// that file's timeline attached to it, not yet playing.
class GameLogoNode : public engine::Node {
public:
    static constexpr const char* kSceneFile = "GameLogoNode.csb";

    ENGINE_CREATE_FUNC(GameLogoNode);
    // Null when the scene file cannot be loaded.
    bool init() override;

    engine::Node* getLogoNode() const { return m_logoNode; }
    // Null when the file has no timeline: the logo then stands still.
    engine::Timeline* getTimeline() const { return m_timeline; }

protected:
    GameLogoNode() = default;

private:
    engine::Node* m_logoNode = nullptr;     // the only child
    engine::Timeline* m_timeline = nullptr;  // held by the action manager while the logo lives
};
