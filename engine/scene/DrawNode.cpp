/*
 * Each draw call appends one primitive that holds its own copy of the points and colour, so later
 * changes to the caller's data do not reach it. The list grows until clear(), so a shape redrawn
 * every frame needs a clear() first.
 */
#include "engine/scene/DrawNode.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Corners are not sorted: (0,0) and (4,2) give (0,0), (4,0), (4,2), (0,2), while a destination
// left of the origin reverses the winding.
std::vector<Vec2> corners(const Vec2& origin, const Vec2& destination) {
    return {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
}
}  // namespace

DrawNode* DrawNode::create(float defaultLineWidth) { return createObject<DrawNode>(defaultLineWidth); }

bool DrawNode::init(float defaultLineWidth) {
    m_lineWidth = defaultLineWidth;
    return Node::init();
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    m_primitives.push_back({Primitive::Kind::SolidRect, corners(origin, destination), 0, 0, color});
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // Half the width is stored at the time of the call, so width 2 records radius 1 and a later
    // setLineWidth() leaves this outline as it is.
    m_primitives.push_back({Primitive::Kind::Rect, corners(origin, destination), m_lineWidth / 2, 0, color});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    m_primitives.push_back({Primitive::Kind::Segment, {from, to}, radius, 0, color});
}

void DrawNode::drawSolidPolygon(const std::vector<Vec2>& points, const Color4F& fill) {
    m_primitives.push_back({Primitive::Kind::Polygon, points, 0, 0, fill});
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    m_primitives.push_back({Primitive::Kind::Triangle, {a, b, c}, 0, 0, color});
}

void DrawNode::drawSolidCircle(const Vec2& centre, float radius, float angleRadians, unsigned segments,
                               const Color4F& color) {
    std::vector<Vec2> points;
    points.reserve(segments + 1);
    points.push_back(centre);
    // Zero segments would divide by zero; the step is then 0, the loop does not run and only the
    // centre is recorded.
    const double step = segments > 0 ? 2.0 * std::numbers::pi / segments : 0.0;
    // The first rim point is not repeated at the end: 4 segments from angle 0 give the centre plus
    // points towards +x, +y, -x and -y, five in all.
    for (unsigned i = 0; i < segments; ++i) {
        const double angle = angleRadians + step * i;
        points.emplace_back(centre.x + radius * static_cast<float>(std::cos(angle)),
                            centre.y + radius * static_cast<float>(std::sin(angle)));
    }
    m_primitives.push_back({Primitive::Kind::SolidCircle, std::move(points), radius, segments, color});
}

}  // namespace engine
