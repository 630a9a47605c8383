#include "services/analytics/GameAnalyticsRequestParams.h"

#include "engine/services/KeyValueStore.h"
#include "platform/Device.h"

GameAnalyticsRequestParams::GameAnalyticsRequestParams() { initialize(); }

void GameAnalyticsRequestParams::initialize() {
    platform = "android";
    v = 2;
    sdkVersion = "rest api v2";
    osVersion = platform + " " + platform::Device::getDeviceOSVersion();
    device = platform::Device::getDeviceModel();
    manufacturer = platform::Device::getDeviceManufacturer();
    sessionNumber = engine::KeyValueStore::getInstance()->getInt(kSessionNumberKey, 0) + 1;
}
