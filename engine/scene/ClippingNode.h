#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws its children through the shape of a stencil node. The stencil is held, not parented:
// a stencil without a parent enters and exits with this node; one that sits elsewhere in the
// tree follows its own parent.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);

    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil.get(); }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    bool isClippingChildren() const override { return m_stencil != nullptr; }

    bool init(Node* stencil);

protected:
    ClippingNode() = default;
    ~ClippingNode() override;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    // The stencil shares this node's life cycle only while nobody else parents it.
    bool ownsStencilLifeCycle() const { return m_stencil != nullptr && m_stencil->getParent() == nullptr; }

    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 1.0f;
    bool m_inverted = false;
};

}  // namespace engine
