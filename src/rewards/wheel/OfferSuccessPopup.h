#pragma once

#include <cstdint>
#include <functional>

#include "commonui/BasicPopup.h"

// Confirms that an offer was bought or earned: with a duration it says for how long the offer
// applies ("OfferSuccessPopup.csb"), without one it is a plain confirmation ("SuccessPopup.csb").
// The opener's continuation runs once the popup has hidden, whether it closed by OK, its close
// button or the back key; that is where a wheel offer hands out what was bought.
class OfferSuccessPopup : public BasicPopup {
public:
    static constexpr const char* kDurationScene = "OfferSuccessPopup.csb";
    static constexpr const char* kPlainScene = "SuccessPopup.csb";
    static constexpr const char* kAppearSound = "SuccessPopUp_Sound";
    static constexpr float kPressScale = 0.9f;

    // Added to `parent` (which holds its only reference) and shown; `durationSeconds` of 0 or
    // less means none. Null when the scene cannot be loaded: nothing was added, and the opener
    // goes on without it.
    static OfferSuccessPopup* create(engine::Node* parent, int64_t durationSeconds);
    // The popup with `continuation` for its end; without a parent or a scene the continuation
    // runs at once, so what was bought is never held back by its confirmation.
    static void showThen(engine::Node* parent, int64_t durationSeconds, std::function<void()> continuation);
    ~OfferSuccessPopup() override = default;

    using BasicPopup::init;
    bool init(int64_t durationSeconds);
    void setContinuation(std::function<void()> continuation) { m_continuation = std::move(continuation); }

    void onBtnOKClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void playPopupAppearSFX() override;
    void onHideFinished() override;

private:
    OfferSuccessPopup() = default;

    std::function<void()> m_continuation;
};
