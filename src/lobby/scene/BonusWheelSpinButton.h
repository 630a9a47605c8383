#pragma once

#include "lobby/scene/AbstractScrollingButton.h"

namespace engine::ui {
class BitmapText;
}

// The carousel's bonus-wheel button. Every second it asks the wheel for its status: ready
// (spin now, active), waiting (the time to the next spin, inactive) or waiting with a speed-up
// offered (the time, active); an unavailable wheel changes nothing. It takes touches only while
// the wheel may be spun or sped up; a release asks the shell for the wheel with
// "START_HOME_WHEEL_SPIN", whose user data is the button's active face.
class BonusWheelSpinButton : public AbstractScrollingButton {
public:
    static constexpr const char* kSceneFile = "WheelSpinButton.csb";
    static constexpr const char* kButtonName = "bonus_wheel_spin_button";
    static constexpr const char* kRefreshKey = "BonusWheelSpinButton::checkAndUpdateSpinNowButton";

    // Null when the button cannot be built.
    static BonusWheelSpinButton* create();
    using AbstractScrollingButton::init;
    bool init() override;
    void onButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void buttonPressed() override;
    void setButtonName() override;

    void checkAndUpdateSpinNowButton(float dt);
    void updateButtonAnimation(int status);

    int getWheelStatus() const { return m_wheelStatus; }
    engine::ui::BitmapText* getTimerLabel() const { return m_timerLabel; }

protected:
    BonusWheelSpinButton();

private:
    engine::ui::BitmapText* m_timerLabel = nullptr;
    int m_wheelStatus;
};
