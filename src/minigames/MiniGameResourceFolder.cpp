/*
 * Keeps one mini-game module's graphics in the engine's shared search paths. Old entries naming
 * the module are dropped first, so repeated calls do not pile up.
 */
#include "minigames/MiniGameResourceFolder.h"

#include <vector>

#include "engine/services/FileUtils.h"
#include "lobby/LevelConfigHandler.h"

void MiniGameResourceFolder::addSearchPath(int levelIndex, const std::string& moduleFolder,
                                           const std::string& probeScene, const std::string& resolution) {
    removeSearchPath(moduleFolder);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string downloaded =
        LevelConfigHandler::getLevelPathByIndex(levelIndex) + "gfx/" + resolution + "/" + moduleFolder;
    const std::string shipped = LevelConfigHandler::getLocalLevelPathByIndex(levelIndex) + moduleFolder;
    std::string chosen = moduleFolder;
    if (files->directoryExists(downloaded)) {
        chosen = downloaded;
    } else if (files->fileExists(shipped + "/" + probeScene)) {
        chosen = shipped;
    }
    // Added before the folder itself, so the resolution's own files come first of the two in the
    // list.
    files->addSearchPath(chosen + "/" + resolution);
    files->addSearchPath(chosen);
}

void MiniGameResourceFolder::removeSearchPath(const std::string& moduleFolder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> kept;
    for (const std::string& path : files->getSearchPaths()) {
        // A substring match, so it drops both entries of an earlier call. The name must not be
        // empty, as an empty one is found in every path.
        if (path.find(moduleFolder) == std::string::npos) {
            kept.push_back(path);
        }
    }
    files->setSearchPaths(kept);
}
