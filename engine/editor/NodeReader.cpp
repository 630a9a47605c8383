/*
 * Creates the node for one description, by custom class or standard type, and then writes the
 * description's fields onto it.
 */
#include "engine/editor/NodeReader.h"

#include "engine/base/ObjectFactory.h"
#include "engine/editor/NodeProperties.h"
#include "engine/editor/SceneData.h"
#include "engine/scene/Node.h"

namespace engine {

NodeReader* NodeReader::create() { return createObject<NodeReader>(); }

Node* NodeReader::createNode(const SceneNodeData& data) {
    const std::string& className = data.customClass();
    // A class that is not registered falls through to the standard type.
    if (!className.empty() && ObjectFactory::getInstance()->isRegistered(className)) {
        // Autoreleased by its creator: an object of another kind dies with the pool.
        return dynamic_cast<Node*>(ObjectFactory::getInstance()->createObject(className));
    }
    return node_properties::createStandardNode(data);
}

void NodeReader::setProperties(Node* node, const SceneNodeData& data) {
    if (node == nullptr) return;
    node_properties::applyStandard(*node, data, true);
    node_properties::applyType(*node, data);
    // Has to stay last, because the type step may set a picture that changes the size.
    node_properties::applySize(*node, data);
}

}  // namespace engine
