/*
 * Turns the positions of a looping row into scales, grey levels and spacing, and refreshes them as
 * the row scrolls. The static functions do the arithmetic on plain x values; updateItemsScales()
 * reads the nodes, applies the results and writes the new positions back, so a pass works on
 * positions that earlier passes have already spaced. It runs once in init() and again whenever the
 * container moves. centralizeAtChild() sets a target that those passes hold in place, and update()
 * drops it once no auto-scroll is running.
 */
#include "rewards/dailybonus/DailyRewardsScroller.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "engine/base/Assert.h"

namespace {

constexpr const char* kContentNode = "allContent";

// The item's "allContent", quietly: plain nodes in the row have none, and that is no fault.
engine::Node* findContent(const engine::Node* node) {
    // Direct children are checked before any descent, so a direct match wins over one nested under
    // an earlier sibling.
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == kContentNode) {
            return child;
        }
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findContent(child)) {
            return found;
        }
    }
    return nullptr;
}

// Maps a distance to 0 at the centre and 1 at kScaleReach units or beyond. The power keeps the
// curve flat near the middle: half the reach, 0.6 units, gives 0.5^1.4, about 0.38.
float normalisedDistance(float distance, float unit) {
    return std::pow(std::min(std::fabs(distance) / (DailyRewardsScroller::kScaleReach * unit), 1.0f), 1.4f);
}

}  // namespace

// --- Geometry ---

float DailyRewardsScroller::scaleAt(float distance, float unit) {
    const float f = normalisedDistance(distance, unit);
    // At 0.6 units from the centre this is 1.3 - 0.38 * 0.3, about 1.19. The max keeps rounding
    // from taking a far item below the rest scale.
    return std::max(kCentredScale + f * (kRestScale - kCentredScale), kRestScale);
}

int DailyRewardsScroller::greyForScale(float scale) {
    // The cast truncates: scale 1.3 gives just under 255 and so 254.
    return static_cast<int>(static_cast<double>(scale) * 606.66 - 533.66);
}

bool DailyRewardsScroller::hasArrived(float distance, float unit) {
    return normalisedDistance(distance, unit) <= kTickReach;
}

size_t DailyRewardsScroller::centredIndex(const std::vector<float>& xs, float centre, float viewWidth) {
    // The size doubles as the "none" result, which getCenteredChildIt() turns into end() and
    // spacedPositions() answers with an unchanged row.
    size_t best = xs.size();
    float bestDistance = viewWidth;
    for (size_t i = 0; i < xs.size(); ++i) {
        const float distance = std::fabs(xs[i] - centre);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

std::vector<float> DailyRewardsScroller::spacedPositions(const std::vector<float>& xs,
                                                         const std::vector<float>& scales, size_t centred,
                                                         float unit) {
    std::vector<float> spaced = xs;
    if (centred >= xs.size()) {
        return spaced;
    }
    const float gap = kSpacingPerScale * unit;
    // Both loops work outward from the centred item, because each x builds on the neighbour just
    // placed. With unit 100, the centred item at 0 and scales 1.3, 1.0, 1.0, the next two land at
    // 46 * 2.3 = 105.8 and 105.8 + 92 = 197.8.
    for (size_t i = centred + 1; i < xs.size(); ++i) {
        spaced[i] = spaced[i - 1] + gap * (scales[i - 1] + scales[i]);
    }
    // The index is unsigned, so it is tested before it is decremented; with centred 0 the loop
    // does not run.
    for (size_t i = centred; i-- > 0;) {
        spaced[i] = spaced[i + 1] - gap * (scales[i + 1] + scales[i]);
    }
    return spaced;
}

int DailyRewardsScroller::visibleCount(const std::vector<float>& xs, const std::vector<float>& widths, float innerX,
                                       float viewWidth) {
    int count = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        const float half = widths[i] / 2;
        // Adding innerX turns x into view coordinates. A box that just touches an edge counts:
        // with innerX -100, x 150 and width 100 the left edge is exactly at 0.
        if (innerX + xs[i] >= half && (viewWidth - innerX) - xs[i] >= half) {
            ++count;
        }
    }
    return count;
}

float DailyRewardsScroller::centringPercent(float x, float viewWidth, float innerWidth) {
    // With a view of 400 and a row of 1400, x 700 gives 500 * 100 / 1000 = 50 percent; an x in the
    // first half view would be negative and becomes 0.
    return std::max((x - viewWidth * 0.5f) * 100.0f / (innerWidth - viewWidth), 0.0f);
}

// --- Life cycle ---

DailyRewardsScroller* DailyRewardsScroller::create(const engine::Size& viewSize,
                                                   const std::deque<engine::Node*>& items,
                                                   const engine::Size& itemSize) {
    engine::RefPtr<DailyRewardsScroller> scroller =
        NodeCreation::adopt(new (std::nothrow) DailyRewardsScroller(viewSize, items, itemSize));
    if (!scroller || !scroller->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(scroller);
}

DailyRewardsScroller::DailyRewardsScroller(const engine::Size& viewSize, const std::deque<engine::Node*>& items,
                                           const engine::Size& itemSize)
    : LooppedScroller(viewSize, items, itemSize) {}

DailyRewardsScroller::~DailyRewardsScroller() = default;

bool DailyRewardsScroller::init() {
    if (!LooppedScroller::init()) {
        return false;
    }
    // Must come before the count, which reads the scaled boxes and the spaced positions. Ticks are
    // still disabled here.
    updateItemsScales();
    std::vector<float> xs;
    std::vector<float> widths;
    for (const engine::Node* item : m_items) {
        xs.push_back(item->getPositionX());
        widths.push_back(item->getBoundingBox().size.width);
    }
    m_visibleItemsCount = visibleCount(xs, widths, getInnerContainer()->getPositionX(), m_viewSize.width);
    return true;
}

// --- Centring ---

float DailyRewardsScroller::centrePointX() const {
    return m_viewSize.width * 0.5f - getInnerContainer()->getPositionX();
}

engine::Vec2 DailyRewardsScroller::getCenteredPointPosition() const {
    return engine::Vec2(centrePointX(), m_viewSize.height * 0.5f);
}

std::deque<engine::Node*>::const_iterator DailyRewardsScroller::getCenteredChildIt() const {
    return m_items.begin() + static_cast<std::ptrdiff_t>(getCenteredChildIdx());
}

size_t DailyRewardsScroller::getCenteredChildIdx() const {
    std::vector<float> xs;
    for (const engine::Node* item : m_items) {
        xs.push_back(item->getPositionX());
    }
    return centredIndex(xs, centrePointX(), m_viewSize.width);
}

engine::Node* DailyRewardsScroller::getCenteredChild() const {
    const auto it = getCenteredChildIt();
    return it == m_items.end() ? nullptr : *it;
}

void DailyRewardsScroller::centralizeAtChild(engine::Node* child, float duration) {
    const bool isItem = child != nullptr && child->getParent() == getInnerContainer();
    ENGINE_SOFT_ASSERT(isItem, "only one of the carousel's items can be centred");
    if (!isItem) {
        return;
    }
    // Set before the scroll starts, so that passes made during the scroll already pin the item to
    // the x the percent is computed from.
    m_centralizeTarget = child;
    m_centralizeTargetX = child->getPositionX();
    const float percent = centringPercent(child->getPositionX(), m_viewSize.width, m_innerWidth);
    if (duration > 0.1f) {
        scrollToPercentHorizontal(percent, duration, true);
    } else {
        jumpToPercentHorizontal(percent);
    }
}

void DailyRewardsScroller::updateItemsScales() {
    const float unit = m_itemSize.width;
    const float centre = centrePointX();
    std::vector<float> xs;
    std::vector<float> scales;
    for (engine::Node* item : m_items) {
        const float distance = item->getPositionX() - centre;
        const float scale = scaleAt(distance, unit);
        item->setScale(scale);
        if (engine::Node* content = findContent(item)) {
            const auto grey = static_cast<uint8_t>(std::clamp(greyForScale(scale), 0, 255));
            content->setColor(engine::Color3B(grey, grey, grey));
        }
        // An item that lingers in the middle ticks once; it can tick again only after another item
        // has.
        if (m_tickSoundEnabled && hasArrived(distance, unit) && item != m_lastTickItem) {
            SoundsHandler::playSfx(kTickSound, false);
            m_lastTickItem = item;
        }
        xs.push_back(item->getPositionX());
        scales.push_back(item->getScaleX());
    }
    const std::vector<float> spaced = spacedPositions(xs, scales, centredIndex(xs, centre, m_viewSize.width), unit);
    // Spacing around the centred item can move the target. The whole row is shifted by the
    // difference, which keeps the gaps: a target aimed at 500 and spaced to 488 moves every item
    // by 12.
    float shift = 0.0f;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == m_centralizeTarget) {
            shift = m_centralizeTargetX - spaced[i];
        }
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i]->setPositionX(spaced[i] + shift);
    }
}

void DailyRewardsScroller::update(float dt) {
    if (isAutoScrolling()) {
        LooppedScroller::update(dt);
    } else {
        // After a jump or a finished scroll the target is released, so a later drag is spaced
        // around the centred item alone.
        m_centralizeTarget = nullptr;
    }
}

void DailyRewardsScroller::onScrollEvent(engine::Ref* sender, engine::ui::ScrollView::EventType type) {
    LooppedScroller::onScrollEvent(sender, type);
    if (type == EventType::ContainerMoved) {
        updateItemsScales();
        // Enabled only after the pass above, so the first move is silent too.
        m_tickSoundEnabled = true;
    }
}
