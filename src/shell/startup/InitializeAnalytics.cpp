#include "shell/startup/InitializeAnalytics.h"

#include "commonui/CommonModuleUtils.h"
#include "commonui/ResolutionSelector.h"
#include "core/ConfigurationKeys.h"
#include "engine/services/KeyValueStore.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/config/ConfigurationStorageHandler.h"

void InitializeAnalytics::process() {
    AnalyticsHandler::initialize(createEngineDelegate());
    AnalyticsHandler::postCustomEvent(
        isVersionFirstSessionEver() ? "GameStartCrossPlatformFirstEver" : "GameStartCrossPlatform", "1", true);
    if (isGameFirstSessionEver()) {
        AnalyticsHandler::postCustomEvent("DebugResolution:" + ResolutionSelector::getResultionString(), "1", true);
    }
}

std::string InitializeAnalytics::versionFirstSessionKey() {
    return CommonModuleUtils::getStdStringWithFormat(
        "%s_%s", kVersionFirstSessionKey,
        ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION).c_str());
}

bool InitializeAnalytics::isVersionFirstSessionEver() {
    return engine::KeyValueStore::getInstance()->getBool(versionFirstSessionKey(), true);
}

bool InitializeAnalytics::isGameFirstSessionEver() {
    return engine::KeyValueStore::getInstance()->getBool(kGameFirstSessionKey, true);
}
