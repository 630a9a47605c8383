#pragma once

#include <functional>
#include <string>

#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class EventListener;
class KeyboardListener;
class Timeline;
class TimelineEvent;
class TouchListener;
namespace ui {
class Button;
}
}  // namespace engine

// The base of every modal popup: an editor scene and its timeline turned into a full-screen
// layer that blocks everything behind it, appears, idles and disappears by named timeline
// animations with the standard popup sounds, closes on the back key or its close button, and
// writes its opening and closing to the crash-report context log.
//
// Life: derived initialiser (BasicPopup::init, run the timeline, find nodes, texts, close button,
// animation names) -> show: onShowStarted, "Opened", appear sound, appear animation,
// onShowFinished (idle loop) -> hide: onHideStarted, disappear sound, disappear animation,
// "Closed", the caller's callback, onHideFinished -> removal from the parent.
//
// Touches: a swallowing listener above the popup's widgets takes every touch while the popup
// initialises, appears and hides (and while disableAllTouches is in force); a listener on the
// popup itself, below its widgets, always swallows, so nothing behind a popup ever gets a
// touch. The back key is always consumed while the popup is shown or hiding, and closes it only
// between the end of the appear animation and the start of the hide.
//
// Main thread only.
class BasicPopup : public engine::Layer {
public:
    ~BasicPopup() override;

    using engine::Layer::init;
    // Builds the popup from the editor scene: invisible, the scene centred in and as large as the
    // visible area, the timeline created (not run: the derived popup runs it on m_popupLayer),
    // the touch layers registered. False only when the layer itself cannot be initialised; a
    // missing scene or timeline stops the program.
    virtual bool init(const std::string& csbFile);

    // Timeline frame events restart the particle systems of "ParticleReload" frames.
    virtual void onFrameEvent(engine::TimelineEvent* frame);
    virtual void playButtonClickSFX();
    virtual void playPopupAppearSFX();
    virtual void playPopupDisappearSFX();
    // Plays the appear animation once, then calls `onShown` (at once without one).
    virtual void playShowAnimation(const std::function<void()>& onShown);
    virtual void onShowStarted();
    // Loops the idle animation, if there is one.
    virtual void onShowFinished();
    // Plays the disappear animation once, then calls `finish` (at once without one).
    virtual void playHideAnimation(const std::function<void()>& finish);
    virtual void onHideStarted();
    virtual void onHideFinished();
    virtual void onBackButtonPressed();
    // The click sound, then hide with no callback.
    virtual void closePopupImpl();
    // Only the back key is handled: it never reaches the listeners behind, and closes the popup
    // through onBackButtonPressed while the back button is enabled.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void initDefaultAnimations(const std::string& appear, const std::string& idle, const std::string& disappear);
    // The button `name` among the direct children of `parent` becomes the close button.
    void initCloseButton(const engine::Node* parent, const std::string& name);
    // Shrinks "centerContainer" to fit the visible area; never enlarges it.
    void adjustPopupScale();

    // The show sequence, on a popup that already has a parent.
    void show();
    void showPopup(engine::Node* parent);
    // The hide sequence; `onHidden` (may be empty) runs after the disappear animation, before
    // onHideFinished and the removal.
    void hide(const std::function<void()>& onHidden);

    void disableAllTouches();
    void enableAllTouches();
    void addKeyboardListener();
    void removeKeyboardListener();
    void removeBlockerTouchListener();
    void removeAllTouchesSwallowListener();

    engine::Timeline* getTimeline() const { return m_timeline; }
    engine::Node* getPopupLayer() const { return m_popupLayer; }
    engine::ui::Button* getCloseButton() const { return m_btnClose; }
    bool isBackButtonEnabled() const { return m_isBackButtonEnabled; }
    const std::string& getDefaultAppearAnimation() const { return m_defaultAppearAnimation; }
    const std::string& getDefaultIdleAnimation() const { return m_defaultIdleAnimation; }
    const std::string& getDefaultDisappearAnimation() const { return m_defaultDisappearAnimation; }

protected:
    BasicPopup();

    void onBtnCloseClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The listeners and the timeline are retained here as well as by their owners, so that the
    // popup can always unregister them, also after its node was cleaned up.
    engine::KeyboardListener* m_keyboardListener = nullptr;
    engine::Timeline* m_timeline = nullptr;
    engine::Layer* m_allTouchesSwallowLayer = nullptr;  // child, above the scene
    engine::Node* m_popupLayer = nullptr;               // child: the editor scene's root
    engine::ui::Button* m_btnClose = nullptr;
    engine::TouchListener* m_allTouchesSwallowListener = nullptr;
    engine::TouchListener* m_blockerTouchListener = nullptr;
    std::string m_defaultAppearAnimation;
    std::string m_defaultIdleAnimation;
    std::string m_defaultDisappearAnimation;
    bool m_isBackButtonEnabled = false;

private:
    void setAllTouchesSwallowed(bool swallowed);
};
