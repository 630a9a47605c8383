#pragma once

#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "levelassets/IWinBorderAnimationView.h"

struct CircularWinBorderAnimationData;
class CircularWinBorderSpinItemView;

// A light that runs around the block of cells of one symbol: from the bottom-left corner along
// the bottom edge, round the bottom-right corner and up the right edge to the top-right corner,
// in one fixed time. Turned by 180 degrees, a second view draws the other half, so two of them
// close the frame together. The block is centred on the view.
class CircularWinBorderAnimationView : public IWinBorderAnimationView {
public:
    // `height` rows by `width` reels; the border is drawn within `duration` seconds. Autoreleased;
    // null when the sprite cannot be made.
    static CircularWinBorderAnimationView* create(const CircularWinBorderAnimationData* data, float duration,
                                                  const engine::Size& cellSize, int height, int width, bool repeat);

    void playAnimation() override;
    // Stops what is still to come and takes the cell views off the border.
    void stopAnimation() override;

    virtual void playTopEdgeAnimation();
    virtual void playTopLeftCornerAnimation();
    virtual void playLeftEdgeAnimation();
    virtual void playBottomLeftCornerAnimation();
    virtual void playBottomEdgeAnimation();
    virtual void playBottomRightCornerAnimation();
    virtual void playRightEdgeAnimation();
    virtual void playTopRightCornerAnimation();

    float getFrameTime() const { return m_frameTime; }
    // Row 0 is the bottom row; each row from left to right. Empty once stopped.
    const std::vector<std::vector<CircularWinBorderSpinItemView*>>& getCellViews() const { return m_cellViews; }

protected:
    CircularWinBorderAnimationView(const CircularWinBorderAnimationData* data, const engine::Size& cellSize,
                                   int height, int width, bool repeat);
    ~CircularWinBorderAnimationView() override = default;

private:
    bool init(float duration);
    // The whole drawing, made when it plays: a border plays it once or repeats it, so a copy
    // kept from the start would only be cloned.
    engine::Spawn* makeDrawingAction();
    // Each cell in turn starts its piece, the next one line-begin frames later.
    template <class Play>
    void playAlong(const std::vector<CircularWinBorderSpinItemView*>& cells, Play play);
    CircularWinBorderSpinItemView* cellAt(int row, int column) const;
    std::vector<CircularWinBorderSpinItemView*> row(int row, bool leftToRight) const;
    std::vector<CircularWinBorderSpinItemView*> column(int column, bool bottomToTop) const;

    const CircularWinBorderAnimationData* m_data;
    float m_frameTime = 0;
    float m_duration = 0;
    // A copy: the grid's cell size is read once, and the view may outlive the grid's record.
    engine::Size m_cellSize;
    int m_height;
    int m_width;
    bool m_repeat;
    std::vector<std::vector<CircularWinBorderSpinItemView*>> m_cellViews;
    bool m_ready = false;
};
