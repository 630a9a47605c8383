#pragma once

#include <functional>
#include <string>

#include "shell/LoadingScene.h"

namespace engine {
class Sprite;
namespace ui {
class BitmapText;
class LoadingBar;
}  // namespace ui
}  // namespace engine

// The loading screen that draws its progress itself: a bar that fills, with a marker riding on
// it, or a bar that slides in from the left edge of its background, and a "LOADING... n%"
// caption. The editor file picks the style in the root's "ComExtensionData" text. Shown at
// launch with the logo and when a level opens with the level's artwork.
class LoadingSceneWithEngineUI : public LoadingScene {
public:
    static constexpr const char* kBarMove = "bar_move";
    static constexpr const char* kBarFill = "bar_fill";
    static constexpr float kMarkerGlobalZOrder = 1000.0f;
    static constexpr float kStencilAlphaThreshold = 0.05f;

    // `levelImageNode` must not be null. Null when the screen file lacks a required node or
    // names no known style.
    static LoadingSceneWithEngineUI* create(engine::Node* levelImageNode, std::function<void()> closeCallback);

    // Moves the bar or marker and writes the caption. A value outside 0..100 is a soft
    // assertion and is applied as it is.
    void setProgress(float percentage) override;

    const std::string& getProgressBarType() const { return m_progressBarType; }

protected:
    explicit LoadingSceneWithEngineUI(std::function<void()> closeCallback);
    bool init(engine::Node* levelImageNode);

private:
    void setUpMovingBar(engine::Sprite* background, float backgroundWidth);
    void setUpFillingBar(engine::Sprite* background, float backgroundWidth);

    std::string m_progressBarType = "BAR_FILL";
    float m_barStartX = 0;          // x of the marker or sliding bar at 0 %
    float m_barStepPerPercent = 0;  // x distance per percent
    engine::Sprite* m_progressMoveBar = nullptr;         // sliding style only
    engine::Sprite* m_progressMarker = nullptr;          // filling style only
    engine::ui::LoadingBar* m_progressFillBar = nullptr;  // filling style only
    engine::ui::BitmapText* m_progressText = nullptr;
};
