#pragma once

#include <set>

#include "levelassets/MeterTileConfig.h"

// The meter settings of one game mode: whether its meters offer an activate button, and the flow
// effect of each meter tile kind. The tile configs are never empty: without any, the default
// config serves every tile.
class MeterConfigData {
public:
    using MeterTileConfigs = std::set<MeterTileConfig>;

    MeterConfigData();
    MeterConfigData(bool showMeterActivateButton, const MeterTileConfigs& meterTileConfigs);

    bool getShowMeterActivateButton() const { return m_showMeterActivateButton; }
    const MeterTileConfigs& getMeterTileConfigSet() const { return m_meterTileConfigs; }

    // One default-constructed config.
    static MeterTileConfigs getDefaultValues();
    // A copy of the configs, or the default ones when there are none.
    static MeterTileConfigs getMeterTileConfigs(const MeterTileConfigs& meterTileConfigs);

private:
    bool m_showMeterActivateButton;
    MeterTileConfigs m_meterTileConfigs;
};
