#pragma once

#include <string>
#include <vector>

#include "core/EventNames.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Timeline;
namespace ui {
class Button;
class CheckBox;
}  // namespace ui
}  // namespace engine

// The menu that the top bar's menu button slides in and out, in the lobby and in the game
// scene: a sound switch, share, rate, buy credits, leaderboard, settings and support mail.
// While it is open a tap outside its entries or the back key closes it; the entries never do.
// It lives on the "nodeDropDownMenu" node of the top bar's scene and is that node's child.
//
// Closed → opening → open → closing → closed; the entries take taps from the start of
// opening to the start of closing, buy credits only once the store is ready. Taps on the menu
// button while it slides change nothing. Main thread only.
class DropDownMenu : public engine::Node {
public:
    static constexpr const char* kLocation = "drop_down_menu";
    static constexpr const char* kSceneFile = "DropDownMenu.csb";
    static constexpr const char* kAppearAnimation = "DropDownMenu_appear";
    static constexpr const char* kDisappearAnimation = "DropDownMenu_disappear";
    static constexpr const char* kSoundSettingChangedEvent = EventNames::SOUND_SETTING_CHANGED_EVENT;
    static constexpr const char* kOpenSettingsPopupEvent = EventNames::OPEN_SETTINGS_POPUP;

    // Null when `init` fails; else added to the menu's root node.
    static DropDownMenu* create(engine::Node* parent);
    ~DropDownMenu() override;

    using engine::Node::init;
    virtual bool init(engine::Node* parent);
    virtual void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);

    // --- Open and close -------------------------------------------------------------------
    // Opens when closed, closes when open; ignored while an animation runs.
    void menuButtonPressed();
    void setVisibleState(bool visible);
    // The store's products are verified (or no longer). Remembered for the next opening and
    // applied at once only while the menu is open or opening: the closed menu takes no taps.
    void enableBuyCreditsButton(bool enabled);
    void addTouchBlocker();

    bool isMenuVisible() const { return m_isVisible; }
    bool isAnimating() const { return m_isAnimating; }

    // --- Entries (act on the ended touch) ---------------------------------------------------
    void soundImagePressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnShareUsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnRateUsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnBuyCreditsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnLeaderboardPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnSettingsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnSupportPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void handleUIEvent(engine::Ref* sender) const;

protected:
    DropDownMenu() = default;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    bool isBuyCreditsReady() const;
    void sendSupportMail();

    engine::Node* m_menuNode = nullptr;
    engine::RefPtr<engine::Timeline> m_timeline;
    std::vector<engine::RefPtr<engine::EventListener>> m_eventListeners;
    std::vector<engine::ui::Button*> m_buttons;
    engine::ui::CheckBox* m_soundCheckBox = nullptr;
    engine::ui::Button* m_btnBuyCredits = nullptr;
    bool m_isVisible = false;
    bool m_isAnimating = false;
    bool m_isBuyCreditsReady = false;  // the products-verified event was heard
    engine::RefPtr<engine::TouchListener> m_touchBlocker;
};
