#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Types.h"
#include "hud/meters/MeterWidgetConfig.h"

// What the rest of the game drives one meter view through: showing it, its progress, its activate
// button, the spin start and the flow of meter tiles into it. A level without meters gets a view
// that does nothing.
class IMeterUI {
public:
    virtual void showMeterUI(std::function<void()> onShown) = 0;
    virtual void hideMeterUI() = 0;
    virtual void setMeterProgressValueAnimated(int progressValue, bool completeMeter) = 0;
    virtual void setMeterProgressValue(int progressValue) = 0;
    virtual void startProgressBarExplosionParticle() const = 0;
    virtual void setActivationButtonShownState(bool shown) = 0;
    virtual void setMeterButtonActivationState(bool active) = 0;
    virtual void onSpinStart() = 0;
    virtual bool isMeterButtonActive() const = 0;
    virtual bool isShown() const = 0;
    virtual engine::Size getMeterSize() const = 0;
    virtual void setReachedExitPointStartValue(int value) = 0;
    // tiles: world position of each meter tile of the grid → its tile name.
    virtual void runFlowAnimation(const std::map<engine::Vec2, std::string>& tiles, const engine::Size& tileSize,
                                  std::function<void()> onFinished) const = 0;
    virtual MeterWidgetConfig getConfig(const std::string& widgetName) const = 0;
    virtual ~IMeterUI() = default;
};
