#pragma once

#include <vector>

#include "spin/features/ITileTransformedChecker.h"

class GameModeManager;
class SpinnerStateContainer;
struct TilePosition;
struct WinData;

namespace engine {
class EventListener;
}

// Decides whether the current spin transforms, and has the current spinner state's transformer
// do it. With the game mode's transform property a spin is chosen with the per-spin chance (one
// percentage draw, none for a chance below 1); a chosen spin that finds nothing to turn makes
// every following spin of the mode transform without that draw until one turns something.
// Without the property, any activated transformer tile transforms, a win-dependent one only from
// inside a win. A game-mode change ends the attempts.
//
// Listens to "GAME_MODE_CHANGED_EVENT" at fixed priority 1 from construction to destruction, so
// it needs the engine's director while it lives.
class TransformManager : public ITileTransformedChecker {
public:
    TransformManager(SpinnerStateContainer& spinnerStateContainer, const GameModeManager& gameModeManager);
    ~TransformManager() override;
    TransformManager(const TransformManager&) = delete;
    TransformManager& operator=(const TransformManager&) = delete;

    // Once per spin, after the transformer tiles were detected (and, with a win-dependent one,
    // the untransformed grid evaluated); the final evaluation follows.
    void transform(const std::vector<WinData>& wins);
    bool isCurrentSpinTransformable(const std::vector<WinData>& wins) const;
    bool hasGameModeTransformProperty() const;
    bool shouldAttemptToTransformUntillSuccess() const;
    bool isAnyTransformerTile() const;
    bool isTileOnPositionTransformed(const TilePosition& position) const override;

private:
    // isCurrentSpinTransformable, told whether the game mode has the transform property.
    bool isCurrentSpinTransformable(const std::vector<WinData>& wins, bool hasProperty) const;

    SpinnerStateContainer* m_spinnerStateContainer;
    const GameModeManager* m_gameModeManager;
    engine::EventListener* m_gameModeChangedListener = nullptr;
    bool m_attemptToTransformUntilSuccess = false;
};
