/*
 * All lines are created while the layer is built: create() takes the reel edges and cell positions
 * from the grid structure, and init() makes one display per win line. After that the methods only
 * switch visibility. Showing adds to what is already visible, so a caller that wants a different
 * line alone has to hide the others first.
 */
#include "gamescene/WinlineLayer.h"

#include <new>

#include "engine/base/Assert.h"
#include "gamescene/SlotGridStructure.h"
#include "gamescene/WinlineDisplay.h"
#include "level/modes/GameModeManager.h"

// The win lines are taken by address, and each display points at its own element, so that data
// must stay in place while the layer lives.
WinlineLayer::WinlineLayer(const GameModeManager& gameModeManager)
    : m_gameModeManager(gameModeManager),
      m_winlinesArray(&gameModeManager.getCurrentWinlines()),
      m_winLineColors(kWinLineColors.begin(), kWinLineColors.end()) {}

WinlineLayer* WinlineLayer::create(const GameModeManager& gameModeManager,
                                   const std::shared_ptr<SlotGridStructure>& slotGridStructure) {
    GAME_ASSERT(slotGridStructure != nullptr, "slotGridStructure != nullptr");
    const std::vector<engine::Rect>& reels = slotGridStructure->getGridReelRects();
    GAME_ASSERT(!reels.empty(), "A grid without reels has no win lines to draw");
    // Relies on the reel rectangles being ordered from left to right.
    const float startX = reels.front().getMinX();
    const float endX = reels.back().getMaxX();
    const std::vector<SpinLineItemPositions> positions = slotGridStructure->getInvertedPositionsMatrix();

    auto* layer = new (std::nothrow) WinlineLayer(gameModeManager);
    if (layer == nullptr) {
        return nullptr;
    }
    if (!layer->init(startX, endX, positions)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool WinlineLayer::init(float startX, float endX, const std::vector<SpinLineItemPositions>& spinLineItemPositions) {
    if (!engine::Layer::init()) {
        return false;
    }
    GAME_ASSERT(m_winlinesArray != nullptr, "winlines is null");
    // The modulo below divides by the colour count, so colours may be missing only when there are
    // no lines.
    GAME_ASSERT(m_winlinesArray->empty() || !m_winLineColors.empty(),
                "Winline colors can not be empty if win lines are not");
    for (size_t line = 0; line < m_winlinesArray->size(); ++line) {
        WinlineDisplay* display = WinlineDisplay::create((*m_winlinesArray)[line], startX, endX, spinLineItemPositions,
                                                         m_winLineColors[line % m_winLineColors.size()]);
        // One failed display fails the whole layer. Skipping it instead would shift the following
        // displays away from their win-line ids.
        if (display == nullptr) {
            return false;
        }
        addChild(display);
        display->setVisible(false);
        m_winlineDisplays.push_back(display);
    }
    return true;
}

void WinlineLayer::displayWinline(int winlineId) const {
    // Has to come before the range check, which would stop on -1.
    if (winlineId == -1) {
        return;
    }
    GAME_ASSERT(winlineId >= 0 && static_cast<size_t>(winlineId) < m_winlineDisplays.size(),
                "A win names a win line the game mode does not have");
    m_winlineDisplays[static_cast<size_t>(winlineId)]->setVisible(true);
}

void WinlineLayer::displayAllWinlinesOfWin(const std::vector<int>& winlineIds) const {
    // An id of -1 or a repeated id does no harm here: the first is skipped, the second shows a
    // visible line again.
    for (int winlineId : winlineIds) {
        displayWinline(winlineId);
    }
}

void WinlineLayer::hideAllWinlines() const {
    for (WinlineDisplay* display : m_winlineDisplays) {
        display->setVisible(false);
    }
}
