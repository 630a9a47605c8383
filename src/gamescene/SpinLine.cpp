/*
 * Runs one reel's column of items, listed bottom to top, through a spin and back to rest. In a
 * regular spin, onUpdate moves the column down, discards items at the bottom and adds new ones on
 * top until stopSpin stacks the outcome there; completeStop then settles the column and the
 * stopped event follows. A cascading spin uses no update step: the outcome is stacked above and
 * actions drop it into place. The item list, the running height in cells and the map of
 * destinations describe the same items, so code that removes an item must update all three.
 */
#include "gamescene/SpinLine.h"

#include <utility>

#include "commonui/SoundsHandler.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "gamescene/FormatText.h"
#include "gamescene/SpinItem.h"
#include "gamescene/SpinItemFactory.h"
#include "level/data/SlotTile.h"
#include "level/spinsettings/SpinSettingsManager.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/SoundEngine.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/Spinner.h"
#include "spin/grid/ExpandedTile.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/random/TileGenerator.h"

namespace {

// A falling tile overshoots by this share of a cell and settles back in two short moves.
constexpr float kCascadingBounceShare = 0.05f;
// Length of each of the two bounce moves, so a landing takes 0.2 seconds beyond the fall itself.
constexpr float kCascadingBounceSeconds = 0.1f;
// Bounds, in seconds, of the random gap between the starts of two successive falling items.
constexpr double kCascadingMinStartGap = 0.1;
constexpr double kCascadingMaxStartGap = 0.25;
// Ends a cascading sequence a hair after its call, so the call never shares the last step.
constexpr float kSequenceTail = 0.0001f;
constexpr float kNudgeSeconds = 0.25f;
constexpr float kReelBgScaleInSeconds = 0.5f;
// A stopping reel completes once its outcome is within this many points per second of time step.
constexpr float kStopToleranceSpeed = 960.0f;

// A spawn needs one action at least; a column with nothing to move waits no time.
engine::FiniteAction* spawnOf(const std::vector<engine::FiniteAction*>& actions) {
    if (actions.empty()) {
        return engine::Delay::create(0);
    }
    // The pointers are copied into a new vector because a vector of FiniteAction pointers does not
    // convert to one of Action pointers.
    return engine::Spawn::createWithActions(std::vector<engine::Action*>(actions.begin(), actions.end()));
}

}  // namespace

// --- Life cycle -------------------------------------------------------------------------------

SpinLine::SpinLine(int reelIndex, engine::Sprite* reelBackground, const SpinSettingsManager& spinSettingsManager,
                   const SpinlineData& spinlineData, const Spinner& spinner, const SoundEngine& soundEngine,
                   const LevelAssetsData& levelAssetsData, std::shared_ptr<SpinItemFactory> spinItemFactory,
                   bool emptySpaceAboveAndBelow)
    : m_spinSettingsManager(&spinSettingsManager),
      m_reelIndex(reelIndex),
      m_reelBackground(reelBackground),
      m_rowCount(spinlineData.m_rowCount),
      m_spinner(&spinner),
      m_tileGenerator(&spinner.getTileGenerator()),
      m_soundEngine(&soundEngine),
      m_reelSize(spinlineData.m_reelSize),
      m_cellSize(spinlineData.m_reelCellSize.x, spinlineData.m_reelCellSize.y),
      m_bottomCellCentre(spinlineData.m_bottomCellCentre),
      m_topLimit(spinlineData.m_topLimit),
      m_levelAssetsData(&levelAssetsData),
      m_spinItemFactory(std::move(spinItemFactory)),
      m_generatWithEmptySpaceAboveAndBelow(emptySpaceAboveAndBelow),
      m_isCascading(spinSettingsManager.isCascadingSpin()) {}

// The line keeps plain pointers to the settings, spinner, sounds, level assets and background, so
// these must outlive their use here; the item factory is shared. The result is autoreleased, and
// null when allocation or init fails.
SpinLine* SpinLine::createSpinLine(int reelIndex, engine::Sprite* reelBackground,
                                   const SpinSettingsManager& spinSettingsManager, const SpinlineData& spinlineData,
                                   const Spinner& spinner, const SoundEngine& soundEngine,
                                   const LevelAssetsData& levelAssetsData,
                                   std::shared_ptr<SpinItemFactory> spinItemFactory, bool emptySpaceAboveAndBelow) {
    auto* line = new (std::nothrow) SpinLine(reelIndex, reelBackground, spinSettingsManager, spinlineData, spinner,
                                             soundEngine, levelAssetsData, std::move(spinItemFactory),
                                             emptySpaceAboveAndBelow);
    if (line == nullptr || !line->init()) {
        delete line;
        return nullptr;
    }
    line->autorelease();
    // Fills the column after init has succeeded, since each new item is added as a child of this
    // node.
    line->initSpinline();
    return line;
}

void SpinLine::initSpinline() {
    if (m_isCascading) {
        initCascadingSpinline();
    } else {
        initRegularSpinline();
    }
}

void SpinLine::initRegularSpinline() {
    // Fills one cell more than the visible rows: with 3 rows and one-cell tiles the loop ends at a
    // height of 4. The extra cell covers the gap that opens as soon as the column moves.
    while (m_rowCount >= m_reelHeight) {
        generateTileAtTheTop();
    }
}

// --- Regular spin -----------------------------------------------------------------------------

void SpinLine::startSpin() {
    // Despite its name this also resets state that steers the code: until the dispatched flag is
    // cleared, forceCompleteStop returns at once.
    resetDebugData();
    m_spinLineStatus = SpinLineStatus::Spinning;
    scheduleUpdate();
}

void SpinLine::stopSpin(int rowsAbove) {
    // A second call during the same stop would stack the outcome twice, so anything but a spinning
    // reel is left alone.
    if (m_spinLineStatus != SpinLineStatus::Spinning) {
        return;
    }
    // The padding goes in before the outcome, because it is measured from the present top of the
    // column and has to end up underneath the outcome tiles.
    equalizeInvisibleReelHeight(rowsAbove);
    m_spinLineStatus = SpinLineStatus::StopRequested;
    if (m_generatWithEmptySpaceAboveAndBelow) {
        const SimulationGrid& grid = simulationGrid();
        // The last simulation tile of the reel is the lowest one of the outcome, the one that will
        // touch the present top item.
        const SimulationTile& outcomeBottom =
            grid.getSimulationTile(TilePosition(m_reelIndex, grid.getSimulationTilesCount(m_reelIndex) - 1));
        // The outcome must continue the alternation of tiles and empty spaces.
        if (isEmptyTile(outcomeBottom) == isEmptyTile(checkedEndItem(true)->getSimulationTile())) {
            // If the top item and the outcome's lowest tile are both empty or both filled, one
            // generated tile of the other sort goes between them.
            generateTileAtTheTop();
        }
    }
    addFinalOutcomeTiles();
}

// Moves the column by one time step, then repeats the trimming, filling and status change until a
// pass alters nothing, so that a long step which uncovers several cells is made good within the
// same frame.
void SpinLine::onUpdate(float dt) {
    if (dt > kMaxTimeStep) {
        // A long frame moves the reel by the longest step instead of freezing it: below ten
        // frames a second a reel would otherwise never move or stop.
        AnalyticsHandler::postCrashlyticsCustomLog("[GE-7742] INF-245 fix executed");
        dt = kMaxTimeStep;
    }
    if (m_spinLineStatus != SpinLineStatus::Stopped) {
        const float distance = getReelSettingsRegularSpinMechanic().speed * dt;
        for (SpinItem* item : m_spinItems) {
            item->setPositionY(item->getPositionY() - distance);
        }
    }
    const int highest = highestRowIndex();
    const float cellHeight = m_cellSize.height;
    bool changed = true;
    while (changed) {
        changed = false;
        // Once the reel is stopping, the items are left as they are: the outcome is in reach, and
        // completeStop places the whole column by its top item.
        if (m_spinLineStatus != SpinLineStatus::Stopping) {
            changed = removeBottomTilesExceptLast() || changed;
            // New tiles are added while spinning only. After a stop request the outcome is already
            // on top, and a tile above it would shift the row that completeStop lines up.
            if (m_spinLineStatus == SpinLineStatus::Spinning && getTopSpinItemTopCellPositionY() <= m_topLimit) {
                generateTileAtTheTop();
                changed = true;
            }
        }
        // With a top limit of 300, cells of 100 and a highest row index of 0, stopping begins once
        // the top cell is below 350.
        if (m_spinLineStatus == SpinLineStatus::StopRequested &&
            getTopSpinItemTopCellPositionY() < m_topLimit + (static_cast<float>(highest) + 0.5f) * cellHeight) {
            m_spinLineStatus = SpinLineStatus::Stopping;
            changed = true;
        }
    }
    // With the same numbers and a step of 1/60 second the tolerance is 16 points, so the stop
    // completes at 316 or lower. A longer step widens the tolerance with the distance moved per
    // frame.
    if (m_spinLineStatus == SpinLineStatus::Stopping &&
        getTopSpinItemTopCellPositionY() <=
            m_topLimit + static_cast<float>(highest) * cellHeight + kStopToleranceSpeed * dt) {
        completeStop(dt);
    }
}

// Ends the movement by updates and hands the rest of the way to actions. The top cell has to come
// to rest at the top limit plus (highest row index - 1) cells, so about one cell of travel is left
// for the stop effect.
void SpinLine::completeStop(float dt) {
    m_isCompleteStopCalled = true;
    playReelStopSfx();
    m_spinLineStatus = SpinLineStatus::Stopped;
    unscheduleUpdate();

    const float cellHeight = m_cellSize.height;
    // How far the column still has to go down. From a top cell at 316, with a limit of 300, cells
    // of 100 and a highest row index of 0, it is 316 - 200 = 116.
    const float offset = getTopSpinItemTopCellPositionY() -
                         (m_topLimit + static_cast<float>(highestRowIndex() - 1) * cellHeight);
    const float nudgeShift = getNudgeShiftAmount();
    const ReelSettingsRegularSpinMechanic& settings = getReelSettingsRegularSpinMechanic();
    for (SpinItem* item : m_spinItems) {
        const engine::Vec2 destination(item->getPositionX(), item->getPositionY() - offset + nudgeShift);
        // Recorded so that forceCompleteStop can jump to the same place while the move is still
        // running.
        m_spinItemToDestinationPoint[item] = destination;
        item->runAction(settings.stopEffect(engine::MoveTo::create(settings.timeToStop, destination)));
    }
    engine::CallFunction* dispatch = engine::CallFunction::create([this] {
        m_isStoppedEventDispatched = true;
        dispatchStoppedEvent();
    });
    dispatch->setDuration(dt);
    // The wait runs on the line, not on an item, so forceCompleteStop can cancel the pending event
    // with its own stopAllActions.
    runAction(engine::Sequence::create(engine::Delay::create(settings.timeToStop), dispatch));
}

// Brings a stopping reel to its end at once. It does nothing while the reel still spins, as no
// outcome has been stacked yet, or when the event has already been sent.
void SpinLine::forceCompleteStop() {
    if (m_spinLineStatus == SpinLineStatus::Spinning || m_isStoppedEventDispatched) {
        return;
    }
    // Cancels the event that completeStop may have scheduled; otherwise it would be sent a second
    // time after the one below.
    stopAllActions();
    // completeStop has not run yet, so the destinations are worked out here with the same formula.
    // If it has run, the map already holds them.
    if (m_spinLineStatus != SpinLineStatus::Stopped) {
        m_isCompleteStopCalled = true;
        m_spinLineStatus = SpinLineStatus::Stopped;
        unscheduleUpdate();
        const float offset = getTopSpinItemTopCellPositionY() -
                             (m_topLimit + static_cast<float>(highestRowIndex() - 1) * m_cellSize.height);
        const float nudgeShift = getNudgeShiftAmount();
        for (SpinItem* item : m_spinItems) {
            m_spinItemToDestinationPoint[item] =
                engine::Vec2(item->getPositionX(), item->getPositionY() - offset + nudgeShift);
        }
    }
    for (const auto& [item, destination] : m_spinItemToDestinationPoint) {
        // Item moves are stopped before the position is set, or a running move would pull the item
        // away from its destination again.
        item->stopAllActions();
        item->setPosition(destination);
    }
    // Comes after the loop, because removing an item also erases it from the map being walked
    // there.
    removeBottomTilesExceptLast();
    m_isStoppedEventDispatched = true;
    dispatchStoppedEvent();
}

int SpinLine::getInvisibleReelHeight() const {
    // Half a cell is added so that the cast rounds to the nearest row: a top cell 1.6 cells above
    // the limit gives 2.1 and counts as 2 rows.
    const float height = getTopSpinItemTopCellPositionY() - m_topLimit + m_cellSize.height * 0.5f;
    GAME_ASSERT(height >= 0.0f, "height >= 0.0f");
    return static_cast<int>(height / m_cellSize.height);
}

void SpinLine::equalizeInvisibleReelHeight(int rowsAbove) {
    if (m_generatWithEmptySpaceAboveAndBelow) {
        return;
    }
    // If 3 rows are wanted and 1 is there, 2 tiles are added. A zero or negative difference adds
    // nothing, and rows in excess stay.
    const int missing = rowsAbove - getInvisibleReelHeight();
    for (int i = 0; i < missing; ++i) {
        addTileAtTheTop(m_tileGenerator->generateShortSimulationTile(m_reelIndex, true));
    }
}

// --- The column ---------------------------------------------------------------------------------

void SpinLine::generateTileAtTheTop() {
    if (!m_generatWithEmptySpaceAboveAndBelow) {
        addTileAtTheTop(m_tileGenerator->generateSimulationTile(m_reelIndex, true));
        return;
    }
    // In this mode tiles and empty spaces alternate. The first item is drawn at random, and each
    // later one is the opposite of the item now on top.
    bool empty = false;
    if (m_spinItems.empty()) {
        empty = RandomNumberGenerator::getRandomInteger(0, 1) == 1;
    } else {
        empty = !isEmptyTile(checkedEndItem(true)->getSimulationTile());
    }
    addTileAtTheTop(empty ? m_tileGenerator->generateEmptySimulationTile()
                          : m_tileGenerator->generateSimulationTile(m_reelIndex, true));
}

void SpinLine::addTileAtTheTop(const SimulationTile& simulationTile) {
    m_reelHeight += simulationTile.getHeight();
    // An item is positioned by its bottom cell. The first goes on the bottom cell's centre, and a
    // later one goes one cell above the top cell of the item below it, so tall tiles do not
    // overlap.
    float y = m_bottomCellCentre;
    if (!m_spinItems.empty()) {
        y = getTopSpinItemTopCellPositionY() + m_cellSize.height;
        if (m_generatWithEmptySpaceAboveAndBelow) {
            GAME_ASSERT(isEmptyTile(simulationTile) != isEmptyTile(m_spinItems.back()->getSimulationTile()),
                        "Two sequential tiles cannot both be empty or non-empty");
        }
    }
    SpinItem* item = createNewSpinItemForSimulationTile(simulationTile);
    item->setPosition(engine::Vec2(0, y));
    m_spinItems.push_back(item);
    // Taller tile pictures draw over shorter ones.
    addChild(item, static_cast<int>(item->getContentSize().height / m_cellSize.height * 100.0f));
}

SpinItem* SpinLine::createNewSpinItemForSimulationTile(const SimulationTile& simulationTile) const {
    return m_spinItemFactory->createSpinItemFromUpdatedSimulationTile(simulationTile, m_reelIndex);
}

void SpinLine::addFinalOutcomeTiles() {
    const SimulationGrid& grid = simulationGrid();
    // Goes from the last row to row 0, because rows count downwards while the column is built
    // upwards.
    for (int row = grid.getSimulationTilesCount(m_reelIndex) - 1; row >= 0; --row) {
        addTileAtTheTop(grid.getSimulationTile(TilePosition(m_reelIndex, row)));
    }
}

void SpinLine::removeBottomTile() {
    SpinItem* bottom = checkedEndItem(false);
    // The height is read before the item leaves its parent, which may free it. The map is keyed by
    // the item's address, so its entry has to go as well.
    m_reelHeight -= bottom->getSimulationTile().getHeight();
    GAME_ASSERT(m_reelHeight >= 0, "m_reelHeight shouldnt be negative");
    m_spinItems.erase(m_spinItems.begin());
    m_spinItemToDestinationPoint.erase(bottom);
    bottom->removeFromParent(true);
}

bool SpinLine::removeBottomTilesExceptLast() {
    bool removed = false;
    // With a bottom centre of 50 and cells of 100, an item goes once its top cell is at -50 or
    // lower, so a tall tile stays until its last cell is out. One item is kept, as new tiles are
    // placed relative to the top one.
    while (m_spinItems.size() >= 2 && getBottomSpinItemTopCellPositionY() + m_cellSize.height <= m_bottomCellCentre) {
        removeBottomTile();
        removed = true;
    }
    return removed;
}

// --- Rows at rest ---------------------------------------------------------------------------------

int SpinLine::getReelHeight() const { return m_isCascading ? m_reelHeight : m_reelHeight - 1; }

// Finds the item covering a visible row, counted from the top, by adding up heights from the
// bottom. A regular column of height 4 with no hidden row above gives row 0 the target 3 - 0 - 0 =
// 3, the fourth cell from below. A cascading column of height 3 gives it 3 - 0 - 1 = 2, its third
// cell. The reel must be stopped, and a row outside the column asserts.
int SpinLine::getSpinItemIndexInSpinItems(int row) const {
    GAME_ASSERT(m_spinLineStatus == SpinLineStatus::Stopped, "SpinLine should be stopped");
    const int reelHeight = getReelHeight();
    GAME_ASSERT(reelHeight > 0, "reelHeight > 0");
    // A cascading column holds the visible rows only, however many rows the outcome hides above.
    const int target = reelHeight - row - (m_isCascading ? 1 : highestRowIndex());
    int rows = 0;
    for (size_t index = 0; index < m_spinItems.size(); ++index) {
        rows += m_spinItems[index]->getSimulationTile().getHeight();
        // The first running total above the target marks the covering item, so each row of a tall
        // tile leads to the same index.
        if (rows > target) {
            return static_cast<int>(index);
        }
    }
    GAME_ASSERT(false, "Index out of range");
    return -1;
}

SpinItem* SpinLine::getSpinItemByRow(int row) const {
    return m_spinItems[static_cast<size_t>(getSpinItemIndexInSpinItems(row))];
}

void SpinLine::replaceNonStackedSpinItemOnRow(const SimulationTile& simulationTile, int row) {
    const size_t index = static_cast<size_t>(getSpinItemIndexInSpinItems(row));
    SpinItem* old = m_spinItems[index];
    // The tile is shown exactly as given: this call skips the replacement step that items
    // scrolling in go through.
    SpinItem* replacement = m_spinItemFactory->createSpinItemFromSimulationTile(simulationTile, m_reelIndex);
    // Position, draw order, parent and height are taken from the old item before it is removed,
    // since the removal may free it.
    const engine::Vec2 position = old->getPosition();
    const int zOrder = old->getLocalZOrder();
    engine::Node* parent = old->getParent();
    m_reelHeight += replacement->getSimulationTile().getHeight() - old->getSimulationTile().getHeight();
    m_spinItemToDestinationPoint.erase(old);
    old->removeFromParent(true);
    m_spinItems[index] = replacement;
    parent->addChild(replacement, zOrder);
    replacement->setPosition(position);
}

// --- Cascading spin, pop-and-drop and expansion ---------------------------------------------------

void SpinLine::initCascadingSpinline() {
    // Stops at the visible rows, without the extra cell of a regular reel, since nothing scrolls
    // here between spins.
    while (m_reelHeight < m_rowCount) {
        generateCascadingTileAtTheTop();
    }
}

void SpinLine::generateCascadingTileAtTheTop() {
    addTileAtTheTop(m_tileGenerator->generateSimulationTile(m_reelIndex, false));
}

void SpinLine::startCascadingSpin() {
    addVisibleOutcomeTiles();
    const std::vector<engine::FiniteAction*> actions = getCascadingSpinActionsContainer(false);
    // The column is trimmed before the event goes out, so that listeners asking for a row find the
    // outcome items only. With nothing to move, the callback still runs.
    runAction(engine::Sequence::create(spawnOf(actions), engine::CallFunction::create([this] {
                                           completeCascadingStop();
                                           playReelStopSfx();
                                           dispatchStoppedEvent();
                                       }),
                                       engine::Delay::create(kSequenceTail)));
}

void SpinLine::completeCascadingStop() {
    // The old items are the lowest in the list, so removing from the bottom leaves the outcome.
    // The loop ends at the visible row count and keeps at least one item.
    while (m_reelHeight > m_rowCount && m_spinItems.size() > 1) {
        removeBottomTile();
    }
}

void SpinLine::addVisibleOutcomeTiles() {
    const SimulationGrid& grid = simulationGrid();
    const TilePosition* previous = nullptr;
    // Walks the visible rows bottom to top. If one tile covers rows 1 and 2, row 2 adds it, row 1
    // finds the same grid position and is skipped, and row 0 adds the next tile.
    for (int row = m_rowCount - 1; row >= 0; --row) {
        const TilePosition slotPosition(m_reelIndex, row);
        const TilePosition& covering = grid.getSimulationGridPositionFromSlotGridPosition(slotPosition);
        // A tall tile covers several rows and comes in once.
        if (previous == nullptr || covering != *previous) {
            addTileAtTheTop(grid.getSimulationTileBySlotGridPosition(slotPosition));
        }
        previous = &covering;
    }
}

std::vector<engine::FiniteAction*> SpinLine::getCascadingSpinActionsContainer(bool forPopAndDrop) const {
    std::vector<engine::FiniteAction*> actions;
    double delay = 0;
    // The list runs bottom to top, so the lower items start first. An item already at its
    // destination gets no action and uses up no delay; the third moving item starts 0.2 to 0.5
    // seconds after the first.
    for (unsigned index = 0; index < m_spinItems.size(); ++index) {
        SpinItem* item = m_spinItems[index];
        const float destinationY = forPopAndDrop ? getMoveDestinationYForPopAndDrop(index)
                                                 : getMoveDestinationYForCascadingSpin(index);
        if (item->getPositionY() != destinationY) {
            actions.push_back(engine::TargetedAction::create(
                item, createCascadingMoveToAction(engine::Vec2(item->getPositionX(), destinationY),
                                                  static_cast<float>(delay))));
            delay += RandomNumberGenerator::getRandomNumber(kCascadingMinStartGap, kCascadingMaxStartGap);
        }
    }
    return actions;
}

float SpinLine::getMoveDestinationYForCascadingSpin(unsigned index) const {
    const float top = getTopSpinItemTopCellPositionY();
    // The shift is the same for each item and brings the top cell to one cell below the top limit.
    // With a limit of 300, cells of 100 and a top cell at 500, the items move down by 300. The
    // positions must not change while the actions are being built.
    return m_spinItems[index]->getPositionY() - (m_cellSize.height + top - m_topLimit);
}

float SpinLine::getMoveDestinationYForPopAndDrop(unsigned index) const {
    // Counts each item as one cell: with a bottom centre of 50 and cells of 100, index 2 goes to
    // 250. Taller items would not fit this scheme.
    return m_bottomCellCentre + static_cast<float>(index) * m_cellSize.height;
}

engine::FiniteAction* SpinLine::createCascadingMoveToAction(const engine::Vec2& destination, float delay) const {
    const float timeToStop = getReelSettingsCascadingSpinMechanic().timeToStop;
    // The item first lands on its destination, then rises by a twentieth of a cell and drops back,
    // ending exactly on the destination.
    const engine::Vec2 overshoot(destination.x, destination.y + kCascadingBounceShare * m_cellSize.height);
    return engine::Sequence::create(
        engine::Delay::create(delay), engine::EaseQuadIn::create(engine::MoveTo::create(timeToStop, destination)),
        engine::EaseQuadOut::create(engine::MoveTo::create(kCascadingBounceSeconds, overshoot)),
        engine::EaseQuadIn::create(engine::MoveTo::create(kCascadingBounceSeconds, destination)));
}

// Removes the given tiles, adds as many from the top rows of the grid and lets the column close
// up. The simulation grid must already hold the new tiles, as they are read from it here.
void SpinLine::popAndDropTiles(const std::vector<TilePosition>& removedTilePositions, std::function<void()> callback) {
    GAME_ASSERT(m_isCascading, "PopAndDrop feature is supported only with Cascading spin");
    GAME_ASSERT(!removedTilePositions.empty(), "!removedTilePositions.empty()");
    popAndDropSpinItems(convertSimulationTilePositionsToSpinItemPositions(removedTilePositions));
    addTilesFromTopOfGrid(static_cast<int>(removedTilePositions.size()));
    startTileDroppingAnimation(std::move(callback));
}

std::vector<TilePosition> SpinLine::convertSimulationTilePositionsToSpinItemPositions(
    const std::vector<TilePosition>& positions) const {
    std::vector<TilePosition> converted;
    converted.reserve(positions.size());
    for (const TilePosition& position : positions) {
        // Grid rows count from the top and items from the bottom: with 3 rows, row 0 becomes index
        // 2 and row 2 becomes index 0. This holds for items one cell high.
        converted.emplace_back(position.reel, m_rowCount - position.row - 1);
    }
    return converted;
}

void SpinLine::popAndDropSpinItems(const std::vector<TilePosition>& spinItemPositions) {
    // Each removal shifts the items above it down by one index, so higher indices have to come
    // before lower ones in the list.
    for (const TilePosition& position : spinItemPositions) {
        const size_t index = static_cast<size_t>(position.row);
        GAME_ASSERT(index < m_spinItems.size(), "Index out of range");
        SpinItem* item = m_spinItems[index];
        m_reelHeight -= item->getSimulationTile().getHeight();
        m_spinItems.erase(m_spinItems.begin() + static_cast<std::ptrdiff_t>(index));
        m_spinItemToDestinationPoint.erase(item);
        item->removeFromParent(true);
    }
}

void SpinLine::addTilesFromTopOfGrid(int count) {
    const SimulationGrid& grid = simulationGrid();
    const float cellHeight = m_cellSize.height;
    int cellsAbove = 1;
    // With count 2, 3 rows and cells of 100, row 1 is placed at 400 and row 0 at 500. These
    // positions replace the ones addTileAtTheTop has set.
    for (int row = count - 1; row >= 0; --row, ++cellsAbove) {
        addTileAtTheTop(grid.getSimulationTileBySlotGridPosition(TilePosition(m_reelIndex, row)));
        // Stacked above the visible rows, one cell apart, ready to fall.
        m_spinItems.back()->setPositionY(static_cast<float>(m_rowCount) * cellHeight +
                                         static_cast<float>(cellsAbove) * cellHeight);
    }
}

void SpinLine::startTileDroppingAnimation(std::function<void()> callback) {
    const std::vector<engine::FiniteAction*> actions = getCascadingSpinActionsContainer(true);
    // The callback may be empty. It runs after the last drop has ended, or almost at once when no
    // item has to move.
    runAction(engine::Sequence::create(spawnOf(actions), engine::CallFunction::create([callback = std::move(callback)] {
                                           if (callback) {
                                               callback();
                                           }
                                       }),
                                       engine::Delay::create(kSequenceTail)));
}

void SpinLine::expand(const ExpandedTile& expandedTile, const SlotTileView& tileView) {
    // Read from the grid rather than from an item, so the tile stays valid while the old items are
    // removed.
    const SimulationTile& tile = simulationGrid().getSimulationTileBySlotGridPosition(expandedTile.getPosition());
    for (int row : expandedTile.getRows()) {
        size_t index = static_cast<size_t>(getSpinItemIndexInSpinItems(row));
        SpinItem* old = m_spinItems[index];
        // Copied because the old item is removed below; each further piece is then placed one cell
        // higher.
        engine::Vec2 position = old->getPosition();
        const int coveredRows = old->getSimulationTile().getHeight();
        m_reelHeight -= coveredRows;
        m_spinItemToDestinationPoint.erase(old);
        old->removeFromParent(true);

        // One piece of the expanded tile per row the old item covered, kept bottom to top.
        for (int piece = 0; piece < coveredRows; ++piece) {
            SpinItem* item = m_spinItemFactory->createSpinItemFromUpdatedSimulationTile(tile, m_reelIndex);
            item->setTileView(tileView);
            item->setPosition(position);
            addChild(item);
            // The first piece takes the old item's slot and the others are inserted right after
            // it: a two-row item at index 1 becomes pieces at 1 and 2, and the items above move up
            // by one index. Indices are therefore looked up anew for each row.
            if (piece == 0) {
                m_spinItems[index] = item;
            } else {
                m_spinItems.insert(m_spinItems.begin() + static_cast<std::ptrdiff_t>(++index), item);
            }
            m_reelHeight += item->getSimulationTile().getHeight();
            position.y += m_cellSize.height;
        }
    }
}

// --- Sound, settings, nudge and background ----------------------------------------------------------

void SpinLine::playReelStopSfx() const {
    // A trigger tile anywhere on this reel in the spinner's slot grid selects the special stop
    // sound.
    const bool trigger = m_spinner->getTriggerDetector().gridHasTriggerTileOnReel(
        m_spinner->getSpinnerStateContainer().getSlotGrid(), m_reelIndex);
    const ReelSoundNames& names = m_soundEngine->getReelSoundNames();
    SoundsHandler::playSfx(trigger ? names.specialReelStop : names.reelStop, false);
}

const ReelSettingsRegularSpinMechanic& SpinLine::getReelSettingsRegularSpinMechanic() const {
    return m_spinSettingsManager->getCurrentSpinSettingsRegularSpinMechanic().getReelSettings();
}

const ReelSettingsCascadingSpinMechanic& SpinLine::getReelSettingsCascadingSpinMechanic() const {
    return m_spinSettingsManager->getCurrentSpinSettingsCascadingSpinMechanic().getReelSettings();
}

// The offset at which the reel first stops, opposite to the nudge that follows: a reel to be
// nudged down rests one cell too high. A reel index beyond the list counts as having no nudge.
float SpinLine::getNudgeShiftAmount() const {
    const std::vector<ReelNudgeDirection>& directions = m_spinner->getReelNudgeDirections();
    const ReelNudgeDirection direction = static_cast<size_t>(m_reelIndex) < directions.size()
                                             ? directions[static_cast<size_t>(m_reelIndex)]
                                             : ReelNudgeDirection::None;
    switch (direction) {
        case ReelNudgeDirection::Down:
            return m_cellSize.height;
        case ReelNudgeDirection::Up:
            return -m_cellSize.height;
        case ReelNudgeDirection::None:
            break;
    }
    return 0;
}

engine::Action* SpinLine::getNudgeAction() {
    // The sign is turned round, so the action takes back the offset added at the stop. For Down
    // with cells of 100, the items stop 100 too high and move by -100.
    const float shift = -getNudgeShiftAmount();
    GAME_ASSERT(shift != 0, "NudgeDirection should not be None");
    std::vector<engine::FiniteAction*> moves;
    // The targets are fixed from the positions at this moment, so the action has to be built after
    // the reel has come to rest.
    for (SpinItem* item : m_spinItems) {
        moves.push_back(engine::TargetedAction::create(
            item, engine::MoveTo::create(kNudgeSeconds,
                                         engine::Vec2(item->getPositionX(), item->getPositionY() + shift))));
    }
    return spawnOf(moves);
}

engine::Action* SpinLine::getReelBgAnimation(const std::string& gameModeName) {
    engine::Action* animation = nullptr;
    const auto found = m_levelAssetsData->gameModeNameToGameModeViewData.find(gameModeName);
    if (found == m_levelAssetsData->gameModeNameToGameModeViewData.end()) {
        // An unknown mode yields an action that does nothing, so the caller can run the result
        // without a null check.
        animation = engine::CallFunction::create([] {});
    } else {
        // The view data is copied into the callback, which runs later and so does not depend on
        // the map entry. The background, in contrast, is read from the member when the callback
        // runs.
        const GameModeViewData viewData = found->second;
        engine::CallFunction* replace = engine::CallFunction::create([this, viewData] {
            engine::Sprite* background = engine::Sprite::createFromFrameName(viewData.reelBGImageName);
            if (background == nullptr) {
                AnalyticsHandler::postCrashlyticsCustomLog(
                    formatText("Reel background frame %s of game mode %s is missing",
                               viewData.reelBGImageName.c_str(), viewData.gameModeName.c_str()));
                GAME_ASSERT(false, "Reel bg frame is missing: " + viewData.reelBGImageName);
            }
            background->setName(m_reelBackground->getName());
            background->setPosition(m_reelBackground->getPosition());
            // The parent is fetched before the removal, which detaches the old sprite and may free
            // it.
            engine::Node* parent = m_reelBackground->getParent();
            m_reelBackground->removeFromParent(true);
            parent->addChild(background);
            m_reelBackground = background;
        });
        if (viewData.reelBGAnimation == ReelBGAnimation::ScaleIn) {
            // Has to follow the replacement in the sequence: by then the member points to the new
            // sprite, and that is the one scaled up from 0.
            animation = engine::Sequence::create(replace, engine::CallFunction::create([this] {
                                                     m_reelBackground->setScale(0);
                                                     m_reelBackground->runAction(
                                                         engine::ScaleTo::create(kReelBgScaleInSeconds, 1.0f));
                                                 }));
        } else {
            animation = replace;
        }
    }
    GAME_ASSERT(animation != nullptr, "Reel bg animation is missing.");
    return animation;
}

// --- Read access and diagnostics ---------------------------------------------------------------------

engine::Vec2 SpinLine::getReelCenterPosition() const {
    // Takes the node's own y as the lower edge of the reel: 3 rows of 100 put the centre 150 above
    // it.
    return engine::Vec2(getPositionX(),
                        getPositionY() + m_cellSize.height * static_cast<float>(m_rowCount) * 0.5f);
}

// Compares positions exactly. With no destinations recorded, as after the start of a spin, the
// answer is true.
bool SpinLine::isSpinItemsReachedDestinationPoints() const {
    for (const auto& [item, destination] : m_spinItemToDestinationPoint) {
        if (item->getPosition() != destination) {
            return false;
        }
    }
    return true;
}

void SpinLine::resetDebugData() {
    m_spinItemToDestinationPoint.clear();
    m_isCompleteStopCalled = false;
    m_isStoppedEventDispatched = false;
}

// --- Private helpers -----------------------------------------------------------------------------------

const SimulationGrid& SpinLine::simulationGrid() const {
    return m_spinner->getSpinnerStateContainer().getSimulationGrid();
}

int SpinLine::highestRowIndex() const { return simulationGrid().getHighestRowIndexInGrid(); }

bool SpinLine::isEmptyTile(const SimulationTile& simulationTile) {
    // A simulation tile without a slot tile counts as not empty.
    return simulationTile.getTile() != nullptr && simulationTile.getTile()->isEmptyTile;
}

void SpinLine::dispatchStoppedEvent() {
    // Listeners receive the address of the member, not a copy, so it is valid no longer than this
    // line exists.
    getEventDispatcher()->dispatchCustomEvent(kSpinLineStoppedEvent, &m_reelIndex);
}
