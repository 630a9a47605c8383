#pragma once

class GameModeManager;
class IAutoSpinState;

// Decides for the game scene whether the next spin starts by itself: auto-spin is on, or a
// free-spin game mode is active.
class RespinManager {
public:
    explicit RespinManager(const GameModeManager& gameModeManager);

    // Called when the game scene is built with its HUD layer, which must exist.
    void initialize(IAutoSpinState* hudLayer);
    // Called when the game scene closes.
    void deinitialize() { m_hudLayer = nullptr; }
    bool isRespinNeeded() const;

private:
    const GameModeManager& m_gameModeManager;
    IAutoSpinState* m_hudLayer = nullptr;  // not owned; the game scene's HUD
};
