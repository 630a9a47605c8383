#pragma once

#include <deque>

#include "engine/base/Types.h"
#include "engine/ui/ScrollView.h"

// A horizontal scroll view that seems endless over a short row of items: the inner container
// is a thousand rows wide, the view starts in its middle, and whenever the container moves the
// items that drifted too far out on one side are put back at the other end of the row, so the
// items always follow each other in a circle. Only the items' x and their order change.
class LooppedScroller : public engine::ui::ScrollView {
public:
    static constexpr float kRowRepeats = 1000.0f;

    // Autoreleased; null when the engine cannot build the view, or (with a log line) when the
    // row is empty or holds a null item, or the item width or a side of the view is not
    // positive, for which no wrapping is defined.
    static LooppedScroller* create(const engine::Size& viewSize, const std::deque<engine::Node*>& items,
                                   const engine::Size& itemSize);

    ~LooppedScroller() override;

    using engine::ui::ScrollView::init;
    bool init() override;

    // Back to the middle, the items laid out again from the visible left edge in their current
    // order.
    void positionItemsAtCenter();
    // 100 at the left end of the inner container, 50 in the middle, 0 at the right end.
    float getScrollerPercentage() const;
    // The wrapping step; only container moves are handled.
    virtual void onScrollEvent(engine::Ref* sender, engine::ui::ScrollView::EventType type);

    const std::deque<engine::Node*>& getItems() const { return m_items; }
    float getInnerWidth() const { return m_innerWidth; }

protected:
    LooppedScroller(const engine::Size& viewSize, const std::deque<engine::Node*>& items,
                    const engine::Size& itemSize);

    engine::Size m_viewSize;
    std::deque<engine::Node*> m_items;  // left to right; children of the inner container
    engine::Size m_itemSize;
    float m_innerWidth;
};
