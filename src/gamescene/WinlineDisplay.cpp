/*
 * Turns the row numbers of a win line into drawn segments: create() allocates the node, and init()
 * looks up one cell per reel as positions[reel][row] and joins them. The positions are needed only
 * during init(), while the win line stays referenced.
 */
#include "gamescene/WinlineDisplay.h"

#include <new>

#include "engine/base/Assert.h"

WinlineDisplay::WinlineDisplay(const Winline& winline, const engine::Color4F& color)
    : m_winline(&winline), m_color(color) {}

WinlineDisplay* WinlineDisplay::create(const Winline& winline, float startX, float endX,
                                       const std::vector<SpinLineItemPositions>& positions,
                                       const engine::Color4F& color) {
    auto* display = new (std::nothrow) WinlineDisplay(winline, color);
    if (display == nullptr) {
        return nullptr;
    }
    // Until autorelease() nothing else owns the node, so a failed init deletes it directly.
    if (!display->init(startX, endX, positions)) {
        delete display;
        return nullptr;
    }
    display->autorelease();
    return display;
}

bool WinlineDisplay::init(float startX, float endX, const std::vector<SpinLineItemPositions>& positions) {
    if (!engine::DrawNode::init(getLineWidth())) {
        return false;
    }
    const Winline& rows = *m_winline;
    // An empty line counts as success with nothing drawn, and must leave before cell(0) reads a
    // first row.
    if (rows.empty()) {
        return true;
    }
    GAME_ASSERT(rows.size() <= positions.size(), "A win line crosses more reels than the grid has");
    auto cell = [&](size_t reel) {
        const SpinLineItemPositions& column = positions[reel];
        const int row = rows[reel];
        GAME_ASSERT(row >= 0 && static_cast<size_t>(row) < column.size(), "A win line crosses a row the reel lacks");
        return column[static_cast<size_t>(row)];
    };
    const engine::Vec2 first = cell(0);
    // The end pieces keep the height of the nearest cell, so they run level. Five reels give six
    // segments: one in, four between cells, one out.
    drawSegment(engine::Vec2(startX, first.y), first, m_lineRadius, m_color);
    engine::Vec2 previous = first;
    for (size_t reel = 1; reel < rows.size(); ++reel) {
        const engine::Vec2 next = cell(reel);
        drawSegment(previous, next, m_lineRadius, m_color);
        previous = next;
    }
    drawSegment(previous, engine::Vec2(endX, previous.y), m_lineRadius, m_color);
    return true;
}
