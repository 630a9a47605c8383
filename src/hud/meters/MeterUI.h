#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "hud/meters/IMeterUI.h"
#include "hud/meters/MeterUIDummy.h"

class BonusWheelManager;
class GameModeManager;
class Meter;
class MeterConfigData;
class MeterSoundManager;
class MeterUIImpl;

namespace engine {
class Node;
class Touch;
}  // namespace engine

// The view the game holds for one meter: the real view when the meter can be shown, the
// do-nothing view otherwise (a game mode without meters, a meter whose scene is missing or
// invalid). While the meter is shown it moves the in-scene bonus-wheel button out of its way.
class MeterUI : public IMeterUI {
public:
    // The name of the game layer's child that hosts every meter view.
    static constexpr const char* m_meterUILayerName = "meterUI_Layer";

    MeterUI(MeterSoundManager& meterSoundManager, const GameModeManager& gameModeManager, const Meter& meter);
    ~MeterUI() override;
    MeterUI(const MeterUI&) = delete;
    MeterUI& operator=(const MeterUI&) = delete;

    void init(engine::Node* meterUILayer, const MeterConfigData& config);
    // Afterwards no view is active and no IMeterUI operation may be called.
    void reset();
    void setBonusWheelManager(BonusWheelManager* bonusWheelManager) { m_bonusWheelManager = bonusWheelManager; }
    // Whether the real view is the active one.
    bool isRealViewActive() const;

    // IMeterUI, forwarded to the active view.
    void showMeterUI(std::function<void()> onShown) override;
    void hideMeterUI() override;
    void setMeterProgressValueAnimated(int progressValue, bool completeMeter) override;
    void setMeterProgressValue(int progressValue) override;
    void startProgressBarExplosionParticle() const override;
    void setActivationButtonShownState(bool shown) override;
    void setMeterButtonActivationState(bool active) override;
    void onSpinStart() override;
    bool isMeterButtonActive() const override;
    bool isShown() const override;
    engine::Size getMeterSize() const override;
    void setReachedExitPointStartValue(int value) override;
    void runFlowAnimation(const std::map<engine::Vec2, std::string>& tiles, const engine::Size& tileSize,
                          std::function<void()> onFinished) const override;
    MeterWidgetConfig getConfig(const std::string& widgetName) const override;

    // Always the real view, whichever is active.
    engine::Node* getTouchArea() const;
    const Meter& getMeter() const { return m_meter; }
    bool onScreenMeterAreaTouch(const engine::Touch* touch);
    bool onScreenOutOfMeterAreaTouch(const engine::Touch* touch);
    bool isMeterTouched(const engine::Touch* touch) const;
    void onMeterTouched();
    void hideMeterTooltip();

private:
    IMeterUI& active() const;

    const GameModeManager& m_gameModeManager;
    const Meter& m_meter;
    std::unique_ptr<MeterUIImpl> m_meterUIImpl;
    std::unique_ptr<MeterUIDummy> m_meterUIDummy;
    IMeterUI* m_currentMeterUI;
    engine::Node* m_meterUILayer;
    BonusWheelManager* m_bonusWheelManager;
};
