#pragma once

#include <deque>
#include <vector>

#include "commonui/LooppedScroller.h"

// The endless carousel of the days popup. The item nearest the middle of the view grows to 1.3
// and brightens, the others shrink back to 1.0 and darken as they move away, and the row is
// spaced again around the centred item so that scaled neighbours never overlap. An item that
// reaches the middle ticks once ("DaysBonus_Scroll_Sound"), but never while the carousel is set
// up. Centring an item is a jump or the scroll view's eased auto-scroll, which the carousel
// advances in its own update; while it runs the centred target keeps its place as the row is
// spaced again, so the scroll ends where it was aimed.
//
// The geometry is a set of functions over positions (in the inner container's coordinates, an
// item's x being its centre) so that it can be checked without frames. Main thread only.
class DailyRewardsScroller : public LooppedScroller {
public:
    static constexpr const char* kTickSound = "DaysBonus_Scroll_Sound";
    static constexpr float kCentredScale = 1.3f;
    static constexpr float kRestScale = 1.0f;
    // Items reach their rest scale this many units from the centre.
    static constexpr float kScaleReach = 1.2f;
    // Half of the gap factor between two neighbours: their distance is 0.46 unit × the sum of
    // their scales, 0.92 unit between two resting items.
    static constexpr float kSpacingPerScale = 0.46f;
    // An item within f ≤ 0.1 (about 0.23 units) of the centre has arrived.
    static constexpr float kTickReach = 0.1f;

    // --- Geometry ---
    // The scale of an item `distance` away from the centre point, for items `unit` wide.
    static float scaleAt(float distance, float unit);
    // The grey level (of 255) of an item at that scale: 254 centred, 73 at rest.
    static int greyForScale(float scale);
    // Whether the item `distance` away has arrived in the middle.
    static bool hasArrived(float distance, float unit);
    // The index of the item nearest `centre`, the earlier of two equally near; items a view
    // width or more away never count. `xs.size()` when none is near enough.
    static size_t centredIndex(const std::vector<float>& xs, float centre, float viewWidth);
    // The row spaced around the item at `centred`, which keeps its x.
    static std::vector<float> spacedPositions(const std::vector<float>& xs, const std::vector<float>& scales,
                                              size_t centred, float unit);
    // The items whose boxes (of the given widths) lie wholly in the view.
    static int visibleCount(const std::vector<float>& xs, const std::vector<float>& widths, float innerX,
                            float viewWidth);
    // The horizontal percent that brings `x` to the middle; never below 0.
    static float centringPercent(float x, float viewWidth, float innerWidth);

    // --- Life cycle ---
    // Autoreleased over the items in display order; null when the row cannot be built.
    static DailyRewardsScroller* create(const engine::Size& viewSize, const std::deque<engine::Node*>& items,
                                        const engine::Size& itemSize);
    ~DailyRewardsScroller() override;
    using LooppedScroller::init;
    bool init() override;

    // --- Centring ---
    engine::Node* getCenteredChild() const;
    std::deque<engine::Node*>::const_iterator getCenteredChildIt() const;
    size_t getCenteredChildIdx() const;
    engine::Vec2 getCenteredPointPosition() const;
    // Over `duration` seconds, eased; 0.1 s or less jumps. A child that is not one of the items
    // logs a soft assertion and moves nothing.
    void centralizeAtChild(engine::Node* child, float duration);

    // Scale, grey, tick and spacing of every item, from the container's position now.
    void updateItemsScales();
    // Fixed when the carousel is set up: how many items the arrows page by.
    int getVisibleItemsCount() const { return m_visibleItemsCount; }

    void update(float dt) override;
    void onScrollEvent(engine::Ref* sender, engine::ui::ScrollView::EventType type) override;

protected:
    DailyRewardsScroller(const engine::Size& viewSize, const std::deque<engine::Node*>& items,
                         const engine::Size& itemSize);

private:
    float centrePointX() const;

    engine::Node* m_lastTickItem = nullptr;      // one of the items, or null
    engine::Node* m_centralizeTarget = nullptr;  // one of the items, or null
    float m_centralizeTargetX = 0.0f;
    int m_visibleItemsCount = 0;
    bool m_tickSoundEnabled = false;
};
