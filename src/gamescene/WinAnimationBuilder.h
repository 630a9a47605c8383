#pragma once

#include <vector>

#include "commands/spincycle/IWinAnimationBuilder.h"
#include "spin/TilePosition.h"

class GameModeManager;
class GameOutcomeStorage;
class GridProvider;
class HudLayer;
class PlayerProgressManager;
class SoundEngine;
class SpinnerStateContainer;

namespace engine {
class Action;
}

// Shows the wins of a spin: first on the grid (level win animation, multiplier symbols, looping
// skeletal animations on every other won symbol, one win sound) and on the HUD (credits, total
// win, free-spin panel), then cycles one step a second until the next spin stops the grid
// layer's actions: each win (its message, its coloured line, effects and borders on its symbols
// and on every multiplier symbol of the spin), then all won lines with the total-win message.
class WinAnimationBuilder : public IWinAnimationBuilder {
public:
    static constexpr float kCycleIntervalSeconds = 1.0f;

    WinAnimationBuilder(HudLayer& hudLayer, const GridProvider& gridProvider,
                        const PlayerProgressManager& playerProgressManager,
                        const SpinnerStateContainer& spinnerStateContainer, const GameOutcomeStorage& gameOutcomeStorage,
                        SoundEngine& soundEngine, const GameModeManager& gameModeManager);
    WinAnimationBuilder(const WinAnimationBuilder&) = delete;
    WinAnimationBuilder& operator=(const WinAnimationBuilder&) = delete;

    // At the start of every spin cycle, cascades included.
    void onStartSpin() override;
    void defineMultiplierTilePositions();

    void runWinAnimations() override;
    void runGridLayerWinAnimations();
    void runHudLayerWinAnimations();
    long long getCreditsWithoutLevelUpBonus() const;
    void updateWinInFreeSpin();

    // Repeats forever; the caller runs it on the grid layer, whose stopped actions end it.
    engine::Action* createCycleThroughEachWinAnimation() override;
    void showWin();
    void showWinAnimationForEachWinline();
    void showTotalWinMessage();
    void showWinAnimationForAllWinlines();

    int getCurrentWinIndex() const { return m_currentWinIndex; }
    const std::vector<TilePosition>& getWinLineMultiplierTilePositions() const {
        return m_winLineMultiplierTilePositions;
    }

private:
    long long totalWin() const;

    HudLayer& m_hudLayer;
    const GridProvider& m_gridProvider;
    const PlayerProgressManager& m_playerProgressManager;
    const GameModeManager& m_gameModeManager;
    const SpinnerStateContainer& m_spinnerStateContainer;
    const GameOutcomeStorage& m_gameOutcomeStorage;
    SoundEngine& m_soundEngine;
    int m_currentWinIndex = -1;
    const float m_cycleInterval = kCycleIntervalSeconds;
    std::vector<TilePosition> m_winLineMultiplierTilePositions;
    bool m_areMultiplierTilePositionsDefined = false;
};
