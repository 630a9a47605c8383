/*
 * Draws a win border as a light that travels over a grid of cell views, each playing single edge
 * and corner pieces. init spreads the given duration over the frames of the path and builds the
 * cells, and makeDrawingAction uses the same frame time to place the start of each stretch. The
 * drawing goes along the bottom edge, through the bottom right corner, up the right edge and into
 * the top right corner. m_cellViews holds plain pointers to child nodes, which stopAnimation gives
 * up.
 */
#include "levelassets/winanimations/CircularWinBorderAnimationView.h"

#include <functional>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "levelassets/InitialiseOrRelease.h"
#include "levelassets/winanimations/CircularWinBorderAnimationData.h"
#include "levelassets/winanimations/CircularWinBorderSpinItemView.h"

namespace {

// The action keeps the function until the delay is over, so whatever the function captures must
// still be valid then.
engine::FiniteAction* callAfter(float seconds, std::function<void()> call) {
    return engine::Sequence::create(engine::Delay::create(seconds), engine::CallFunction::create(std::move(call)));
}

}  // namespace

CircularWinBorderAnimationView::CircularWinBorderAnimationView(const CircularWinBorderAnimationData* data,
                                                               const engine::Size& cellSize, int height, int width,
                                                               bool repeat)
    : m_data(data), m_cellSize(cellSize), m_height(height), m_width(width), m_repeat(repeat) {}

CircularWinBorderAnimationView* CircularWinBorderAnimationView::create(const CircularWinBorderAnimationData* data,
                                                                       float duration, const engine::Size& cellSize,
                                                                       int height, int width, bool repeat) {
    return initialiseOrRelease(new (std::nothrow) CircularWinBorderAnimationView(data, cellSize, height, width, repeat),
                               [&](CircularWinBorderAnimationView& view) { return view.init(duration); });
}

bool CircularWinBorderAnimationView::init(float duration) {
    if (!engine::Sprite::init()) {
        return false;
    }
    m_duration = duration;
    // Worked example: 4 line begin frames, a height of 3, a width of 5, 6 corner begin and 10
    // corner ending frames make 4 * 8 + 2 * 6 + 10 = 54 frames. A duration of 5.4 s then gives 0.1
    // s per frame.
    const int lineBegin = m_data->lineBeginFrameCount;
    // The light runs Lb frames per cell along one bottom edge and one side, then a whole corner.
    m_frameTime = duration / static_cast<float>(lineBegin * (m_height + m_width) + 2 * m_data->curveBeginFrameCount +
                                                m_data->curveEndingFrameCount);
    engine::Size frameSize;
    for (int r = 0; r < m_height; ++r) {
        std::vector<CircularWinBorderSpinItemView*>& cells = m_cellViews.emplace_back();
        for (int c = 0; c < m_width; ++c) {
            CircularWinBorderSpinItemView* cell = CircularWinBorderSpinItemView::create(m_data, m_frameTime);
            if (cell == nullptr) {
                return false;
            }
            // The first cell's picture size sets the spacing of the whole grid, so it has to be
            // read before any cell is placed.
            if (r == 0 && c == 0) {
                frameSize = cell->getSize();
            }
            // Positions are in picture units around the view's origin: with 5 columns and a
            // picture 100 wide, column 0 is at -250 and column 4 at 150. Row 0 gets the lowest y,
            // which is why the bottom edge is row 0.
            cell->setPosition(engine::Vec2(-static_cast<float>(m_width) * frameSize.width / 2 + static_cast<float>(c) * frameSize.width,
                                           -static_cast<float>(m_height) * frameSize.height / 2 + static_cast<float>(r) * frameSize.height));
            addChild(cell);
            cells.push_back(cell);
        }
    }
    // Reached when all cells have been made; playAnimation refuses to run without it.
    m_ready = true;
    // frameSize stays zero for an empty grid, and the division must not run then. A cell 120 wide
    // and a picture 200 wide give 120 * 1.1 / 200 = 0.66, applied to both axes.
    if (frameSize.width > 0) {
        // One picture spans a little more than a cell, so neighbouring pieces overlap.
        setScale(m_cellSize.width * 1.1f / frameSize.width);
    }
    return true;
}

// The delays all count from the same moment, so each is the sum of the stretches before it. With
// 0.1 s frames, 4 line and 6 corner begin frames, a width of 5 and a height of 3, the four starts
// fall at 0, 2.0, 2.6 and 3.8 s.
engine::Spawn* CircularWinBorderAnimationView::makeDrawingAction() {
    const float t = m_frameTime;
    const float bottomEdge = static_cast<float>(m_data->lineBeginFrameCount) * t * static_cast<float>(m_width);
    const float corner = static_cast<float>(m_data->curveBeginFrameCount) * t;
    const float rightEdge = static_cast<float>(m_data->lineBeginFrameCount) * t * static_cast<float>(m_height);
    // The last branch only starts the last corner; the delay keeps the action as long as the whole
    // drawing, so a repeating border starts over only once its frame has been drawn.
    return engine::Spawn::create(engine::CallFunction::create([this] { playBottomEdgeAnimation(); }),
                                 callAfter(bottomEdge, [this] { playBottomRightCornerAnimation(); }),
                                 callAfter(corner + bottomEdge, [this] { playRightEdgeAnimation(); }),
                                 callAfter(corner + bottomEdge + rightEdge, [this] { playTopRightCornerAnimation(); }),
                                 engine::Delay::create(m_duration));
}

void CircularWinBorderAnimationView::playAnimation() {
    if (!m_ready) {
        return;
    }
    engine::Spawn* action = makeDrawingAction();
    if (m_repeat) {
        runAction(engine::RepeatForever::create(action));
    } else {
        runAction(action);
    }
}

void CircularWinBorderAnimationView::stopAnimation() {
    // The calls still to come would reach cell views that are gone.
    stopAllActions();
    // The member is emptied before the cells are stopped, so cellAt finds nothing from here on. A
    // second stop has no cells to walk, and a later drawing finds none to play.
    std::vector<std::vector<CircularWinBorderSpinItemView*>> cells;
    cells.swap(m_cellViews);
    for (const auto& cellRow : cells) {
        for (CircularWinBorderSpinItemView* cell : cellRow) {
            cell->stopAnimation();
        }
    }
}

// Gives null outside the grid, and everywhere once stopAnimation has emptied it, so callers test
// the result. The row is checked before it is used as an index for the column check.
CircularWinBorderSpinItemView* CircularWinBorderAnimationView::cellAt(int r, int c) const {
    if (r < 0 || r >= static_cast<int>(m_cellViews.size()) || c < 0 ||
        c >= static_cast<int>(m_cellViews[static_cast<size_t>(r)].size())) {
        return nullptr;
    }
    return m_cellViews[static_cast<size_t>(r)][static_cast<size_t>(c)];
}

// The order of the result is the order in which the light passes: a width of 4 taken right to left
// gives columns 3, 2, 1, 0.
std::vector<CircularWinBorderSpinItemView*> CircularWinBorderAnimationView::row(int r, bool leftToRight) const {
    std::vector<CircularWinBorderSpinItemView*> cells;
    for (int i = 0; i < m_width; ++i) {
        if (CircularWinBorderSpinItemView* cell = cellAt(r, leftToRight ? i : m_width - 1 - i)) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// Rows count upwards, so with a height of 3 bottomToTop gives rows 0, 1, 2 and the other way 2, 1,
// 0.
std::vector<CircularWinBorderSpinItemView*> CircularWinBorderAnimationView::column(int c, bool bottomToTop) const {
    std::vector<CircularWinBorderSpinItemView*> cells;
    for (int i = 0; i < m_height; ++i) {
        if (CircularWinBorderSpinItemView* cell = cellAt(bottomToTop ? i : m_height - 1 - i, c)) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// The waits are chained, each counting from the cell before: a gap of 0.4 s starts cells 1, 2 and
// 3 at 0.4, 0.8 and 1.2 s. The last cell's own gap is not waited for here; makeDrawingAction
// includes it by multiplying by the full number of cells.
template <class Play>
void CircularWinBorderAnimationView::playAlong(const std::vector<CircularWinBorderSpinItemView*>& cells, Play play) {
    if (cells.empty()) {
        return;
    }
    // The first cell starts now; the sequence of the others starts counting from this frame.
    play(cells.front());
    // Nothing is left to schedule, and the sequence would have no steps.
    if (cells.size() == 1) {
        return;
    }
    std::vector<engine::Action*> steps;
    const float gap = static_cast<float>(m_data->lineBeginFrameCount) * m_frameTime;
    for (size_t i = 1; i < cells.size(); ++i) {
        CircularWinBorderSpinItemView* cell = cells[i];
        // Cell and play are captured by value, because the locals are gone by the time the call
        // fires.
        steps.push_back(callAfter(gap, [cell, play] { play(cell); }));
    }
    // Runs on this view, so stopAllActions in stopAnimation also cancels the cells still waiting.
    runAction(engine::Sequence::createWithActions(steps));
}

void CircularWinBorderAnimationView::playBottomEdgeAnimation() {
    playAlong(row(0, true), [](CircularWinBorderSpinItemView* cell) { cell->playEdgeAnimation(BorderEdge::Bottom); });
}

void CircularWinBorderAnimationView::playBottomRightCornerAnimation() {
    // No cell is found in an empty or stopped grid, and the corner is then skipped.
    if (CircularWinBorderSpinItemView* cell = cellAt(0, m_width - 1)) {
        cell->playCornerAnimation(BorderCorner::BottomRight);
    }
}

void CircularWinBorderAnimationView::playRightEdgeAnimation() {
    // Starts at the cell that has just begun its corner, so the bottom right cell plays three
    // pieces in turn: bottom edge, corner and right edge.
    playAlong(column(m_width - 1, true),
              [](CircularWinBorderSpinItemView* cell) { cell->playEdgeAnimation(BorderEdge::Right); });
}

void CircularWinBorderAnimationView::playTopRightCornerAnimation() {
    // The piece that ends the drawing. In the example of 0.1 s frames it starts at 3.8 s and needs
    // 6 + 10 frames, which ends at 5.4 s, the full duration.
    if (CircularWinBorderSpinItemView* cell = cellAt(m_height - 1, m_width - 1)) {
        cell->playCornerAnimation(BorderCorner::TopRight);
    }
}

void CircularWinBorderAnimationView::playTopEdgeAnimation() {
    // Runs right to left, which continues anticlockwise from the top right corner.
    playAlong(row(m_height - 1, false),
              [](CircularWinBorderSpinItemView* cell) { cell->playEdgeAnimation(BorderEdge::Top); });
}

void CircularWinBorderAnimationView::playTopLeftCornerAnimation() {
    // The highest row index is the top row.
    if (CircularWinBorderSpinItemView* cell = cellAt(m_height - 1, 0)) {
        cell->playCornerAnimation(BorderCorner::TopLeft);
    }
}

void CircularWinBorderAnimationView::playLeftEdgeAnimation() {
    // Runs from the top row down, the anticlockwise direction on this side.
    playAlong(column(0, false), [](CircularWinBorderSpinItemView* cell) { cell->playEdgeAnimation(BorderEdge::Left); });
}

void CircularWinBorderAnimationView::playBottomLeftCornerAnimation() {
    // Cell (0, 0) is also where the bottom edge begins, so this corner closes the loop.
    if (CircularWinBorderSpinItemView* cell = cellAt(0, 0)) {
        cell->playCornerAnimation(BorderCorner::BottomLeft);
    }
}
