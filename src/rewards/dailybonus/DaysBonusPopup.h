#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "commonui/BasicPopup.h"
#include "rewards/ConsecutiveDailyRewardData.h"
#include "rewards/dailybonus/ConsecutiveDayBonusModel.h"
#include "rewards/dailybonus/IRewardItemDelegate.h"

namespace engine::ui {
class Button;
class Layout;
}  // namespace engine::ui

class DailyRewardsScroller;
class IRewardItem;

// The consecutive-day bonus on screen: every configured day in an endless carousel, today
// centred and the only day that can be collected. It cannot be left without collecting: the back
// key and the close button bring today back to the middle and collect it. A regular day's collect
// flies its icons, marks the day done, shows the next day and closes the popup; a gift-box day
// flashes the popup away and reveals the gift in a popup of its own. Either way the popup then
// reports today's index and its rewards once.
//
// A popup that leaves the scene before it reported (a scene change, say) tells whoever asked
// through its dismissal callback, so the asker does not wait for a report that cannot come.
class DaysBonusPopup : public BasicPopup, public IRewardItemDelegate {
public:
    static constexpr const char* kScene = "DaysBonus.csb";
    static constexpr const char* kAppearSound = "ConsecutiveDayBonus_Popup_Sound";
    static constexpr const char* kFlashAnimation = "Disappear_with_flash";
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kCentringSeconds = 1.0f;
    // Between the end of a day's collect and the popup's hide, and between the back key's
    // return to today and its collect.
    static constexpr float kPauseSeconds = 1.0f;

    using Days = std::map<int, std::shared_ptr<ConsecutiveDayBonusModel>>;
    using Callback = std::function<void(int dayIndex, const std::vector<ConsecutiveDailyRewardData>& rewards)>;

    // Today is `dayIndex` (from 0, already within the days). Null when it cannot be built.
    static DaysBonusPopup* create(int dayIndex, const Days& rewards, const Callback& callback);
    ~DaysBonusPopup() override;

    // Called when the popup leaves the scene without having reported.
    void setDismissCallback(std::function<void()> callback) { m_dismissCallback = std::move(callback); }

    using BasicPopup::init;
    virtual bool init();
    void update(float dt) override;
    void playPopupAppearSFX() override;
    void onHideFinished() override;
    void onBackButtonPressed() override;
    void onExit() override;

    void onCollectButtonPressed(IRewardItem* item) override;
    void onProcessReward(IRewardItem* item) override;

    DailyRewardsScroller* createScroller(const engine::Size& size);
    void btnLeftArrowPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnRightArrowPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onCloseDialog(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void scrollToDay(int day, float duration);
    int getCenteredDay() const;

    void runRegularRewardCollectFlow(IRewardItem* item);
    void runSpecialRewardCollectFlow(IRewardItem* item);

    DailyRewardsScroller* getScroller() const { return m_scroller; }
    IRewardItem* getCurrentItem() const { return m_currentItem; }
    // The carousel's item of that day (from 0), or null.
    IRewardItem* getItem(int day) const;

private:
    DaysBonusPopup(int dayIndex, const Days& rewards, const Callback& callback);

    int dayCount() const { return static_cast<int>(m_rewards.size()); }
    void pageBy(int direction);
    void report(const std::vector<ConsecutiveDailyRewardData>& rewards);

    Days m_rewards;
    DailyRewardsScroller* m_scroller = nullptr;  // in the scene graph
    IRewardItem* m_currentItem = nullptr;        // one of the carousel's items
    engine::ui::Button* m_leftArrow = nullptr;
    engine::ui::Button* m_rightArrow = nullptr;
    engine::ui::Layout* m_centerContainer = nullptr;
    engine::ui::Layout* m_blanket = nullptr;
    Callback m_callback;
    int m_dayIndex = 0;
    bool m_collectStarted = false;
    engine::ui::Button* m_closeButton = nullptr;
    std::function<void()> m_dismissCallback;
    bool m_hasReported = false;
};
