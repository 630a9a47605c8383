#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "gamescene/SpinLineItemPositions.h"
#include "level/data/Winlines.h"

class GameModeManager;
class SlotGridStructure;
class WinlineDisplay;

// One drawn line per win line of the game mode current when the layer is built, index = win-line
// id, all hidden until the win presentation shows some. A new layer comes with every grid, so a
// game mode with other win lines gets its own.
class WinlineLayer : public engine::Layer {
public:
    static constexpr std::array<engine::Color4F, 7> kWinLineColors{{
        {1, 0, 0, 1},           // red
        {0, 1, 0, 1},           // green
        {0, 0, 1, 1},           // blue
        {1, 1, 0, 1},           // yellow
        {1, 0, 1, 1},           // magenta
        {1, 0.5f, 0, 1},        // orange
        {0.65f, 0.65f, 0.65f, 1},  // gray
    }};

    // Lines from the left edge of the first reel to the right edge of the last; null when a line
    // cannot be built.
    static WinlineLayer* create(const GameModeManager& gameModeManager,
                                const std::shared_ptr<SlotGridStructure>& slotGridStructure);
    bool init(float startX, float endX, const std::vector<SpinLineItemPositions>& spinLineItemPositions);

    // -1 (a win without a line) shows nothing.
    void displayWinline(int winlineId) const;
    void displayAllWinlinesOfWin(const std::vector<int>& winlineIds) const;
    void hideAllWinlines() const;

    const std::vector<WinlineDisplay*>& getWinlineDisplays() const { return m_winlineDisplays; }

protected:
    explicit WinlineLayer(const GameModeManager& gameModeManager);

private:
    const GameModeManager& m_gameModeManager;
    std::vector<WinlineDisplay*> m_winlineDisplays;  // children of the layer
    const Winlines* m_winlinesArray;
    std::vector<engine::Color4F> m_winLineColors;
};
