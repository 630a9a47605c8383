/*
 * Fills in the default tile config already in the initializer lists, so both constructors meet the
 * condition that MeterFlowAnimationManager asserts when it is built: a set that is not empty.
 */
#include "hud/meters/MeterConfigData.h"

MeterConfigData::MeterConfigData() : m_showMeterActivateButton(false), m_meterTileConfigs(getDefaultValues()) {}

MeterConfigData::MeterConfigData(bool showMeterActivateButton, const MeterTileConfigs& meterTileConfigs)
    : m_showMeterActivateButton(showMeterActivateButton), m_meterTileConfigs(getMeterTileConfigs(meterTileConfigs)) {}

MeterConfigData::MeterTileConfigs MeterConfigData::getDefaultValues() { return {MeterTileConfig()}; }

MeterConfigData::MeterTileConfigs MeterConfigData::getMeterTileConfigs(const MeterTileConfigs& meterTileConfigs) {
    return meterTileConfigs.empty() ? getDefaultValues() : meterTileConfigs;
}
