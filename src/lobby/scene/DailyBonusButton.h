#pragma once

#include "lobby/scene/AbstractScrollingButton.h"

namespace engine::ui {
class BitmapText;
}

// The carousel's consecutive-day bonus button. Every second it asks how long until the next
// bonus: ready (active) or waiting (the time left, inactive). It takes touches only while the
// bonus is ready; a release asks the shell for the bonus with "START_HOME_DAILY_BONUS".
class DailyBonusButton : public AbstractScrollingButton {
public:
    static constexpr const char* kSceneFile = "DailyRewardButton.csb";
    static constexpr const char* kButtonName = "daily_bonus_button";
    static constexpr const char* kDailyBonusEvent = "START_HOME_DAILY_BONUS";
    static constexpr const char* kRefreshKey = "DailyBonusButton::checkAndUpdateButton";

    // Null when the button cannot be built.
    static DailyBonusButton* create();
    using AbstractScrollingButton::init;
    bool init() override;
    void onButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void buttonPressed() override;
    void setButtonName() override;

    void checkAndUpdateButton(float dt);
    void updateButtonAnimation(bool ready);

    bool isBonusReady() const { return m_isBonusReady; }
    engine::ui::BitmapText* getTimerLabel() const { return m_timerLabel; }

protected:
    DailyBonusButton() = default;

private:
    engine::ui::BitmapText* m_timerLabel = nullptr;
    bool m_isBonusReady = false;
};
