#pragma once

#include "engine/editor/NodeReader.h"

// Builds the "GreyscaleNode" nodes of editor scenes, reading their mode from the user data. It
// creates grey-scale nodes and nothing else, whatever class a scene names.
class GreyscaleNodeReader : public engine::NodeReader {
public:
    static GreyscaleNodeReader* getInstance();
    // The object factory's creator of "GreyscaleNodeReader".
    static engine::Ref* createInstance();
    static void purge();
    static void destroyInstance();

    engine::Node* createNode(const engine::SceneNodeData& data) override;
    void setProperties(engine::Node* node, const engine::SceneNodeData& data) override;

protected:
    GreyscaleNodeReader() = default;
    ~GreyscaleNodeReader() override = default;
};
