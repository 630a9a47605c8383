#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Records vector primitives in node space, in drawing order, for a renderer to draw.
class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 2.0f);

    // Corners recorded as origin, (destination.x, origin.y), destination, (origin.x, destination.y).
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);   // outline, line width
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);   // round ends
    void drawSolidPolygon(const std::vector<Vec2>& points, const Color4F& fill);
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    // Points: the centre, then `segments` points on the rim starting at angleRadians (counter-clockwise).
    void drawSolidCircle(const Vec2& centre, float radius, float angleRadians, unsigned segments, const Color4F& color);
    void clear() { m_primitives.clear(); }
    float getLineWidth() const { return m_lineWidth; }
    void setLineWidth(float width) { m_lineWidth = width; }

    struct Primitive {
        enum class Kind { SolidRect, Rect, Segment, Polygon, Triangle, SolidCircle } kind;
        std::vector<Vec2> points;
        float radius = 0;          // segment and circle radius; half the line width for outlines
        unsigned segments = 0;     // circles
        Color4F color;
    };
    const std::vector<Primitive>& getPrimitives() const { return m_primitives; }

    bool init(float defaultLineWidth);

protected:
    DrawNode() = default;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    float m_lineWidth = 2.0f;
    std::vector<Primitive> m_primitives;
};

}  // namespace engine
