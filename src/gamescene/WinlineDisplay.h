#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/DrawNode.h"
#include "gamescene/SpinLineItemPositions.h"
#include "level/data/Winlines.h"

// One win line drawn over the grid: from the left edge of the reels through the centre of the
// line's cell on every reel to the right edge. It is drawn once, at creation; showing and hiding
// only toggle its visibility.
class WinlineDisplay : public engine::DrawNode {
public:
    static constexpr float kLineRadius = 5.0f;

    // The win line must outlive the display (it belongs to the game mode's data). Null when the
    // draw node cannot initialise.
    static WinlineDisplay* create(const Winline& winline, float startX, float endX,
                                  const std::vector<SpinLineItemPositions>& positions, const engine::Color4F& color);
    bool init(float startX, float endX, const std::vector<SpinLineItemPositions>& positions);

    const Winline& getWinline() const { return *m_winline; }
    const engine::Color4F& getColor() const { return m_color; }

protected:
    WinlineDisplay(const Winline& winline, const engine::Color4F& color);

private:
    const Winline* m_winline;
    float m_lineRadius = kLineRadius;
    engine::Color4F m_color;
};
