#pragma once

#include <functional>
#include <map>
#include <string>

#include "hud/meters/IMeterUI.h"

// The view of a meter that cannot or need not be shown: every operation does nothing, nothing is
// shown or active, the size and every offset are zero, and a show never calls back.
class MeterUIDummy : public IMeterUI {
public:
    void showMeterUI(std::function<void()>) override {}
    void hideMeterUI() override {}
    void setMeterProgressValueAnimated(int, bool) override {}
    void setMeterProgressValue(int) override {}
    void startProgressBarExplosionParticle() const override {}
    void setActivationButtonShownState(bool) override {}
    void setMeterButtonActivationState(bool) override {}
    void onSpinStart() override {}
    bool isMeterButtonActive() const override { return false; }
    bool isShown() const override { return false; }
    engine::Size getMeterSize() const override { return engine::Size(0, 0); }
    void setReachedExitPointStartValue(int) override {}
    void runFlowAnimation(const std::map<engine::Vec2, std::string>&, const engine::Size&,
                          std::function<void()>) const override {}
    MeterWidgetConfig getConfig(const std::string&) const override { return MeterWidgetConfig(); }
};
