#pragma once

#include <functional>

#include "engine/scene/Layer.h"
#include "engine/ui/TouchEventType.h"

namespace engine {
class Ref;
}

// A banner at the bottom of the game scene promoting the first of our other games, or the
// default banner shipped with the app when no promotion can be shown. Created hidden; shown
// until hidden, or for its display time.
class MoreGamesBanner : public engine::Layer {
public:
    enum class Mode { None = 0, PromotedGame = 1, DefaultBanner = 2 };

    // Autoreleased and hidden; null when there is nothing to show.
    static MoreGamesBanner* create(const engine::Size& area);

    engine::Size show(engine::Node* parent);
    // Shown for the display time, then onTimeout runs and the banner leaves its parent. A
    // negative display time starts no timer.
    engine::Size showWithTimeout(engine::Node* parent, const std::function<void()>& onTimeout);
    void hide();
    void onBannerClicked(engine::Ref* sender, engine::ui::TouchEventType phase);

    Mode getBannerMode() const { return m_bannerMode; }
    float getDisplayTime() const { return m_displayTime; }

private:
    MoreGamesBanner() = default;
    bool init(const engine::Size& area);

    engine::Size m_bannerAreaSize;
    float m_displayTime = 0;
    Mode m_bannerMode = Mode::None;
};
