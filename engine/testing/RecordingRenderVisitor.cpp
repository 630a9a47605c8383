/*
 * Keeps the visits and clip events of one frame for tests to read; beginFrame starts both lists
 * afresh, while the frame count and texture render names run on across frames.
 */
#include "engine/testing/RecordingRenderVisitor.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine::testing {

void RecordingRenderVisitor::beginFrame(const Size& winSize) {
    m_winSize = winSize;
    m_current.clear();
    m_clips.clear();
}

void RecordingRenderVisitor::visitNode(const Node& node, const RenderState& state) {
    // Nodes that are not sprites fail this cast and are stored with a null texture.
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    m_current.push_back({node.getName(), state.nodeToWorld.apply(node.getAnchorPointInPoints()), state.opacity,
                         sprite != nullptr ? sprite->getTexture() : nullptr});
}

void RecordingRenderVisitor::beginClip(const Node& clipper, const RenderState&) {
    // Begin index 2 and end index 5 mean visits 2 to 4 came between the two events.
    m_clips.push_back({clipper.getName(), true, m_current.size()});
}

void RecordingRenderVisitor::endClip(const Node& clipper) {
    m_clips.push_back({clipper.getName(), false, m_current.size()});
}

void RecordingRenderVisitor::endFrame() { ++m_frames; }

void RecordingRenderVisitor::renderToTexture(Node& root, Texture&) { m_textureRenders.push_back(root.getName()); }

}  // namespace engine::testing
