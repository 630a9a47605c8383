/*
 * Loops a short row of items inside a very wide scroll container by moving items from one end of
 * the row to the other. Initialisation checks the sizes, adds the items, centres them and then
 * listens for container moves. The deque order must match the left-to-right order on screen,
 * because each wrapping step looks only at the first and last entry.
 */
#include "commonui/LooppedScroller.h"

#include <algorithm>
#include <new>

#include "commonui/NodeCreation.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"

LooppedScroller* LooppedScroller::create(const engine::Size& viewSize, const std::deque<engine::Node*>& items,
                                         const engine::Size& itemSize) {
    engine::RefPtr<LooppedScroller> scroller =
        NodeCreation::adopt(new (std::nothrow) LooppedScroller(viewSize, items, itemSize));
    if (!scroller || !scroller->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(scroller);
}

LooppedScroller::LooppedScroller(const engine::Size& viewSize, const std::deque<engine::Node*>& items,
                                 const engine::Size& itemSize)
    : m_viewSize(viewSize),
      m_items(items),
      m_itemSize(itemSize),
      m_innerWidth(itemSize.width * static_cast<float>(items.size()) * kRowRepeats) {}

LooppedScroller::~LooppedScroller() = default;

bool LooppedScroller::init() {
    if (!engine::ui::ScrollView::init()) {
        return false;
    }
    // The wrap threshold divides by the item width and reads the row's two ends.
    const bool hasNull = std::find(m_items.begin(), m_items.end(), nullptr) != m_items.end();
    // The negated comparisons also reject NaN, which a plain "<= 0" test would let through.
    if (m_items.empty() || hasNull || !(m_itemSize.width > 0) || !(m_viewSize.width > 0) ||
        !(m_viewSize.height > 0)) {
        engine::log(engine::LogLevel::Error, "LooppedScroller",
                    "cannot loop %zu items (null among them: %s) of width %g in a view of %g x %g",
                    m_items.size(), hasNull ? "yes" : "no", static_cast<double>(m_itemSize.width),
                    static_cast<double>(m_viewSize.width), static_cast<double>(m_viewSize.height));
        return false;
    }
    setContentSize(m_viewSize);
    setDirection(Direction::Horizontal);
    setSwallowTouches(true);
    setInnerContainerSize(engine::Size(m_innerWidth, 0));
    for (engine::Node* item : m_items) {
        addChild(item);
    }
    setScrollBarEnabled(false);
    positionItemsAtCenter();
    // Registered after the first centring, so this listener does not see that jump. The call is
    // virtual, so a subclass can replace the wrapping.
    addEventListener([this](engine::Ref* sender, EventType type) { onScrollEvent(sender, type); });
    return true;
}

void LooppedScroller::positionItemsAtCenter() {
    jumpToPercentHorizontal(50.0f);
    // Five items of width 100 in a view of 300 give an inner width of 500000, so the first item
    // goes to 249850, the left edge of the centred view.
    float x = (m_innerWidth - m_viewSize.width) * 0.5f;
    const float y = m_itemSize.height * 0.5f;
    for (engine::Node* item : m_items) {
        item->setPosition(x, y);
        x += m_itemSize.width;
    }
}

float LooppedScroller::getScrollerPercentage() const {
    // The container's x runs from 0 at the left end to view minus inner width at the right end.
    // With the sizes 300 and 500000, x = -249850 gives 50.
    return (1.0f - getInnerContainer()->getPositionX() / (getContentSize().width - m_innerWidth)) * 100.0f;
}

void LooppedScroller::onScrollEvent(engine::Ref* /*sender*/, engine::ui::ScrollView::EventType type) {
    if (type != EventType::ContainerMoved) {
        return;
    }
    const float count = static_cast<float>(m_items.size());
    const float width = m_itemSize.width;
    const float rowWidth = count * width;
    // A fast scroll can cross several item widths in one event, so the check repeats until neither
    // end needs moving.
    for (;;) {
        const float view = getContentSize().width;
        const float x = getInnerContainer()->getPositionX();
        // Half of the row's part that does not fit in the view, plus half an item.
        const float threshold = width * (count - view / width + 1.0f) * 0.5f;
        bool moved = false;
        engine::Node* last = m_items.back();
        // For five items of 100 in a view of 300 the threshold is 150. The two limits lie 600
        // apart, one item more than the row's 500, so an item moved to the other end lands inside
        // the opposite limit and does not bounce back.
        if (last->getPositionX() >= (view - x) + threshold) {
            m_items.pop_back();
            m_items.push_front(last);
            last->setPositionX(last->getPositionX() - rowWidth);
            moved = true;
        }
        engine::Node* first = m_items.front();
        if (first->getPositionX() <= -x - threshold) {
            m_items.pop_front();
            m_items.push_back(first);
            first->setPositionX(first->getPositionX() + rowWidth);
            continue;
        }
        if (!moved) {
            break;
        }
    }
}
