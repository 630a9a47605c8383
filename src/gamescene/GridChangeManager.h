#pragma once

#include <memory>

class BannerAdManager;
class GameMode;
class GameModeManager;
class GridLayer;
class GridProvider;

namespace engine {
class Node;
}

// Keeps the grid that was on screen when the game mode changed while the provider builds the new
// one, so the old grid stays visible until the transition animation has covered the switch;
// later hides and removes it. When the recorded grid was not in the scene (the game scene's
// start), an update only stores the game mode and records it, and hide and remove do nothing.
class GridChangeManager {
public:
    // Every reference must outlive the manager.
    GridChangeManager(GridProvider& gridProvider, BannerAdManager& bannerAdManager, GameModeManager& gameModeManager);
    GridChangeManager(const GridChangeManager&) = delete;
    GridChangeManager& operator=(const GridChangeManager&) = delete;

    // The new grid is built hidden after the old one's actions stopped; the banner offset then
    // moves to it.
    void updateGridWithStopGridActions(const std::shared_ptr<GameMode>& gameMode);
    // The new grid is built visible; the old one's actions keep running.
    void updateGridWithoutStopGridActions(const std::shared_ptr<GameMode>& gameMode);
    void stopGridActions();
    void hidePreviousAndShowCurrentGrid();
    // Out of the scene without cleaning up its actions, then forgotten.
    void removePreviousGrid();
    void savePreviousGrid();
    bool isPreviousGridExistsAndInUse() const;

    GridLayer* getPreviousGridLayer() const { return m_previousGridLayer; }
    engine::Node* getPreviousGridNode() const { return m_previousGridNode; }

private:
    void updateGrid(const std::shared_ptr<GameMode>& gameMode, bool stopGridActions);

    GridLayer* m_previousGridLayer = nullptr;
    engine::Node* m_previousGridNode = nullptr;
    bool m_isPreviousGridInUse = false;
    GridProvider& m_gridProvider;
    BannerAdManager& m_bannerAdManager;
    GameModeManager& m_gameModeManager;  // held for the game scene's life; not read here
};
