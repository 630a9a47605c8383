#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "hud/meters/IMeterUI.h"

// The view of a meter that cannot or need not be shown: nothing is shown or active, the size and
// every offset are zero. Whatever waits on a view still ends: each callback it is given runs at
// once, and a progress update reports its bar's end under the meter's name, as the real view does
// when its bar has stopped.
class MeterUIDummy : public IMeterUI {
public:
    explicit MeterUIDummy(std::string meterName) : m_meterName(std::move(meterName)) {}

    void showMeterUI(std::function<void()> onShown) override;
    void hideMeterUI() override {}
    void setMeterProgressValueAnimated(int progressValue, bool completeMeter) override;
    void setMeterProgressValue(int) override {}
    void startProgressBarExplosionParticle() const override {}
    void setActivationButtonShownState(bool) override {}
    void setMeterButtonActivationState(bool) override {}
    void onSpinStart() override {}
    bool isMeterButtonActive() const override { return false; }
    bool isShown() const override { return false; }
    engine::Size getMeterSize() const override { return engine::Size(0, 0); }
    void setReachedExitPointStartValue(int) override {}
    void runFlowAnimation(const std::map<engine::Vec2, std::string>& tiles, const engine::Size& tileSize,
                          std::function<void()> onFinished) const override;
    MeterWidgetConfig getConfig(const std::string&) const override { return MeterWidgetConfig(); }

private:
    std::string m_meterName;
};
