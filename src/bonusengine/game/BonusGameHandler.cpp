#include "bonusengine/game/BonusGameHandler.h"

#include <string>
#include <vector>

#include "commonui/ResolutionSelector.h"
#include "engine/services/FileUtils.h"
#include "services/analytics/AnalyticsHandler.h"

void BonusGameHandler::initialize() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    const std::string resolutionFolder = std::string(kResourceFolder) + "/" + ResolutionSelector::getResultionString();
    paths.push_back(kResourceFolder);
    paths.push_back(resolutionFolder);
    paths.push_back(resolutionFolder + "/fonts");
    files->setSearchPaths(paths);
    m_isInitialized = true;
}

BonusGameLayer* BonusGameHandler::createBonusGameLayer(int32_t /*levelIndex*/, int64_t /*bet*/,
                                                       const std::vector<GenericBonusGameData>& /*rounds*/,
                                                       const BonusGameAssetsConfig& /*assetsConfig*/,
                                                       const FinishCallback& /*finishCallback*/,
                                                       const std::shared_ptr<IBonusGamePlacer>& /*placer*/) {
    AnalyticsHandler::postCrashlyticsCustomLog("BonusGameHandler::createBonusGameLayer: no bonus game layer yet");
    return nullptr;
}
