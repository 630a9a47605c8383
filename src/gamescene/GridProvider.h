#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class BundleManager;
class GameMode;
class GameModeManager;
class GameSettingsManager;
class GridAnimationManager;
class GridLayer;
class LevelAssetsManager;
class LevelCommonAnimationManager;
class LevelReelAnimationManager;
class MeterUIManager;
class PlayerProgressManager;
class SlotGridStructure;
class SoundEngine;
class SpinSettingsManager;
class Spinner;
class WinAnimationsManager;
class WinlineLayer;
struct LevelAssetsData;

namespace engine {
class Node;
namespace ui {
class Layout;
}
}  // namespace engine

// Builds the reel grid of the game mode it stores from the level's grid-layer editor scenes.
//
// Every game mode's scene is loaded once, when the provider is made, and kept by game mode name
// with whether its level animation layer defines the transition-in and transition-out
// animations. A game mode without a scene of its own keeps the grid of the last one that had
// one. Copies share the same scenes without retaining them (commands keep copies in their start
// conditions); only unloadGameModesGrids releases them, once.
//
// A scene is reused each time its game mode comes back, so what the previous grid built into
// its "slotgrid" layout (reel clipper, animation layers, win lines) is taken out before the next
// grid is built there; a grid still on screen during a change lives in another scene.
class GridProvider {
public:
    static constexpr const char* kSlotGridName = "slotgrid";
    static constexpr const char* kBackgroundName = "BG";

    // --- Life cycle -------------------------------------------------------------------------
    // Takes the current game mode, loads every scene, writes the two sprite-cache lines and
    // builds the grid; when a scene cannot be built it stops there and builds no grid
    // (getUnloadableScene names the file). Every reference must outlive the provider and its copies.
    GridProvider(const BundleManager& bundleManager, const GameModeManager& gameModeManager,
                 const PlayerProgressManager& playerProgressManager, const LevelAssetsManager& levelAssetsManager,
                 const GameSettingsManager& gameSettingsManager, GridAnimationManager& gridAnimationManager,
                 Spinner& spinner, SoundEngine& soundEngine, const SpinSettingsManager& spinSettingsManager,
                 LevelReelAnimationManager& levelReelAnimationManager,
                 LevelCommonAnimationManager& levelCommonAnimationManager, MeterUIManager& meterUIManager,
                 WinAnimationsManager& winAnimationsManager);
    // A provider that only answers about scenes handed to addGameModeGrid and builds nothing:
    // for code that asks the queries without a level on screen (the command predicates' tests).
    explicit GridProvider(const GameModeManager& gameModeManager);

    // Stops at the first scene that cannot be built.
    void preloadGameModesGrids();
    // Keeps a loaded grid scene for the game mode (retained once) and reads its transition
    // animations from the scene's level animation layer. A second scene for the same name
    // replaces the first, which is released.
    void addGameModeGrid(const std::string& gameModeName, engine::Node* gridLayerCsb);
    // Releases every kept scene once (and the current grid layer) and forgets them. Copies must
    // not be asked afterwards.
    void unloadGameModesGrids();
    void postCrashlyticsLogOfLoadedLevelPlistFileNames() const;
    void postCrashlyticsLogOfAvailableSpinItemsInSpriteCache() const;

    // --- Building ---------------------------------------------------------------------------
    // The grid of the stored game mode. The game scene adds the new grid layer and scene.
    void createGrid();
    void selectGridLayerCsb();
    std::shared_ptr<SlotGridStructure> createSlotGridStructure(engine::ui::Layout* slotGridLayout) const;
    bool isEmptySpaceAboveAndBelowDefinedInGameMode() const;

    // --- Game mode --------------------------------------------------------------------------
    // Stores the game mode only when it has a grid scene; otherwise the stored one stays.
    void storeGameMode(const std::shared_ptr<GameMode>& gameMode);
    void storeCurrentGameMode();
    const std::shared_ptr<GameMode>& getCurrentGameMode() const { return m_currentGameMode; }

    // --- Grid changes -----------------------------------------------------------------------
    // The new grid is left invisible until the change shows it.
    void updateGridWithStopGridActions();
    void updateGridWithoutStopGridActions();
    // Stops the grid layer's actions (the win cycle among them), clears its animations, sounds
    // and sticky tiles, and hides the win lines.
    void stopGridActions();
    // Before a cascade step: like stopGridActions, but sticky tiles stay.
    void popAndDrop();
    void showGrid();
    void hideGrid();
    void initMeters();

    // --- Queries ----------------------------------------------------------------------------
    bool isGridLayerCsbForGameModeSpecified(const std::string& gameModeName) const;
    // Whether the game mode's scene is the very node of the stored game mode's scene. Asked only
    // for names that have a scene.
    bool isGameModeCsbEqualToCurrent(const std::string& gameModeName) const;
    bool isTransitionInAnimationDefined(const std::string& gameModeName) const;
    bool isTransitionOutAnimationDefined(const std::string& gameModeName) const;
    // The scene's child that holds its level-wide animations, or null.
    engine::Node* getLevelAnimationNodeForGameMode(const std::string& gameModeName) const;

    // The scene file that could not be built; empty when every scene loaded.
    const std::string& getUnloadableScene() const { return m_unloadableScene; }
    engine::Node* getGridLayerCsb() const { return m_gridLayerCsb; }
    GridLayer* getGridLayer() const { return m_gridLayer; }
    WinlineLayer* getWinlineLayer() const { return m_winlineLayer; }
    engine::Node* getBackground() const { return m_background; }

private:
    const LevelAssetsData& levelAssetsData() const;
    void requireBuilders() const;
    // The current grid layer is held until the next one replaces it or the scenes are unloaded,
    // so it stays valid between its build and the game scene adding it.
    void setGridLayer(GridLayer* gridLayer);
    void stopGridLayerActionsAndHideWinlines();
    // Takes out of the scene's layout what the last grid built there added.
    void removeNodesOfPreviousGrid(engine::Node* gridLayerCsb);

    // Null only in a provider that builds nothing.
    const BundleManager* m_bundleManager = nullptr;
    const GameModeManager* m_gameModeManager;
    const PlayerProgressManager* m_playerProgressManager = nullptr;
    const LevelAssetsManager* m_levelAssetsManager = nullptr;
    const GameSettingsManager* m_gameSettingsManager = nullptr;
    GridAnimationManager* m_gridAnimationManager = nullptr;
    Spinner* m_spinner = nullptr;
    SoundEngine* m_soundEngine = nullptr;
    const SpinSettingsManager* m_spinSettingsManager = nullptr;
    LevelReelAnimationManager* m_levelReelAnimationManager = nullptr;
    LevelCommonAnimationManager* m_levelCommonAnimationManager = nullptr;
    MeterUIManager* m_meterUIManager = nullptr;
    WinAnimationsManager* m_winAnimationsManager = nullptr;

    engine::Node* m_gridLayerCsb = nullptr;
    GridLayer* m_gridLayer = nullptr;
    WinlineLayer* m_winlineLayer = nullptr;
    engine::Node* m_background = nullptr;
    std::shared_ptr<GameMode> m_currentGameMode;
    std::string m_unloadableScene;
    std::map<std::string, engine::Node*> m_gridLayerCsbMap;
    std::map<std::string, bool> m_transitionInAnimationMap;
    std::map<std::string, bool> m_transitionOutAnimationMap;
    // Per scene, the layout children its last grid added, each retained once.
    std::map<engine::Node*, std::vector<engine::Node*>> m_nodesAddedByGrid;
};
