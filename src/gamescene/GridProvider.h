#pragma once

#include <map>
#include <memory>
#include <string>

class GameMode;
class GameModeManager;

namespace engine {
class Node;
}

// The grid-layer editor scenes of a level's game modes and the game mode whose grid is shown.
//
// A level may give each game mode its own grid scene; the provider keeps every loaded one by
// game mode name, with whether its level animation layer defines the transition-in and
// transition-out animations. Copies share the same scenes without retaining them (commands
// keep copies in their start conditions); only unloadGameModesGrids releases them, once.
//
// This holds the part that the command machinery asks; building the grid itself comes with the
// game scene.
class GridProvider {
public:
    static constexpr const char* kLevelAnimationLayerName = "LevelAnimationLayer";

    // Stores the game mode manager's current game mode.
    explicit GridProvider(const GameModeManager& gameModeManager);

    // Keeps a loaded grid scene for the game mode (retained once) and reads its transition
    // animations from the scene's level animation layer. A second scene for the same name
    // replaces the first, which is released.
    void addGameModeGrid(const std::string& gameModeName, engine::Node* gridLayerCsb);
    // Releases every kept scene once and forgets them. Copies must not be asked afterwards.
    void unloadGameModesGrids();

    // Stores the game mode only when it has a grid scene; otherwise the stored one stays.
    void storeGameMode(const std::shared_ptr<GameMode>& gameMode);
    void storeCurrentGameMode();
    const std::shared_ptr<GameMode>& getCurrentGameMode() const { return m_currentGameMode; }

    bool isGridLayerCsbForGameModeSpecified(const std::string& gameModeName) const;
    // Whether the game mode's scene is the very node of the stored game mode's scene. Asked only
    // for names that have a scene.
    bool isGameModeCsbEqualToCurrent(const std::string& gameModeName) const;
    bool isTransitionInAnimationDefined(const std::string& gameModeName) const;
    bool isTransitionOutAnimationDefined(const std::string& gameModeName) const;

    // The scene's child that holds its level-wide animations, or null.
    engine::Node* getLevelAnimationNodeForGameMode(const std::string& gameModeName) const;

private:
    const GameModeManager* m_gameModeManager;
    std::shared_ptr<GameMode> m_currentGameMode;
    std::map<std::string, engine::Node*> m_gridLayerCsbMap;
    std::map<std::string, bool> m_transitionInAnimationMap;
    std::map<std::string, bool> m_transitionOutAnimationMap;
};
