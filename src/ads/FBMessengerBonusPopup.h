#pragma once

#include <functional>

#include "commonui/BasicPopup.h"

// Invites the player to open the game's messenger link, which leads to the bonus delivered
// through the messenger route channel. Connecting marks that channel processed, so the popup
// is never offered again; without a connection or a usable link the player sees the
// connection error instead and the channel stays open. The creator hears, once the popup has
// hidden, whether the connect button was pressed.
class FBMessengerBonusPopup : public BasicPopup {
public:
    static constexpr const char* kScene = "Facebook_messanger_popup.csb";
    static constexpr float kPressedScale = 0.9f;

    // Autoreleased, or null when the scene cannot be built. The caller sets m_closeCallback,
    // adds the popup to its parent and calls show().
    static FBMessengerBonusPopup* create();
    ~FBMessengerBonusPopup() override;

    using BasicPopup::init;
    bool init();
    void btnConnectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType touchEventType);
    void onHideFinished() override;

    // Called with whether the connect button was pressed, when the popup has hidden.
    std::function<void(bool)> m_closeCallback;

private:
    FBMessengerBonusPopup() = default;

    bool m_connectPressed = false;
};
