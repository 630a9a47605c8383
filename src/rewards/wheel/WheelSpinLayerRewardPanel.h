#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class ParticleSystem;
class Sprite;
class Timeline;
namespace ui {
class BitmapText;
class Button;
}  // namespace ui
}  // namespace engine

// The wheel's collect panel: the spin bonus, the level bonus and their total, and the collect
// button that flies the coins to the counter and hides the panel. It lives in the wheel's own
// scene and plays on the wheel's timeline. Main thread only.
class WheelSpinLayerRewardPanel : public engine::Node {
public:
    // Added to `parent`, whose subtree holds the panel's nodes; null only when the node cannot
    // be initialised.
    static WheelSpinLayerRewardPanel* create(engine::Node* parent, engine::Timeline* timeline,
                                             const std::function<void()>& onHidden);
    ~WheelSpinLayerRewardPanel() override;

    void setWins(int64_t spinBonus, int64_t levelBonus);
    // Appears with the amounts; the collect button takes touches once the panel idles.
    void show(int64_t spinBonus, int64_t levelBonus);
    void hide();
    // Collects while the collect button takes touches; otherwise nothing.
    void backButtonPressed();

    engine::ui::Button* getCollectButton() const { return m_collectButton; }

private:
    explicit WheelSpinLayerRewardPanel(engine::Timeline* timeline) : m_timeline(timeline) {}
    bool init(engine::Node* parent, const std::function<void()>& onHidden);
    void onBtnCollectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void processHiding();
    // Posts the coin flight from the coin icon; the seconds to wait before hiding.
    float playCoinsFlowAnimation();

    engine::Timeline* m_timeline;  // the wheel's; not owned
    std::function<void()> m_onHidden;
    engine::ui::Button* m_collectButton = nullptr;
    engine::Sprite* m_coinIcon = nullptr;
    engine::ui::BitmapText* m_levelBonusLabel = nullptr;
    engine::ui::BitmapText* m_spinBonusLabel = nullptr;
    engine::ui::BitmapText* m_totalLabel = nullptr;
    engine::ParticleSystem* m_collectParticles = nullptr;
};
