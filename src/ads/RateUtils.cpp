#include "ads/RateUtils.h"

#include "core/ConfigurationKeys.h"
#include "engine/app/Application.h"
#include "engine/services/KeyValueStore.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/config/ConfigurationStorageHandler.h"

void RateUtils::performRateAction() {
    AnalyticsHandler::postGeneralEvent("rateUsDialog");
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBool(kRateDoneKey, true);
    store->flush();
    if (engine::Application* application = engine::Application::getInstance()) {
        application->openURL(ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::UNIVERSAL_STORE_URL));
    }
}
