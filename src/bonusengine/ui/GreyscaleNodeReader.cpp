/*
 * Connects the scene loader to GreyscaleNode through one shared reader, made on first use and kept
 * until purge().
 */
#include "bonusengine/ui/GreyscaleNodeReader.h"

#include <new>

#include "bonusengine/ui/GreyscaleNode.h"
#include "engine/editor/SceneData.h"

namespace {
GreyscaleNodeReader* s_instance = nullptr;  // holds one reference
}

GreyscaleNodeReader* GreyscaleNodeReader::getInstance() {
    if (s_instance == nullptr) {
        // A failed allocation gives null here instead of throwing, and the next call tries again.
        s_instance = new (std::nothrow) GreyscaleNodeReader();
    }
    return s_instance;
}

engine::Ref* GreyscaleNodeReader::createInstance() { return getInstance(); }

void GreyscaleNodeReader::purge() {
    if (s_instance != nullptr) {
        s_instance->release();
        // Cleared so that a later getInstance() builds a new reader.
        s_instance = nullptr;
    }
}

void GreyscaleNodeReader::destroyInstance() { purge(); }

engine::Node* GreyscaleNodeReader::createNode(const engine::SceneNodeData& data) {
    (void)data;
    return GreyscaleNode::create();
}

void GreyscaleNodeReader::setProperties(engine::Node* node, const engine::SceneNodeData& data) {
    engine::NodeReader::setProperties(node, data);
    if (auto* greyscale = dynamic_cast<GreyscaleNode*>(node)) {
        // The mode travels as the node's custom property; setUserData() asserts that it is not
        // empty.
        greyscale->setUserData(data.customProperty());
    }
}
