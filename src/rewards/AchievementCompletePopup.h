#pragma once

#include <functional>
#include <string>

#include "commonui/BasicPopup.h"

// Announces a completed achievement with its description and coin reward, and offers to double
// the reward with a video. It only reports how it was left, once, after its hide animation: the
// close callback for the close button, the double callback for the double button. Added to its
// parent hidden; the opener shows it.
class AchievementCompletePopup : public BasicPopup {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kScene = "AchievementCompletePopup.csb";
    static constexpr const char* kAppearSound = "AchivementComplete_Start_Sound";

    // Null when it cannot be initialised; `parent` must not be null.
    static AchievementCompletePopup* create(engine::Node* parent, const std::string& description, int amount,
                                            const Callback& closeCallback, const Callback& doubleCallback);
    ~AchievementCompletePopup() override;

    using BasicPopup::init;
    bool init(const std::string& description, int amount);

    void doubleRewardBtnClickListener(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void playPopupAppearSFX() override;
    void onHideFinished() override;

private:
    AchievementCompletePopup(const Callback& closeCallback, const Callback& doubleCallback);

    Callback m_doubleCallback;
    Callback m_closeCallback;
};
