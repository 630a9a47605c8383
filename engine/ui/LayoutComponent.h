#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace engine::ui {

// Placement rules of one node relative to its parent's content size, applied by applyLayout.
// Any node may carry one (the scene loader attaches it, or code does).
//
// With W, H the parent's content size and w, h, (ax, ay) the node's size and anchor:
//   width  = percentWidth × W if set, else W − left − right if stretched, else unchanged;
//   x      = percentX × W if set, else left + ax·w for a left edge,
//            else W − right − (1 − ax)·w for a right edge, else unchanged;
//   height and y likewise with bottom and top.
// The size is applied first, so positions use the new size (as the node reports it: a widget
// that adapts to its content keeps its own size). Stretch margins and edge margins are kept
// apart: an edge positions the node, a stretch sizes it.
class LayoutComponent : public Component {
public:
    static constexpr const char* kName = "LayoutComponent";
    enum class HorizontalEdge { None, Left, Right };
    enum class VerticalEdge { None, Bottom, Top };

    static LayoutComponent* create();
    bool init() { return true; }

    void setPercentPosition(std::optional<float> x, std::optional<float> y);
    void setPercentSize(std::optional<float> width, std::optional<float> height);
    void setHorizontalEdge(HorizontalEdge edge, float margin);
    void setVerticalEdge(VerticalEdge edge, float margin);
    void setStretchWidth(bool stretch, float leftMargin, float rightMargin);
    void setStretchHeight(bool stretch, float bottomMargin, float topMargin);

    std::optional<float> getPercentPositionX() const { return m_percentX; }
    std::optional<float> getPercentPositionY() const { return m_percentY; }
    std::optional<float> getPercentWidth() const { return m_percentWidth; }
    std::optional<float> getPercentHeight() const { return m_percentHeight; }
    HorizontalEdge getHorizontalEdge() const { return m_horizontalEdge; }
    float getHorizontalEdgeMargin() const { return m_horizontalMargin; }
    VerticalEdge getVerticalEdge() const { return m_verticalEdge; }
    float getVerticalEdgeMargin() const { return m_verticalMargin; }
    bool isStretchWidth() const { return m_stretchWidth; }
    bool isStretchHeight() const { return m_stretchHeight; }

    void copySettingsFrom(const LayoutComponent& other);

    // Sizes and places the owner inside its parent; nothing without an owner or a parent.
    void apply() const;

protected:
    LayoutComponent();

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    std::optional<float> m_percentX;
    std::optional<float> m_percentY;
    std::optional<float> m_percentWidth;
    std::optional<float> m_percentHeight;
    HorizontalEdge m_horizontalEdge = HorizontalEdge::None;
    float m_horizontalMargin = 0;
    VerticalEdge m_verticalEdge = VerticalEdge::None;
    float m_verticalMargin = 0;
    bool m_stretchWidth = false;
    float m_stretchLeft = 0;
    float m_stretchRight = 0;
    bool m_stretchHeight = false;
    float m_stretchBottom = 0;
    float m_stretchTop = 0;
};

// Lays out every descendant of root (not root itself) that carries a layout component,
// parents before children, then lays out the items of every list view below root again
// (deepest first). Callers resize a root (for example to the visible size) and call this.
void applyLayout(Node* root);

}  // namespace engine::ui
