#include "engine/ui/LayoutComponent.h"

#include "engine/scene/Node.h"
#include "engine/ui/ListView.h"

namespace engine::ui {

LayoutComponent::LayoutComponent() : Component(kName) {}

LayoutComponent* LayoutComponent::create() { return createObject<LayoutComponent>(); }

void LayoutComponent::setPercentPosition(std::optional<float> x, std::optional<float> y) {
    m_percentX = x;
    m_percentY = y;
}

void LayoutComponent::setPercentSize(std::optional<float> width, std::optional<float> height) {
    m_percentWidth = width;
    m_percentHeight = height;
}

void LayoutComponent::setHorizontalEdge(HorizontalEdge edge, float margin) {
    m_horizontalEdge = edge;
    m_horizontalMargin = margin;
}

void LayoutComponent::setVerticalEdge(VerticalEdge edge, float margin) {
    m_verticalEdge = edge;
    m_verticalMargin = margin;
}

void LayoutComponent::setStretchWidth(bool stretch, float leftMargin, float rightMargin) {
    m_stretchWidth = stretch;
    m_stretchLeft = leftMargin;
    m_stretchRight = rightMargin;
}

void LayoutComponent::setStretchHeight(bool stretch, float bottomMargin, float topMargin) {
    m_stretchHeight = stretch;
    m_stretchBottom = bottomMargin;
    m_stretchTop = topMargin;
}

void LayoutComponent::copySettingsFrom(const LayoutComponent& other) {
    m_percentX = other.m_percentX;
    m_percentY = other.m_percentY;
    m_percentWidth = other.m_percentWidth;
    m_percentHeight = other.m_percentHeight;
    m_horizontalEdge = other.m_horizontalEdge;
    m_horizontalMargin = other.m_horizontalMargin;
    m_verticalEdge = other.m_verticalEdge;
    m_verticalMargin = other.m_verticalMargin;
    m_stretchWidth = other.m_stretchWidth;
    m_stretchLeft = other.m_stretchLeft;
    m_stretchRight = other.m_stretchRight;
    m_stretchHeight = other.m_stretchHeight;
    m_stretchBottom = other.m_stretchBottom;
    m_stretchTop = other.m_stretchTop;
}

void LayoutComponent::apply() const {
    Node* node = getOwner();
    if (node == nullptr || node->getParent() == nullptr) return;
    const Size parent = node->getParent()->getContentSize();

    Size size = node->getContentSize();
    if (m_percentWidth) {
        size.width = *m_percentWidth * parent.width;
    } else if (m_stretchWidth) {
        size.width = parent.width - m_stretchLeft - m_stretchRight;
    }
    if (m_percentHeight) {
        size.height = *m_percentHeight * parent.height;
    } else if (m_stretchHeight) {
        size.height = parent.height - m_stretchBottom - m_stretchTop;
    }
    if (size != node->getContentSize()) {
        node->setContentSize(size);
    }

    const Size actual = node->getContentSize();
    const Vec2& anchor = node->getAnchorPoint();
    Vec2 position = node->getPosition();
    if (m_percentX) {
        position.x = *m_percentX * parent.width;
    } else if (m_horizontalEdge == HorizontalEdge::Left) {
        position.x = m_horizontalMargin + anchor.x * actual.width;
    } else if (m_horizontalEdge == HorizontalEdge::Right) {
        position.x = parent.width - m_horizontalMargin - (1 - anchor.x) * actual.width;
    }
    if (m_percentY) {
        position.y = *m_percentY * parent.height;
    } else if (m_verticalEdge == VerticalEdge::Bottom) {
        position.y = m_verticalMargin + anchor.y * actual.height;
    } else if (m_verticalEdge == VerticalEdge::Top) {
        position.y = parent.height - m_verticalMargin - (1 - anchor.y) * actual.height;
    }
    if (position != node->getPosition()) {
        node->setPosition(position);
    }
}

namespace {

void layoutDescendants(Node* node) {
    for (Node* child : node->getChildren()) {
        if (auto* component = dynamic_cast<LayoutComponent*>(child->getComponent(LayoutComponent::kName))) {
            component->apply();
        }
        layoutDescendants(child);
    }
}

void relayoutListViews(Node* node) {
    for (Node* child : node->getChildren()) {
        relayoutListViews(child);
        if (auto* list = dynamic_cast<ListView*>(child)) {
            list->forceDoLayout();
        }
    }
}

}  // namespace

void applyLayout(Node* root) {
    if (root == nullptr) return;
    RefPtr<Node> keep(root);
    layoutDescendants(root);
    relayoutListViews(root);
}

}  // namespace engine::ui
