/*
 * Carries a grid change through calls that share the recorded pointers and one in-use flag. An
 * update records the current grid and lets the provider build its successor, then
 * hidePreviousAndShowCurrentGrid flips visibility and removePreviousGrid detaches the old pair.
 * The last two must run in that order, because removal clears the state that the hide step checks.
 */
#include "gamescene/GridChangeManager.h"

#include "engine/scene/Node.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "hud/BannerAdManager.h"

GridChangeManager::GridChangeManager(GridProvider& gridProvider, BannerAdManager& bannerAdManager,
                                     GameModeManager& gameModeManager)
    : m_gridProvider(gridProvider), m_bannerAdManager(bannerAdManager), m_gameModeManager(gameModeManager) {}

void GridChangeManager::updateGridWithStopGridActions(const std::shared_ptr<GameMode>& gameMode) {
    updateGrid(gameMode, true);
}

void GridChangeManager::updateGridWithoutStopGridActions(const std::shared_ptr<GameMode>& gameMode) {
    updateGrid(gameMode, false);
}

void GridChangeManager::updateGrid(const std::shared_ptr<GameMode>& gameMode, bool stopGridActions) {
    m_gridProvider.storeGameMode(gameMode);
    // Must come before either provider update: it reads the provider's current grid, which those
    // calls are about to replace.
    savePreviousGrid();
    if (!m_isPreviousGridInUse) {
        return;
    }
    if (stopGridActions) {
        m_gridProvider.updateGridWithStopGridActions();
        m_bannerAdManager.reAdjustUI();
    } else {
        m_gridProvider.updateGridWithoutStopGridActions();
    }
}

void GridChangeManager::stopGridActions() {
    engine::Node* current = m_gridProvider.getGridLayerCsb();
    // Refreshes only the flag; the recorded pointers stay as they were.
    m_isPreviousGridInUse = current != nullptr && current->getParent() != nullptr;
    if (m_isPreviousGridInUse) {
        m_gridProvider.stopGridActions();
    }
}

void GridChangeManager::hidePreviousAndShowCurrentGrid() {
    if (!isPreviousGridExistsAndInUse()) {
        return;
    }
    m_previousGridLayer->setVisible(false);
    m_previousGridNode->setVisible(false);
    m_gridProvider.showGrid();
}

void GridChangeManager::removePreviousGrid() {
    if (!isPreviousGridExistsAndInUse()) {
        return;
    }
    m_previousGridLayer->removeFromParent(false);
    m_previousGridNode->removeFromParent(false);
    // The pointers are raw and detaching may free the nodes, so they are cleared at once. A
    // repeated call then returns early.
    m_previousGridLayer = nullptr;
    m_previousGridNode = nullptr;
    m_isPreviousGridInUse = false;
}

void GridChangeManager::savePreviousGrid() {
    m_previousGridLayer = m_gridProvider.getGridLayer();
    m_previousGridNode = m_gridProvider.getGridLayerCsb();
    // A node that was built but never attached has no parent and counts as not in use.
    m_isPreviousGridInUse = m_previousGridNode != nullptr && m_previousGridNode->getParent() != nullptr;
}

bool GridChangeManager::isPreviousGridExistsAndInUse() const {
    return m_isPreviousGridInUse && m_previousGridLayer != nullptr && m_previousGridNode != nullptr;
}
