#pragma once

#include "shell/PopUpTask.h"

class PlayerProgressManager;
namespace engine::ui {
class ImageView;
}

// Runs the wheel action from the given image. The wheel shows something only
// when it is ready (status 0) or offers a speed-up (2); in any other status the
// link completes at once, since the action would never call back.
class WheelSpinPopupLink : public PopUpTask {
public:
    static constexpr const char* kDisplayEvent = "DisplayWheelSpin";
    static constexpr int kStatusReady = 0;
    static constexpr int kStatusSpeedUp = 2;

    WheelSpinPopupLink(PlayerProgressManager& playerProgressManager, const engine::ui::ImageView* wheelImage);
    void process() override;

private:
    PlayerProgressManager& m_playerProgressManager;
    const engine::ui::ImageView* m_wheelImage;  // not owned
};
