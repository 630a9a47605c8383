#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

// The scene editor's free text for one node ("user data" in the editor).
class ExtensionData : public Component {
public:
    static constexpr const char* kName = "ComExtensionData";
    static ExtensionData* create(const std::string& customProperty);

    const std::string& getCustomProperty() const { return m_customProperty; }
    void setCustomProperty(const std::string& text) { m_customProperty = text; }

    bool init(const std::string& customProperty);

protected:
    ExtensionData();

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    std::string m_customProperty;
};

// The node's custom property, "" when it has none.
std::string editorUserData(const Node* node);

}  // namespace engine
