/*
 * Presents a spin's wins in steps that are started separately: onStartSpin() copies the multiplier
 * positions, runWinAnimations() plays the grid part, runHudLayerWinAnimations() updates the HUD,
 * and the cycle action goes through the wins one by one. The grid part and the cycle assert that
 * the positions were collected first. The cycle's state is m_currentWinIndex: a value below the
 * win count selects one win, the value equal to it selects the round with all lines. The wins
 * themselves are read from the win manager at each step, not kept here.
 */
#include "gamescene/WinAnimationBuilder.h"

#include <algorithm>
#include <set>

#include "commonui/SoundsHandler.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "gamescene/WinlineLayer.h"
#include "hud/HudLayer.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/SoundEngine.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/wins/WinManager.h"

WinAnimationBuilder::WinAnimationBuilder(HudLayer& hudLayer, const GridProvider& gridProvider,
                                         const PlayerProgressManager& playerProgressManager,
                                         const SpinnerStateContainer& spinnerStateContainer,
                                         const GameOutcomeStorage& gameOutcomeStorage, SoundEngine& soundEngine,
                                         const GameModeManager& gameModeManager)
    : m_hudLayer(hudLayer),
      m_gridProvider(gridProvider),
      m_playerProgressManager(playerProgressManager),
      m_gameModeManager(gameModeManager),
      m_spinnerStateContainer(spinnerStateContainer),
      m_gameOutcomeStorage(gameOutcomeStorage),
      m_soundEngine(soundEngine) {}

// --- Multiplier positions ---------------------------------------------------------------------

void WinAnimationBuilder::onStartSpin() {
    // The flag and the list must both be cleared first, because defineMultiplierTilePositions()
    // asserts on either. The win manager has to hold this spin's multiplier data by now, since it
    // is copied here.
    m_areMultiplierTilePositionsDefined = false;
    m_winLineMultiplierTilePositions.clear();
    defineMultiplierTilePositions();
}

void WinAnimationBuilder::defineMultiplierTilePositions() {
    GAME_ASSERT(!m_areMultiplierTilePositionsDefined && m_winLineMultiplierTilePositions.empty(),
                "WinAnimationBuilder is not reseted");
    // The positions of all entries are joined end to end, and a position named by two entries
    // stays in twice; the readers below cope with that.
    for (const WinLineMultiplierData& data : m_spinnerStateContainer.getWinManager().getWinLineMultiplierDataContainer()) {
        m_winLineMultiplierTilePositions.insert(m_winLineMultiplierTilePositions.end(), data.tilePositions.begin(),
                                                data.tilePositions.end());
    }
    // Set even when nothing was found, so an empty list with the flag set means a spin without
    // multipliers.
    m_areMultiplierTilePositionsDefined = true;
}

// --- Grid phase -------------------------------------------------------------------------------

void WinAnimationBuilder::runWinAnimations() { runGridLayerWinAnimations(); }

void WinAnimationBuilder::runGridLayerWinAnimations() {
    GAME_ASSERT(m_areMultiplierTilePositionsDefined, "Multiplier tile positions should be defined");
    GridLayer* gridLayer = m_gridProvider.getGridLayer();
    gridLayer->displayLevelWinAnimation();
    gridLayer->displayMultiplierTileSpineAnimations(m_winLineMultiplierTilePositions);

    std::vector<TilePosition> wonPositions;
    for (const WinData& winData : m_spinnerStateContainer.getWinManager().getWinData()) {
        GAME_ASSERT(!winData.tilePositions.empty(), "!winData.tilePositions.empty()");
        wonPositions.insert(wonPositions.end(), winData.tilePositions.begin(), winData.tilePositions.end());
    }
    // Multiplier symbols have just been given their own animation, so they are taken out of the
    // general list. Wins {A, B} and {B, C} with multiplier C leave A, B, B: a symbol shared by two
    // wins is still listed twice.
    const std::set<TilePosition> multipliers(m_winLineMultiplierTilePositions.begin(),
                                             m_winLineMultiplierTilePositions.end());
    std::erase_if(wonPositions, [&](const TilePosition& position) { return multipliers.count(position) != 0; });
    gridLayer->displayTileSpineAnimations(wonPositions, true);

    SoundsHandler::playSfx(m_soundEngine.getRandomWinSound(), false);
}

// --- HUD phase --------------------------------------------------------------------------------

void WinAnimationBuilder::runHudLayerWinAnimations() {
    m_hudLayer.updateCreditsText(getCreditsWithoutLevelUpBonus());
    m_hudLayer.displayTotalWinAmount(totalWin());
    updateWinInFreeSpin();
    m_hudLayer.displayCoinFountain();
}

long long WinAnimationBuilder::getCreditsWithoutLevelUpBonus() const {
    // Takes the level-up bonus back out of the current balance: 1500 with a bonus of 200 gives
    // 1300. The result must be above zero, so a balance equal to the bonus stops too.
    const long long credits =
        m_playerProgressManager.getCurrentCredits() - m_playerProgressManager.getLevelUpReward().bonusCredits;
    GAME_ASSERT(credits > 0, "credits should be greater than 0");
    return credits;
}

void WinAnimationBuilder::updateWinInFreeSpin() {
    const std::shared_ptr<GameMode>& gameMode = m_gameModeManager.getActiveTransitionGameMode();
    // Without an active transition mode, or with one that has no free-spin count, the panel is
    // left as it is. Otherwise it gets this spin's win and the credits stored under the mode's
    // name.
    if (gameMode != nullptr && gameMode->getProperties().hasProperty(GameModeProperty::Type::FreeSpinCount)) {
        m_hudLayer.winInFreeSpinMode(totalWin(), m_gameOutcomeStorage.getGameModeCredits(gameMode->getName()));
    }
}

// --- The cycle --------------------------------------------------------------------------------

engine::Action* WinAnimationBuilder::createCycleThroughEachWinAnimation() {
    GAME_ASSERT(m_areMultiplierTilePositionsDefined, "Multiplier tile positions should be defined");
    // Must be set before the first showWin(), which asserts on the initial -1. It happens when the
    // action is created, not when it is run.
    m_currentWinIndex = 0;
    // The call comes before the delay, so the first win shows at once. Two wins give win 0, win 1,
    // all lines, then win 0 again. The lambda holds this, so the builder must outlive the running
    // action.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunction::create([this] { showWin(); }), engine::Delay::create(m_cycleInterval)));
}

void WinAnimationBuilder::showWin() {
    const int winCount = static_cast<int>(m_spinnerStateContainer.getWinManager().getWinData().size());
    GAME_ASSERT(m_currentWinIndex >= 0, "win-index must not be negative");
    // An index equal to the count is valid, as it stands for the all-lines round. With no wins, 0
    // equals the count and every step is that round.
    GAME_ASSERT(m_currentWinIndex <= winCount, "Invalid win-index");
    // Showing a line only turns it on, so without this clearing the lines of the previous step
    // would stay visible under the new one.
    m_gridProvider.getGridLayer()->hideAllWonTileAnimations();
    m_gridProvider.getWinlineLayer()->hideAllWinlines();
    if (m_currentWinIndex < winCount) {
        showWinAnimationForEachWinline();
    } else {
        showTotalWinMessage();
        showWinAnimationForAllWinlines();
    }
}

void WinAnimationBuilder::showWinAnimationForEachWinline() {
    // The same index picks the win data here and the message text below, so both sources must list
    // the wins in the same order.
    const WinData& winData =
        m_spinnerStateContainer.getWinManager().getWinData()[static_cast<size_t>(m_currentWinIndex)];
    m_hudLayer.displayMessage(m_gameOutcomeStorage.getTextMessageForWin(m_currentWinIndex));
    m_gridProvider.getWinlineLayer()->displayWinline(winData.winlineId);

    std::vector<TilePosition> positions;
    // Multipliers outside this win go in first, each once, and the win's own positions follow.
    // Multipliers A, A, B with win {B, C} give A, B, C, so no multiplier is animated twice on
    // account of being in both lists.
    for (const TilePosition& multiplier : m_winLineMultiplierTilePositions) {
        const bool inWin = std::find(winData.tilePositions.begin(), winData.tilePositions.end(), multiplier) !=
                           winData.tilePositions.end();
        if (!inWin && std::find(positions.begin(), positions.end(), multiplier) == positions.end()) {
            positions.push_back(multiplier);
        }
    }
    positions.insert(positions.end(), winData.tilePositions.begin(), winData.tilePositions.end());
    GridLayer* gridLayer = m_gridProvider.getGridLayer();
    gridLayer->displayWonTileProgrammaticAnimations(positions);
    gridLayer->displayWonTileBorderAnimations(positions);
    // After the last win this reaches the win count, which makes the next showWin() take the
    // all-lines branch.
    ++m_currentWinIndex;
}

void WinAnimationBuilder::showTotalWinMessage() {
    const long long total = totalWin();
    // A zero total skips only the message; the caller still goes on to show the lines.
    if (total != 0) {
        m_hudLayer.displayTotalWinMessage(total, m_spinnerStateContainer.getWinManager().getWinMultiplier());
    }
}

void WinAnimationBuilder::showWinAnimationForAllWinlines() {
    m_gridProvider.getWinlineLayer()->displayAllWinlinesOfWin(m_gameOutcomeStorage.getWonWinlineIds());
    // Starts the next round at the first win. Without it the index would stay at the win count and
    // the all-lines step would repeat forever.
    m_currentWinIndex = 0;
}

long long WinAnimationBuilder::totalWin() const {
    // The HUD total, the free-spin panel and the total-win message all take their amount from
    // here, so they agree.
    return m_spinnerStateContainer.getWinManager().getCurrentSpinWinCredits();
}
