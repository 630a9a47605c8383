/*
 * Fills the request values from the device helpers and the key-value store, leaving the session id
 * untouched.
 */
#include "services/analytics/GameAnalyticsRequestParams.h"

#include "commonui/CommonModuleUtils.h"
#include "engine/services/KeyValueStore.h"

GameAnalyticsRequestParams::GameAnalyticsRequestParams() { initialize(); }

void GameAnalyticsRequestParams::initialize() {
    platform = CommonModuleUtils::getDevicePlatform();
    v = 2;
    sdkVersion = "rest api v2";
    // Uses the platform set above, so that assignment must come first.
    osVersion = CommonModuleUtils::getStdStringWithFormat("%s %s", platform.c_str(),
                                                          CommonModuleUtils::getDeviceOSVersion().c_str());
    device = CommonModuleUtils::getDeviceModel();
    manufacturer = CommonModuleUtils::getDeviceManufacturer();
    // Reads without writing back: nothing stored gives 1, a stored 4 gives 5.
    sessionNumber = engine::KeyValueStore::getInstance()->getInt(kSessionNumberKey, 0) + 1;
}
