#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class ShaderProgram;
}

// Draws part of an editor scene in grey: on entering the scene it gives the engine's grey-scale
// program to its children, its whole subtree, its parent or all its ancestors, as its user data
// says. Nodes keep the program after it leaves.
class GreyscaleNode : public engine::Node {
public:
    enum class Mode { Children = 0, RChildren = 1, Parent = 2, RParent = 3 };

    static GreyscaleNode* create();
    // The object factory's creator of "GreyscaleNode".
    static engine::Ref* createInstance();

    bool init() override;
    void onEnter() override;

    // "Children", "RChildren", "Parent" or "RParent", exactly; anything else breaks a rule of the
    // scene's content.
    void setUserData(const std::string& text);
    Mode getMode() const { return m_mode; }

    void applyToChildrenRecursively(engine::Node* node, bool recursive);
    void applyToParentRecursively(engine::Node* node, bool recursive);
    void applyGreyscale(engine::Node* node);

protected:
    GreyscaleNode() = default;

private:
    template <class U, class... A>
    friend U* engine::createObject(A&&...);

    Mode m_mode = Mode::Parent;
    engine::RefPtr<engine::ShaderProgram> m_program;
};
