#pragma once

#include <functional>
#include <string>

#include "commonui/BasicNotification.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class BitmapText;
class LoadingBar;
}  // namespace engine::ui

// The game scene's banner of the active achievement: its name, the steps done of the steps
// needed with a bar, and the coins it pays. The player tucks it away and brings it back with a
// touch, and that choice is stored; a tucked-away meter still flashes (shows, stays two
// seconds, hides) when there is news. The achievement handler creates it and feeds it.
class AchievementMeter : public BasicNotification {
public:
    struct DisplayData {
        std::string name;
        int level = 0;  // carried, not shown
        int progress = 0;  // 0 to target
        int target = 0;
        long long reward = 0;  // 0: the goal pays nothing
    };

    static constexpr const char* kScene = "AchievementMeter.csb";
    static constexpr const char* kHiddenByUserKey = "METER_IS_HIDDEN_BY_USER";
    static constexpr const char* kCompletedTextKey = "ACHIEVEMENT/COMPLETED";
    // How long a flash keeps the meter up.
    static constexpr float kIdleSeconds = 2.0f;

    // Null when it cannot be initialised.
    static AchievementMeter* create();
    ~AchievementMeter() override;

    using BasicNotification::init;
    bool init();

    void setDisplayData(const DisplayData& data);
    // Waits kIdleSeconds on the meter, then calls back; `loop` is not used.
    void playIdleAnimation(bool loop, const std::function<void()>& callback) override;
    // A pending idle wait is dropped, so a meter hidden meanwhile is not hidden a second time.
    void stopIdle();
    void achievementMeterTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool isHiddenByUser() const { return m_isHiddenByUser; }

private:
    AchievementMeter();

    engine::ui::BitmapText* m_progressText = nullptr;
    engine::ui::BitmapText* m_descriptionText = nullptr;
    engine::ui::BitmapText* m_coinText = nullptr;
    engine::ui::LoadingBar* m_progressBar = nullptr;
    bool m_isHiddenByUser = false;
};
