#include "gamescene/GridProvider.h"

#include "engine/base/Assert.h"
#include "engine/scene/Node.h"
#include "level/GameMode.h"
#include "level/GameModeManager.h"
#include "levelassets/LevelCommonAnimationManager.h"

namespace {

bool flagOf(const std::map<std::string, bool>& flags, const std::string& gameModeName) {
    auto found = flags.find(gameModeName);
    return found != flags.end() && found->second;
}

}  // namespace

GridProvider::GridProvider(const GameModeManager& gameModeManager)
    : m_gameModeManager(&gameModeManager), m_currentGameMode(gameModeManager.getActiveTransitionGameMode()) {}

void GridProvider::addGameModeGrid(const std::string& gameModeName, engine::Node* gridLayerCsb) {
    GAME_ASSERT(gridLayerCsb != nullptr, "gridLayerCsb != nullptr");
    gridLayerCsb->retain();
    engine::Node*& entry = m_gridLayerCsbMap[gameModeName];
    if (entry != nullptr) {
        entry->release();
    }
    entry = gridLayerCsb;
    engine::Node* levelAnimationNode = gridLayerCsb->getChildByName(kLevelAnimationLayerName);
    m_transitionInAnimationMap[gameModeName] =
        levelAnimationNode != nullptr && LevelCommonAnimationManager::isTransitionInAnimationDefined(levelAnimationNode);
    m_transitionOutAnimationMap[gameModeName] =
        levelAnimationNode != nullptr &&
        LevelCommonAnimationManager::isTransitionOutAnimationDefined(levelAnimationNode);
}

void GridProvider::unloadGameModesGrids() {
    for (auto& [name, scene] : m_gridLayerCsbMap) {
        scene->release();
    }
    m_gridLayerCsbMap.clear();
    m_transitionInAnimationMap.clear();
    m_transitionOutAnimationMap.clear();
}

void GridProvider::storeGameMode(const std::shared_ptr<GameMode>& gameMode) {
    if (gameMode != nullptr && isGridLayerCsbForGameModeSpecified(gameMode->getName())) {
        m_currentGameMode = gameMode;
    }
}

void GridProvider::storeCurrentGameMode() { storeGameMode(m_gameModeManager->getActiveTransitionGameMode()); }

bool GridProvider::isGridLayerCsbForGameModeSpecified(const std::string& gameModeName) const {
    return m_gridLayerCsbMap.count(gameModeName) != 0;
}

bool GridProvider::isGameModeCsbEqualToCurrent(const std::string& gameModeName) const {
    auto currentGameModeCsbIt =
        m_currentGameMode != nullptr ? m_gridLayerCsbMap.find(m_currentGameMode->getName()) : m_gridLayerCsbMap.cend();
    GAME_ASSERT(currentGameModeCsbIt != m_gridLayerCsbMap.cend(), "currentGameModeCsbIt != m_gridLayerCsbMap.cend()");
    auto found = m_gridLayerCsbMap.find(gameModeName);
    return found != m_gridLayerCsbMap.end() && found->second == currentGameModeCsbIt->second;
}

bool GridProvider::isTransitionInAnimationDefined(const std::string& gameModeName) const {
    return flagOf(m_transitionInAnimationMap, gameModeName);
}

bool GridProvider::isTransitionOutAnimationDefined(const std::string& gameModeName) const {
    return flagOf(m_transitionOutAnimationMap, gameModeName);
}

engine::Node* GridProvider::getLevelAnimationNodeForGameMode(const std::string& gameModeName) const {
    auto gridLayerIt = m_gridLayerCsbMap.find(gameModeName);
    GAME_ASSERT(gridLayerIt != m_gridLayerCsbMap.end(), "gridLayerIt != m_gridLayerCsbMap.end()");
    return gridLayerIt->second->getChildByName(kLevelAnimationLayerName);
}
