#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;
class SceneNodeData;

// Creates and configures the node of one scene description. The loader uses the reader that
// the object factory knows as "<Class>Reader" for a node with a custom class, and this default
// reader otherwise. A custom reader overrides either step and may call the default from its own.
class NodeReader : public Ref {
public:
    static NodeReader* create();

    // Default: the object factory's "<Class>" for a node with a custom class (nullptr when that
    // object is not a node), else the node of the standard type.
    virtual Node* createNode(const SceneNodeData& data);
    // Default: the standard properties, then the type's properties, then the size.
    virtual void setProperties(Node* node, const SceneNodeData& data);

    bool init() { return true; }

protected:
    NodeReader() = default;
    ~NodeReader() override = default;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
};

}  // namespace engine
