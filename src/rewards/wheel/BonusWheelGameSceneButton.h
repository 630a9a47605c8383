#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventDispatcher;
class Timeline;
namespace ui {
class BitmapText;
class Button;
}  // namespace ui
}  // namespace engine

// The small wheel in the game scene's corner while a bought speed-up runs: it shows the wheel's
// countdown (or "READY"), turns to its ready look with a sound when the wheel becomes ready,
// plays a short attract animation every 15 s while ready, and hands a release made while the
// wheel is ready to its owner, which asks for a spin. Any other touch only animates. The meter
// views make room for it through the three events it posts. It polls the wheel once a second and
// removes itself on hide. Main thread only.
class BonusWheelGameSceneButton : public engine::Layer {
public:
    using TouchCallback = std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType type)>;

    static constexpr const char* kScene = "BonusWheelButtonLayer.csb";
    // Timeline only: its named animations play on the button layer's nodes.
    static constexpr const char* kTimelineFile = "BonusWheelButton_1.csb";
    // User data: the touch button's size (an engine::Size), during the dispatch.
    static constexpr const char* kShowsEvent = "BONUS_GAME_WHEEL_BUTTON_SHOWS";
    static constexpr const char* kHideEvent = "BONUS_GAME_WHEEL_BUTTON_HIDE";
    // Null user data when the attract animation starts, kAnimationEndedMarker (the pointer's
    // value itself) when it has ended.
    static constexpr const char* kAnimationEvent = "BONUS_GAME_WHEEL_BUTTON_ANIMATION";
    static constexpr intptr_t kAnimationEndedMarker = 1;
    static constexpr const char* kClickSound = "btn-click";
    static constexpr const char* kReadySound = "SpecealOfferAcceleratedWheel_OGSElement_Sound";
    static constexpr float kUpdateIntervalSeconds = 1.0f;
    static constexpr float kAttractDelaySeconds = 15.0f;
    static constexpr float kMeterMoveSeconds = 0.4f;

    // Autoreleased; the parent that shows it keeps it.
    static BonusWheelGameSceneButton* create(const engine::Vec2& position, TouchCallback onPressed);
    ~BonusWheelGameSceneButton() override;

    // --- Life cycle ----------------------------------------------------------------------
    using engine::Layer::init;
    bool init(const engine::Vec2& position);
    void show(engine::Node* parent);
    // Tells the meters first, then leaves its parent: its schedules stop and it is released.
    void hide();

    // --- Touch and status ----------------------------------------------------------------
    void bonusWheelButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void checkAndUpdateButtonState(float dt);

    // --- Animations ----------------------------------------------------------------------
    void playIdleAnimation();
    void playPressedAnimation();
    void playWheelSpinAnimation(float dt);

    // --- Room for banners and meters -----------------------------------------------------
    void adjustForBannerView(const engine::Vec2& offset);
    void discardBannerViewAdjustment();
    void adjustForMeterView(const engine::Vec2& offset, bool animated);
    void discardMeterViewAdjustment(bool animated);

    engine::ui::Button* getTouchButton() const { return m_touchButton; }
    engine::Node* getWheelNode() const { return m_wheelNode; }
    engine::Timeline* getTimeline() const { return m_timeline; }

protected:
    explicit BonusWheelGameSceneButton(TouchCallback onPressed);

private:
    void moveWheel(const engine::Vec2& offset, bool animated);
    void dispatch(const char* name, void* data) const;

    engine::Node* m_rootNode = nullptr;
    engine::Node* m_wheelNode = nullptr;
    engine::Timeline* m_timeline = nullptr;  // retained here as well as by the root it runs on
    int m_lastShownStatus;
    TouchCallback m_onPressed;
    engine::Vec2 m_bannerOffset;
    engine::Vec2 m_meterOffset;
    engine::Size m_buttonSize;
    engine::EventDispatcher* m_eventDispatcher = nullptr;
    engine::ui::Button* m_touchButton = nullptr;
    engine::ui::BitmapText* m_countdownText = nullptr;
};
