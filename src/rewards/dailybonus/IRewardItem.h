#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "rewards/ConsecutiveDailyRewardData.h"

namespace engine {
class Timeline;
namespace ui {
class BitmapText;
class Button;
}  // namespace ui
}  // namespace engine

class IRewardItemDelegate;

// One day of the days popup's carousel, built from its editor scene: a past day (its timeline
// resting on its last frame, the day done), today (the only collect button) or a day to come.
// A collect runs once: the first tap, the popup's own collect of today (back key) or a disabled
// button ends every later one.
class IRewardItem : public engine::Node {
public:
    static constexpr const char* kCollectSound = "btn-click";
    static constexpr float kPressedScale = 0.9f;
    // The scene is shown at this scale; the item's size is that of its "base" at it.
    static constexpr float kItemScale = 0.7f;

    ~IRewardItem() override;

    using engine::Node::init;
    // Loads the scene (a scene that does not load is a broken rule of our own files) and shows
    // the day `dayIndex` as past, today or to come against `currentDayIndex`.
    virtual bool init(const std::string& sceneFile, int dayIndex, int currentDayIndex);
    // The item's own part of a collect; `done` runs when it is over.
    virtual void processCollectFlow(const std::function<void()>& done) = 0;
    // The scene follows the item's opacity.
    void setOpacity(uint8_t opacity) override;

    void btnCollectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // A collect without a tap: the popup's own way to collect today.
    void doCollect();
    void disableCollectBtn() { m_collectEnabled = false; }
    bool isCollectEnabled() const { return m_collectEnabled; }

    void setDelegate(IRewardItemDelegate* delegate) { m_delegate = delegate; }
    const std::vector<ConsecutiveDailyRewardData>& getRewards() const { return m_rewards; }
    const engine::Size& getItemSize() const { return m_itemSize; }
    engine::Node* getRootNode() const { return m_rootNode; }
    engine::Timeline* getTimeline() const { return m_timeline; }

protected:
    IRewardItem() = default;

    bool isToday() const { return m_dayIndex == m_currentDayIndex; }

    IRewardItemDelegate* m_delegate = nullptr;  // the popup, which owns the item
    std::vector<ConsecutiveDailyRewardData> m_rewards;
    engine::Node* m_rootNode = nullptr;         // child: the scene's "rootNode"
    engine::Node* m_content = nullptr;          // its "allContent"
    engine::Timeline* m_timeline = nullptr;     // retained
    engine::ui::Button* m_collectButton = nullptr;
    engine::Size m_itemSize;
    int m_dayIndex = 0;
    int m_currentDayIndex = 0;
    bool m_collectEnabled = true;
};
