#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "hud/meters/IMeterUI.h"
#include "hud/meters/MeterActivateButton.h"
#include "hud/meters/MeterActivateButtonTooltip.h"
#include "hud/meters/MeterMarker.h"
#include "hud/meters/MeterProgressBar.h"
#include "hud/meters/MeterSoundManager.h"
#include "hud/meters/MeterTooltip.h"
#include "hud/meters/MeterWidgetConfig.h"
#include "hud/meters/eMeterType.h"
#include "rewards/wheel/BonusWheelGameSceneButton.h"

class ClippingProgressBar;
class GameModeManager;
class Meter;
class MeterConfigData;
class MeterFlowAnimationManager;

namespace engine {
class CustomEvent;
class EventDispatcher;
class EventListener;
class Node;
class Timeline;
class Touch;
}  // namespace engine

// The real view of one meter: the scene "MeterUI/<meter>.csb" on the game scene's meter layer,
// with its bar, marker, exit-point markers, glow, tooltips and activate button, animating every
// new value and the flash and emptying at an exit point. The meter commands hear the end of each
// sequence as this meter's "…_METER_PROGRESS_BAR_ANIMATION_COMPLETED_EVENT".
//
// Several meters share one sound manager whose name the last built meter sets; this view plays
// its own sounds through a copy named after its meter, so each meter sounds from its own folder.
class MeterUIImpl : public IMeterUI {
public:
    static constexpr float m_progressBarMaxPercentage = 100.0f;
    static constexpr const char* kAnyActivateButtonPressedEvent = "METER_ANY_ACTIVATE_BTN_PRESSED_EVENT";
    static constexpr const char* kProgressBarAnimationCompletedEvent = "METER_PROGRESS_BAR_ANIMATION_COMPLETED_EVENT";
    static constexpr const char* kActivationStartedEvent = "METER_ACTIVATION_STARTED_EVENT";
    // The wheel's game-scene button says when it comes, goes and animates.
    static constexpr const char* kBonusWheelButtonShows = BonusWheelGameSceneButton::kShowsEvent;
    static constexpr const char* kBonusWheelButtonHide = BonusWheelGameSceneButton::kHideEvent;
    static constexpr const char* kBonusWheelButtonAnimation = BonusWheelGameSceneButton::kAnimationEvent;
    static constexpr const char* kBonusWheelWidget = "bonusWheel";
    static constexpr const char* kRankNotifyWidget = "rankNotify";

    MeterUIImpl(MeterSoundManager& meterSoundManager, const GameModeManager& gameModeManager, const Meter& meter);
    ~MeterUIImpl() override;
    MeterUIImpl(const MeterUIImpl&) = delete;
    MeterUIImpl& operator=(const MeterUIImpl&) = delete;

    // Builds the view on the layer. False when the meter cannot be shown (a name that is not a
    // plain file name, a scene that does not load or lacks a required node): one crash-report
    // line or the lookups' lines, nothing kept, and the caller shows nothing.
    bool init(engine::Node* meterUILayer, const MeterConfigData& config);
    // Removes every listener, forgets the scene's nodes and tells the activate button to forget its.
    void reset();

    // IMeterUI
    void showMeterUI(std::function<void()> onShown) override;
    void hideMeterUI() override;
    void setMeterProgressValueAnimated(int progressValue, bool completeMeter) override;
    void setMeterProgressValue(int progressValue) override;
    void startProgressBarExplosionParticle() const override;
    void setActivationButtonShownState(bool shown) override;
    void setMeterButtonActivationState(bool active) override;
    void onSpinStart() override;
    bool isMeterButtonActive() const override;
    bool isShown() const override { return m_isShown; }
    engine::Size getMeterSize() const override { return m_meterSize; }
    void setReachedExitPointStartValue(int value) override;
    void runFlowAnimation(const std::map<engine::Vec2, std::string>& tiles, const engine::Size& tileSize,
                          std::function<void()> onFinished) const override;
    MeterWidgetConfig getConfig(const std::string& widgetName) const override;

    // Touches, in world coordinates, tested against the touch area's box.
    bool onScreenMeterAreaTouch(const engine::Touch* touch);
    bool onScreenOutOfMeterAreaTouch(const engine::Touch* touch);
    bool isMeterTouched(const engine::Touch* touch) const;
    void onMeterTouched();
    void hideMeterTooltip();

    const Meter& getMeter() const { return m_meter; }
    const std::map<std::string, MeterWidgetConfig>& getCurrentConfig() const { return m_widgetConfigs; }
    bool isVertical() const { return m_meterSize.width < m_meterSize.height; }
    eMeterType getMeterType() const { return m_meterType; }
    engine::Node* getTouchArea() const { return m_touchArea; }
    engine::Node* getMeterNode() const { return m_meterNode; }
    engine::Timeline* getTimeline() const { return m_timeline.get(); }

    // The steps of the progress, flash and activation sequences.
    void moveMarker(int value);
    void stopMarkerMoveAnimation();
    void completeMeterUI();
    void playMeterSingleFlashAnimation();
    void playMeterTripleFlashAndEmptyAnimationSequence();
    void playUnidirectionalMeterFlashAndEmptyAnimationSequence();
    void playBidirectionalMeterFlashAndEmptyAnimationSequence();
    void onProgressBarTripleFlashFinish();
    void emptyMeter();
    void resetBidirectionalProgressBar();
    void dispatchMeterProgressBarAnimationCompletedEvent() const;
    void onMeterActivateButtonTouched();
    void reinitExitPointGlowPosition();

private:
    // Building steps, in the order init runs them.
    bool initMeterUI(engine::Node* meterUILayer);
    void initMeterType();
    void validateBiDirectionalMeter() const;
    bool findRequiredNodes();
    void initMeterTooltip(engine::Node* tooltipNode);
    void initMeterActivateButton();
    void initMeterActivateButtonTooltip();
    void initProgressBar();
    void initMarkerNode();
    void initExitPointMarkers();
    void initExitPointMarker(int value, const engine::Node* markerTemplate);
    void initConfig();
    void addListeners();
    void discardBuild();

    void onShowAnimationFinish();
    void onBonusWheelButtonShows(const engine::CustomEvent* event);
    void onBonusWheelButtonHide();
    void onBonusWheelButtonAnimation(const engine::CustomEvent* event);

    bool isTouchInside(const engine::Touch* touch) const;
    int currentBarValue() const;
    void play(const char* animation, bool loop) const;
    void setLastFrameCallback(std::function<void()> callback) const;
    void clearLastFrameCallback() const;
    std::string eventName(const char* name) const;
    engine::EventListener* listen(const char* name, std::function<void(engine::CustomEvent*)> callback) const;
    void removeListener(engine::EventListener*& listener);

    MeterSoundManager& m_meterSoundManager;
    const GameModeManager& m_gameModeManager;
    const Meter& m_meter;
    engine::EventDispatcher* m_eventDispatcher;
    engine::RefPtr<engine::Timeline> m_timeline;
    engine::Node* m_meterContent;
    engine::Size m_meterSize;
    bool m_isShown;
    bool m_isShowAnimationFinished;
    engine::EventListener* m_meterActivateButtonPressedListener;
    engine::EventListener* m_meterActivateButtonEnabledListener;
    engine::EventListener* m_meterProgressBarUpdatedListener;
    engine::EventListener* m_progressBarAnimationCompletedListener;
    MeterActivateButtonTooltip m_meterActivateButtonTooltip;
    MeterActivateButton m_meterActivateButton;
    std::shared_ptr<MeterFlowAnimationManager> m_meterFlowAnimationManager;
    engine::Node* m_activateButtonTooltipNode;
    engine::Node* m_meterNode;
    engine::Node* m_touchArea;
    ClippingProgressBar* m_progressBarNode;
    engine::Node* m_exitPointGlow;
    MeterTooltip m_meterTooltip;
    MeterProgressBar m_meterProgressBar;
    MeterMarker m_meterMarker;
    int m_reachedExitPointStartValue;
    eMeterType m_meterType;
    std::map<std::string, MeterWidgetConfig> m_widgetConfigs;
    engine::Vec2 m_activateButtonTooltipPosition;
    engine::Vec2 m_activateButtonTooltipOffset;
    engine::EventListener* m_bonusWheelButtonShowListener;
    engine::EventListener* m_bonusWheelButtonHideListener;
    engine::EventListener* m_bonusWheelButtonAnimationListener;
    engine::EventListener* m_meterProgressBarUpdatingListener;
    // Found while building; kept here so the view knows whether the button shows without asking it.
    engine::Node* m_activateButtonNode;
    engine::Node* m_progressBarContent;
    engine::Node* m_meterTooltipNode;
    // This meter's own sounds, named after it (the shared manager carries the last built name).
    MeterSoundManager m_ownSoundManager;
};
