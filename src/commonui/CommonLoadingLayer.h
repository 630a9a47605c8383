#pragma once

#include <functional>

#include "engine/base/Types.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class KeyboardListener;
class Sprite;
class Touch;
class TouchListener;
namespace ui {
class Button;
}
}  // namespace engine

// The modal waiting overlay: a translucent full-screen colour layer that takes every touch,
// with a spinner in the middle and, when the wait can be cancelled, a close button in the
// top-right corner that appears after 10 seconds. The owner adds it to a parent and removes it
// when the wait ends; the close callback is expected to do the same.
class CommonLoadingLayer : public engine::LayerColor {
public:
    static constexpr const char* kSpriteSheet = "CommonResource8.plist";
    static constexpr const char* kSpinnerFrame = "Common_loading_spinner.png";
    static constexpr const char* kCloseButtonFrame = "LoadingScene_CloseButton.png";
    static constexpr float kSpinnerTurnSeconds = 0.5f;   // one full turn
    static constexpr float kCloseButtonDelaySeconds = 10.0f;

    // Autoreleased; null when the colour layer cannot be initialised. `onClose` may be empty:
    // then there is no close button at all.
    static CommonLoadingLayer* create(const engine::Color4B& colour, const std::function<void()>& onClose);

    ~CommonLoadingLayer() override;

    void onEnter() override;
    void onExit() override;
    // Claims every touch, so nothing under the overlay is reached while it is shown.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // The back key, while m_isBackKeyEnabled: with a close callback it calls it (and the key
    // goes on to other listeners); without one it stops the key here.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void addBackButtonListner();
    void addLoading();
    void showCloseButton();
    void closeButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType eventType);

    engine::Sprite* getSpinner() const { return m_spinner; }
    engine::ui::Button* getCloseButton() const { return m_closeButton; }

    bool m_isBackKeyEnabled = false;

protected:
    explicit CommonLoadingLayer(const std::function<void()>& onClose);

private:
    std::function<void()> m_closeCallback;
    engine::ui::Button* m_closeButton = nullptr;  // child; only with a close callback
    engine::Sprite* m_spinner = nullptr;          // child
    // Retained here too, so that they can be unregistered whenever the overlay goes.
    engine::TouchListener* m_touchListener = nullptr;
    engine::KeyboardListener* m_keyboardListener = nullptr;
};
