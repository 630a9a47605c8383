/*
 * Passes life cycle calls on to a stencil that has no parent to do so. Entering runs the node
 * first and the stencil second; exit and cleanup run the stencil first. A stencil with a parent
 * gets its calls from there, so each forward first checks ownsStencilLifeCycle().
 */
#include "engine/scene/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) { return createObject<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (ownsStencilLifeCycle() && m_stencil->isRunning()) {
        m_stencil->onExitTransitionDidStart();
        m_stencil->onExit();
    }
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil.get()) {
        return;
    }
    // This reference keeps the old stencil alive through its exit calls below, after m_stencil has
    // let go of it.
    RefPtr<Node> old = m_stencil;
    m_stencil = stencil;
    if (old && old->getParent() == nullptr && old->isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    // When this node is already running its own onEnter has passed, so a new stencil is entered
    // here.
    if (isRunning() && ownsStencilLifeCycle() && !m_stencil->isRunning()) {
        m_stencil->onEnter();
        m_stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The running check keeps a stencil that is already running from being entered twice.
    if (ownsStencilLifeCycle() && !m_stencil->isRunning()) {
        m_stencil->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (ownsStencilLifeCycle()) {
        m_stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExitTransitionDidStart() {
    if (ownsStencilLifeCycle()) {
        m_stencil->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (ownsStencilLifeCycle() && m_stencil->isRunning()) {
        m_stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (ownsStencilLifeCycle()) {
        m_stencil->cleanup();
    }
    Node::cleanup();
}

}  // namespace engine
