/*
 * Stores the editor's text as a component under a fixed name, which editorUserData uses to find it
 * again on a node.
 */
#include "engine/scene/ExtensionData.h"

#include "engine/scene/Node.h"

namespace engine {

ExtensionData::ExtensionData() : Component(kName) {}

ExtensionData* ExtensionData::create(const std::string& customProperty) {
    return createObject<ExtensionData>(customProperty);
}

bool ExtensionData::init(const std::string& customProperty) {
    m_customProperty = customProperty;
    return true;
}

std::string editorUserData(const Node* node) {
    if (node == nullptr) {
        return "";
    }
    // dynamic_cast yields null both for a missing component and for one of another type under this
    // name, so either gives "".
    auto* data = dynamic_cast<ExtensionData*>(node->getComponent(ExtensionData::kName));
    return data != nullptr ? data->getCustomProperty() : std::string();
}

}  // namespace engine
