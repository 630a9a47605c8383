/*
 * Sets up the grid view and answers questions about where its cells are. Creation runs the
 * constructor, then init, which stacks the animation layers on the slot grid layout, registers the
 * event listeners and places the sticky tiles; the destructor undoes the retains and
 * registrations. Lookups go to the reels, the position matrix or the sticky tile helpers, and reel
 * rectangles in the layout's own coordinates serve both as clipping masks and as the touch area.
 */
#include "gamescene/GridLayer.h"

#include <algorithm>
#include <utility>

#include "engine/base/Assert.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/Layout.h"
#include "gamescene/SlotGridStructure.h"
#include "gamescene/SpinItemFactory.h"
#include "gamescene/SpinLine.h"
#include "level/spinsettings/SpinSettingsManager.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/LevelReelAnimationManager.h"
#include "spin/Spinner.h"

// --- Life cycle -------------------------------------------------------------------------------

GridLayer::GridLayer(std::shared_ptr<SlotGridStructure> slotGridStructure, const std::vector<SpinLine*>& spinLines,
                     GridAnimationManager& gridAnimationManager, WinAnimationsManager& winAnimationsManager,
                     Spinner& spinner, SoundEngine& soundEngine, const LevelAssetsData& levelAssetsData,
                     std::shared_ptr<SpinItemFactory> spinItemFactory,
                     LevelReelAnimationManager& levelReelAnimationManager,
                     const SpinSettingsManager& spinSettingsManager)
    : m_slotGridStructure(std::move(slotGridStructure)),
      m_cellSize(m_slotGridStructure->getCellSize()),
      m_slotGridLayout(m_slotGridStructure->getSlotgridLayout()),
      m_spinLines(spinLines),
      m_gridAnimationManager(gridAnimationManager),
      m_spinner(spinner),
      m_soundEngine(soundEngine),
      m_levelAssetsData(levelAssetsData),
      m_spinSettingsManager(spinSettingsManager),
      m_isStartSpinOnTappingGridEnabled(m_slotGridStructure->getGameplaySettingsData().enableStartSpinOnTappingGrid),
      m_spinItemFactory(std::move(spinItemFactory)),
      m_tilePositions(&m_slotGridStructure->getInvertedPositionsMatrix()),
      m_tileBorderAnimationLayer(engine::Layer::create()),
      m_wonTileAnimationManager(gridAnimationManager, winAnimationsManager, m_tileBorderAnimationLayer, m_cellSize),
      m_triggeredTileAnimationManager(gridAnimationManager, winAnimationsManager, m_tileBorderAnimationLayer,
                                      m_cellSize),
      m_levelReelAnimationManager(levelReelAnimationManager),
      m_tilePositionProvider(m_stickyTileAndSpinItemPairData, m_spinLines, m_cellSize),
      m_stickyTileViewManager(m_slotGridStructure, m_spinLines, gridAnimationManager, spinner, soundEngine,
                              levelAssetsData, spinSettingsManager, m_spinItemFactory,
                              m_stickyTileAndSpinItemPairData, m_tilePositionProvider),
      m_isCascadingSpin(spinSettingsManager.isCascadingSpin()) {
    // Members are initialised in the order the header declares them, and the list relies on it:
    // m_slotGridStructure comes before the members read through it, and the border layer and the
    // sticky pair data come before the managers that receive them. Moving those declarations would
    // hand out uninitialised members.
    GAME_ASSERT(!m_spinLines.empty(), "There should be at least one reel.");
    // Balanced by the release in the destructor. Both tile animation managers were given this same
    // layer, so it has to live as long as they do, whether or not it is attached to a parent.
    m_tileBorderAnimationLayer->retain();
}

GridLayer::~GridLayer() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    for (engine::EventListener* listener : m_eventListeners) {
        // Unregistered before the release, which may free the listener. The callbacks capture
        // this, so none may stay registered once the layer is gone.
        dispatcher->removeEventListener(listener);
        listener->release();
    }
    // Gives back the retain held on each item still listed as hidden behind a custom animation.
    releaseCustomAnimationTilesInBackground();
    m_tileBorderAnimationLayer->release();
}

GridLayer* GridLayer::create(std::shared_ptr<SlotGridStructure> slotGridStructure,
                             const std::vector<SpinLine*>& spinLines, GridAnimationManager& gridAnimationManager,
                             WinAnimationsManager& winAnimationsManager, Spinner& spinner, SoundEngine& soundEngine,
                             const LevelAssetsData& levelAssetsData, std::shared_ptr<SpinItemFactory> spinItemFactory,
                             LevelReelAnimationManager& levelReelAnimationManager,
                             const SpinSettingsManager& spinSettingsManager) {
    // The nothrow form yields null when memory runs out, which makes the check below meaningful.
    auto* layer = new (std::nothrow)
        GridLayer(std::move(slotGridStructure), spinLines, gridAnimationManager, winAnimationsManager, spinner,
                  soundEngine, levelAssetsData, std::move(spinItemFactory), levelReelAnimationManager,
                  spinSettingsManager);
    if (layer == nullptr) {
        return nullptr;
    }
    levelReelAnimationManager.startAllIldeAnimations();
    if (!layer->init()) {
        // Deleted directly because the layer has not been handed to the autorelease pool yet. The
        // destructor copes with a half-finished init, since it only walks the listeners that were
        // actually added.
        delete layer;
        return nullptr;
    }
    // The caller receives an unowned layer and must attach or retain it before the pool drains.
    layer->autorelease();
    return layer;
}

bool GridLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    initializeAnimationLayers();
    m_spinner.getTensionDetector().setTensionSequenceEnabled(m_levelAssetsData.hasTensionSequence);
    // A multiplier of 1 or less leaves the spinner's present value untouched.
    if (m_levelAssetsData.teaserStripMultiplier > 1.0f) {
        m_spinner.setTeaserStripMultiplier(m_levelAssetsData.teaserStripMultiplier);
    }
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    engine::CustomEventListener* stopped = engine::CustomEventListener::create(
        SpinLine::kSpinLineStoppedEvent, [this](engine::CustomEvent* event) { onSpinlineStoppedEvent(event); });
    // Registered by priority and not bound to this node, so removing the layer from the scene does
    // not unregister it; the destructor does.
    dispatcher->addEventListenerWithFixedPriority(stopped, 1);
    stopped->retain();
    m_eventListeners.push_back(stopped);
    if (m_isStartSpinOnTappingGridEnabled) {
        engine::TouchListener* touches = engine::TouchListener::create();
        // Only a touch that onTouchBegan accepts is swallowed, so touches outside the reels still
        // reach other listeners.
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            return onTouchBegan(touch, event);
        };
        dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
        // Held: the dispatcher drops a node's listeners when the node is cleaned up.
        touches->retain();
        m_eventListeners.push_back(touches);
    }
    // Needs initializeAnimationLayers to have run, as that call gives the sticky tile manager its
    // two containers.
    m_stickyTileViewManager.addStickyTileViews(true);
    return true;
}

engine::ClippingNode* GridLayer::addClippedLayer(float shift) {
    engine::ClippingNode* layer = engine::ClippingNode::create();
    addStencilToAnimationLayerWithOversizedTileBorderShift(layer, shift);
    m_slotGridLayout->addChild(layer);
    return layer;
}

void GridLayer::initializeAnimationLayers() {
    // An oversized win border may reach half a cell beyond the outer reels of an even grid.
    const float shift = m_slotGridStructure->isGridRectangular() ? m_cellSize.width * 0.5f : 0.0f;
    // Siblings of equal z-order draw in the order they are added, so this sequence is the stacking
    // order: tile animations lowest, the border layer on top. Reordering the calls changes what
    // covers what.
    m_tileAnimationLayer = addClippedLayer(shift);
    m_tapTileAnimationLayer = addClippedLayer(shift);
    m_tileSpineAnimationLayer = addClippedLayer(shift);
    // No shift here, so transform animations are cut off exactly at the reel edges.
    m_transformPositionAnimationLayer = addClippedLayer(0.0f);
    engine::ClippingNode* stickyTileContainer = addClippedLayer(shift);
    engine::ClippingNode* stickyTileAnimationLayer = addClippedLayer(shift);
    // Added without a stencil of its own, so borders are not clipped by the reel rectangles.
    m_slotGridLayout->addChild(m_tileBorderAnimationLayer);
    m_stickyTileViewManager.init(stickyTileContainer, stickyTileAnimationLayer);
}

void GridLayer::addStencilToAnimationLayerWithOversizedTileBorderShift(engine::ClippingNode* animationsLayer,
                                                                      float shift) const {
    GAME_ASSERT(animationsLayer != nullptr, "animationsLayer should not be nullptr");
    engine::DrawNode* stencil = engine::DrawNode::create(kStencilLineWidth);
    // One rectangle per reel keeps uneven reel heights intact. Only x is widened: with a shift of
    // 50, a reel spanning x 100 to 200 masks 50 to 250, while its top and bottom stay put. Widened
    // neighbours overlap harmlessly, as the mask is their union. The fill colour is not seen,
    // since a stencil only masks.
    for (const engine::Rect& reel : m_slotGridStructure->getGridReelRects()) {
        stencil->drawSolidRect(engine::Vec2(reel.getMinX() - shift, reel.getMinY()),
                               engine::Vec2(reel.getMaxX() + shift, reel.getMaxY()),
                               engine::Color4F(0.0f, 1.0f, 0.0f, 1.0f));
    }
    animationsLayer->setStencil(stencil);
}

// --- Forwarding and lookups ---------------------------------------------------------------------

void GridLayer::addStickyTileViews(bool fromSlotTile) { m_stickyTileViewManager.addStickyTileViews(fromSlotTile); }

void GridLayer::clearStickyTileContainer() { m_stickyTileViewManager.clearStickyTileContainer(); }

void GridLayer::updateCurrentXpPerRuby(int64_t xpPerRuby) { m_spinItemFactory->setCurrentXpPerRuby(xpPerRuby); }

// The reel index is not checked: it must lie between 0 and the number of reels minus one, and a
// negative value would turn into a huge index.
SpinItem* GridLayer::getSpinItem(int reel, int row) const {
    return m_spinLines[static_cast<size_t>(reel)]->getSpinItemByRow(row);
}

// Unlike getSpinItem, this asks the provider, which also holds the sticky tile pairs.
SpinItem* GridLayer::getSpinItemAtPosition(const TilePosition& position) const {
    return m_tilePositionProvider.getSpinItemAtPosition(position);
}

bool GridLayer::isPositionCoveredByStuckSpinItem(const TilePosition& position) const {
    return m_stickyTileViewManager.isPositionCoveredByStuckSpinItem(position);
}

bool GridLayer::isLocationInGridBoundingBox(const engine::Vec2& worldLocation) const {
    const engine::Vec2 local = m_slotGridLayout->toNodeSpace(worldLocation);
    const std::vector<engine::Rect>& reels = m_slotGridStructure->getGridReelRects();
    // Tests each reel separately, so a point in a gap between reels, or above a shorter one,
    // counts as outside.
    return std::any_of(reels.begin(), reels.end(), [&](const engine::Rect& reel) { return reel.containsPoint(local); });
}

engine::Vec2 GridLayer::getWorldPositionFromSlotGridLayer(const TilePosition& position) const {
    return m_slotGridLayout->toWorldSpace(getInvertedGridPosition(position.reel, position.row));
}

// Indexed by reel first, then row, without bounds checks. The matrix belongs to the slot grid
// structure, which the shared pointer held here keeps alive.
engine::Vec2 GridLayer::getInvertedGridPosition(int reel, int row) const {
    return (*m_tilePositions)[static_cast<size_t>(reel)][static_cast<size_t>(row)];
}

engine::Vec2 GridLayer::getStackedTileCoordinatesInGrid(const TilePosition& position, int height) const {
    // Gives the position of the stack's last row. Row 1 with height 3 reads row 1 + 3 - 1 = 3, and
    // height 1 reads the tile's own row. The resulting row must still exist in that reel's column.
    return getInvertedGridPosition(position.reel, position.row + height - 1);
}

// --- Touches -------------------------------------------------------------------------------------

bool GridLayer::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    const bool inside = isLocationInGridBoundingBox(touch->getLocation());
    // The event goes out only while the grid rests, but the return value ignores the status. A tap
    // on spinning reels is therefore claimed without any event being posted.
    if (inside && m_gridStatus == GridStatus::Stopped) {
        getEventDispatcher()->dispatchCustomEvent(kGridTouchedEvent);
    }
    return inside;
}
