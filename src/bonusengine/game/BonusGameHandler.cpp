/*
 * Hooks the bonus game's folders, texts and scene readers into the engine's shared services, and
 * takes the folders out again on teardown. initialize records the folders it appended in
 * m_addedSearchPaths and destroyInstance works from that record, so the two have to stay in step.
 * Creating a layer is a plain forward that reads none of this state.
 */
#include "bonusengine/game/BonusGameHandler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bonusengine/game/BonusGameLayer.h"
#include "bonusengine/ui/GreyscaleNode.h"
#include "bonusengine/ui/GreyscaleNodeReader.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/ResolutionSelector.h"
#include "engine/base/ObjectFactory.h"
#include "engine/services/FileUtils.h"

void BonusGameHandler::initialize() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    const std::string resolutionFolder = std::string(kResourceFolder) + "/" + ResolutionSelector::getResultionString();
    m_addedSearchPaths = {kResourceFolder, resolutionFolder, resolutionFolder + "/fonts"};
    // Appended at the end, so the folders already listed keep their places in the search order.
    paths.insert(paths.end(), m_addedSearchPaths.begin(), m_addedSearchPaths.end());
    files->setSearchPaths(paths);
    setupLocalization();
    setupSceneReaders();
    m_isInitialized = true;
}

void BonusGameHandler::setupLocalization() {
    LocalizationHandler::setDefaultLanguage("en");
    LocalizationHandler::loadCurrentLanguageFile(std::string(kResourceFolder) + "/", kLocalizationBaseName);
}

void BonusGameHandler::setupSceneReaders() {
    engine::ObjectFactory* factory = engine::ObjectFactory::getInstance();
    factory->registerType("GreyscaleNodeReader", &GreyscaleNodeReader::createInstance);
    factory->registerType("GreyscaleNode", &GreyscaleNode::createInstance);
}

void BonusGameHandler::destroyInstance() {
    // Without a handler there is no record of added folders, and the search paths stay untouched.
    if (BonusGameHandler* handler = existingInstance()) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        for (const std::string& added : handler->m_addedSearchPaths) {
            // Search paths are stored resolved; the module's are recognised by their ending.
            const auto found = std::find_if(paths.begin(), paths.end(), [&added](const std::string& path) {
                // For "ModuleBonusGameResources" the tail is "ModuleBonusGameResources/". It
                // matches "/app/ModuleBonusGameResources/" but not
                // "/app/OldModuleBonusGameResources/", because the character before the tail must
                // be a slash. The size test comes first and keeps that index from going below
                // zero.
                const std::string tail = added + "/";
                return path == added || path == tail ||
                       (path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
                        path[path.size() - tail.size() - 1] == '/');
            });
            // One entry goes per recorded folder, the first match; a folder no longer listed is
            // skipped.
            if (found != paths.end()) paths.erase(found);
        }
        files->setSearchPaths(paths);
    }
    // Comes last because the loop above reads the folder list out of the instance.
    Singleton<BonusGameHandler>::destroyInstance();
}

BonusGameLayer* BonusGameHandler::createBonusGameLayer(int32_t levelIndex, int64_t bet,
                                                       const std::vector<GenericBonusGameData>& rounds,
                                                       const BonusGameAssetsConfig& assetsConfig,
                                                       const FinishCallback& finishCallback,
                                                       const std::shared_ptr<IBonusGamePlacer>& placer) {
    return BonusGameLayer::create(levelIndex, bet, rounds, assetsConfig, finishCallback, placer);
}
