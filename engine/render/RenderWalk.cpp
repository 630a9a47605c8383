/*
 * Turns a node tree into a flat list in draw order. For drawing, walk records visit and clip
 * events with their world state, then emit sorts them by global z and replays them to the visitor.
 * collectDrawOrder does the same for bare nodes through collect, without skipping invisible ones.
 * Both recursions split the children at local z 0 in the same way, so a change to the order in one
 * has to be made in the other too.
 */
#include "engine/render/RenderWalk.h"

#include <algorithm>

#include "engine/render/RenderVisitor.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Children in local draw order: by z, ties in child order.
std::vector<Node*> sortedChildren(const Node& node) {
    std::vector<Node*> children(node.getChildren().begin(), node.getChildren().end());
    // The sort must be stable to keep child order on ties: z values 1, -1, 0, -1 become -1, -1, 0,
    // 1, with the two -1 children in the order they were added.
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    return children;
}

void collect(Node& node, std::vector<Node*>& out) {
    std::vector<Node*> children = sortedChildren(node);
    auto firstNonNegative = std::find_if(children.begin(), children.end(),
                                         [](const Node* child) { return child->getLocalZOrder() >= 0; });
    for (auto it = children.begin(); it != firstNonNegative; ++it) {
        collect(**it, out);
    }
    // The node falls between its negative and its other children; with no negative child it comes
    // first.
    out.push_back(&node);
    for (auto it = firstNonNegative; it != children.end(); ++it) {
        collect(**it, out);
    }
}

// One recorded visitor call. The node is a plain pointer, so it must stay alive until emit has
// replayed the list.
struct WalkEvent {
    enum class Kind { Visit, BeginClip, EndClip } kind;
    const Node* node;
    RenderState state;
    float globalZ;
};

void walk(const Node& node, const AffineTransform& parentToWorld, std::vector<WalkEvent>& out) {
    // Children are reached only through their parent, so returning here hides the whole subtree.
    if (!node.isVisible()) {
        return;
    }
    RenderState state;
    state.nodeToWorld = parentToWorld * node.getNodeToParentTransform();
    state.opacity = node.getDisplayedOpacity();
    state.color = node.getDisplayedColor();
    const float globalZ = node.getGlobalZOrder();

    std::vector<Node*> children = sortedChildren(node);
    auto firstNonNegative = std::find_if(children.begin(), children.end(),
                                         [](const Node* child) { return child->getLocalZOrder() >= 0; });
    const bool clips = node.isClippingChildren();
    if (clips) {
        // The begin event precedes even the children with negative z, so they are clipped as well.
        out.push_back({WalkEvent::Kind::BeginClip, &node, state, globalZ});
    }
    for (auto it = children.begin(); it != firstNonNegative; ++it) {
        walk(**it, state.nodeToWorld, out);
    }
    out.push_back({WalkEvent::Kind::Visit, &node, state, globalZ});
    for (auto it = firstNonNegative; it != children.end(); ++it) {
        walk(**it, state.nodeToWorld, out);
    }
    if (clips) {
        out.push_back({WalkEvent::Kind::EndClip, &node, state, globalZ});
    }
}

void emit(RenderVisitor& visitor, std::vector<WalkEvent>& events) {
    // With every global z at 0 the recorded order already is the draw order and the sort is
    // skipped. Otherwise 0, 2, -1, 0 becomes -1, 0, 0, 2. A clipper's own events share one global
    // z, so the stable sort keeps its begin before its end.
    if (std::any_of(events.begin(), events.end(), [](const WalkEvent& e) { return e.globalZ != 0; })) {
        std::stable_sort(events.begin(), events.end(),
                         [](const WalkEvent& a, const WalkEvent& b) { return a.globalZ < b.globalZ; });
    }
    for (const WalkEvent& e : events) {
        switch (e.kind) {
            case WalkEvent::Kind::Visit:
                visitor.visitNode(*e.node, e.state);
                break;
            case WalkEvent::Kind::BeginClip:
                visitor.beginClip(*e.node, e.state);
                break;
            case WalkEvent::Kind::EndClip:
                visitor.endClip(*e.node);
                break;
        }
    }
}

}  // namespace

void renderFrame(RenderVisitor& visitor, Node* root, const Size& winSize) {
    if (root == nullptr || !visitor.wantsFrames()) {
        return;
    }
    visitor.beginFrame(winSize);
    visitTree(visitor, *root);
    visitor.endFrame();
}

void visitTree(RenderVisitor& visitor, Node& root, const AffineTransform& parentToWorld) {
    std::vector<WalkEvent> events;
    walk(root, parentToWorld, events);
    emit(visitor, events);
}

void collectDrawOrder(Node& root, std::vector<Node*>& out) {
    // Results from an earlier call are dropped, so a caller can reuse one vector.
    out.clear();
    collect(root, out);
    if (std::any_of(out.begin(), out.end(), [](const Node* n) { return n->getGlobalZOrder() != 0; })) {
        std::stable_sort(out.begin(), out.end(),
                         [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    }
}

}  // namespace engine
