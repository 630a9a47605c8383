#pragma once

#include <functional>

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
}

// What the player sees while a loading chain runs: the editor screen "LoadingLayer.csb" with the
// logo or the level's artwork in the middle and a progress display, which the owner moves by
// forwarding every percentage of its chain to setProgress. With a close callback the screen
// offers a close button that appears after 10 seconds and lets the player give up once.
class LoadingScene : public engine::Scene {
public:
    static constexpr const char* kSceneFile = "LoadingLayer.csb";
    static constexpr float kCloseButtonDelaySeconds = 10.0f;

    virtual void setProgress(float percentage) = 0;

    // Touch-ended only: the first press runs the close callback; later presses do nothing and
    // the button stays visible.
    void closeButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showCloseButton();

    engine::Node* getRootNode() const { return m_rootNode; }
    engine::Node* getLoadingNode() const { return m_loadingNode; }

protected:
    explicit LoadingScene(std::function<void()> closeCallback);

    // Loads the screen over the visible area and puts `levelImageNode` into its slot. False when
    // the file or one of its required nodes is missing (the lookup reports which).
    bool init(engine::Node* levelImageNode);

    // The value truncated toward zero, as the screens show and send it; values beyond the int
    // range are held at its ends (NaN gives 0) instead of overflowing the conversion.
    static int truncateToInt(float value);

    std::function<void()> m_closeCallback;
    engine::ui::Button* m_closeButton = nullptr;  // null without a close callback and after the first press
    engine::Node* m_rootNode = nullptr;
    engine::Node* m_centerContainer = nullptr;
    engine::Node* m_loadingNode = nullptr;
};
