/*
 * Hands out the one instance of the handler. A request for a layer is noted in the crash log and
 * answered with null, without reading the arguments or calling the finish callback.
 */
#include "bonusengine/layer/BonusGameHandler.h"

#include "services/analytics/AnalyticsHandler.h"

BonusGameHandler* BonusGameHandler::getInstance() {
    // Built on the first call, and C++ runs that initialisation once even when threads race for
    // it.
    static BonusGameHandler instance;
    return &instance;
}

BonusGameLayer* BonusGameHandler::createBonusGameLayer(int32_t /*levelIndex*/, int64_t /*bet*/,
                                                       const std::vector<GenericBonusGameData>& /*rounds*/,
                                                       const BonusGameAssetsConfig& /*assetsConfig*/,
                                                       const FinishCallback& /*finishCallback*/,
                                                       const std::shared_ptr<IBonusGamePlacer>& /*placer*/) {
    AnalyticsHandler::postCrashlyticsCustomLog("BonusGameHandler::createBonusGameLayer: no bonus game layer yet");
    return nullptr;
}
