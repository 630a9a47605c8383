/*
 * Loads a grid scene for each game mode, builds the reels, grid layer and win line layer for the
 * current mode, and answers questions about the loaded scenes. The full constructor preloads the
 * scenes and builds the first grid if they all load; each later build first removes the nodes that
 * the last build added to the same scene. m_currentGameMode selects the scene, so a new mode must
 * be stored before the grid is rebuilt. Scenes, added nodes and the grid layer are held by manual
 * retain and release, and unloadGameModesGrids gives those references back.
 */
#include "gamescene/GridProvider.h"

#include <algorithm>
#include <regex>

#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/scene/Node.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"
#include "gamescene/GridLayer.h"
#include "gamescene/SlotGridStructure.h"
#include "gamescene/SpinItemFactory.h"
#include "gamescene/SpinLineFactory.h"
#include "gamescene/WinlineLayer.h"
#include "hud/meters/MeterConfigData.h"
#include "hud/meters/MeterUI.h"
#include "hud/meters/MeterUIManager.h"
#include "level/bundles/BundleManager.h"
#include "level/properties/EmptySpaceAboveAndBelowProperty.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/LevelCommonAnimationManager.h"
#include "levelassets/LevelReelAnimationManager.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/Spinner.h"

namespace {

// A mode that was never registered counts as false. Searching with find also avoids adding an
// entry for it.
bool flagOf(const std::map<std::string, bool>& flags, const std::string& gameModeName) {
    auto found = flags.find(gameModeName);
    return found != flags.end() && found->second;
}

// The pattern must cover the entire name, so text before or after a matching part rules the name
// out.
bool matchesWhole(const std::string& name, const std::regex& pattern) { return std::regex_match(name, pattern); }

}  // namespace

// --- Life cycle -----------------------------------------------------------------------------

GridProvider::GridProvider(const BundleManager& bundleManager, const GameModeManager& gameModeManager,
                           const PlayerProgressManager& playerProgressManager,
                           const LevelAssetsManager& levelAssetsManager, const GameSettingsManager& gameSettingsManager,
                           GridAnimationManager& gridAnimationManager, Spinner& spinner, SoundEngine& soundEngine,
                           const SpinSettingsManager& spinSettingsManager,
                           LevelReelAnimationManager& levelReelAnimationManager,
                           LevelCommonAnimationManager& levelCommonAnimationManager, MeterUIManager& meterUIManager,
                           WinAnimationsManager& winAnimationsManager)
    : m_bundleManager(&bundleManager),
      m_gameModeManager(&gameModeManager),
      m_playerProgressManager(&playerProgressManager),
      m_levelAssetsManager(&levelAssetsManager),
      m_gameSettingsManager(&gameSettingsManager),
      m_gridAnimationManager(&gridAnimationManager),
      m_spinner(&spinner),
      m_soundEngine(&soundEngine),
      m_spinSettingsManager(&spinSettingsManager),
      m_levelReelAnimationManager(&levelReelAnimationManager),
      m_levelCommonAnimationManager(&levelCommonAnimationManager),
      m_meterUIManager(&meterUIManager),
      m_winAnimationsManager(&winAnimationsManager),
      m_currentGameMode(gameModeManager.getActiveTransitionGameMode()) {
    // Preloading comes first because the two logs list what is in the sprite cache after it, and
    // createGrid takes its scene from the map filled here.
    preloadGameModesGrids();
    postCrashlyticsLogOfLoadedLevelPlistFileNames();
    postCrashlyticsLogOfAvailableSpinItemsInSpriteCache();
    // A name in m_unloadableScene means that a scene failed to load. No grid is built then, so the
    // owner has to check for this before using the grid.
    if (m_unloadableScene.empty()) {
        createGrid();
    }
}

// Makes a provider for queries only. m_bundleManager is not set, so requireBuilders refuses to
// build. Until addGameModeGrid registers a scene, name lookups find nothing and storeGameMode
// keeps the initial mode.
GridProvider::GridProvider(const GameModeManager& gameModeManager)
    : m_gameModeManager(&gameModeManager), m_currentGameMode(gameModeManager.getActiveTransitionGameMode()) {}

void GridProvider::preloadGameModesGrids() {
    requireBuilders();
    const engine::Size visibleSize = engine::Director::getInstance()->getVisibleSize();
    for (const auto& [gameModeName, fileName] : levelAssetsData().gridLayerCsbData.getGameModeNameToGridLayerCsb()) {
        engine::Node* gridLayerCsb = m_bundleManager->getGridLayer(fileName);
        if (gridLayerCsb == nullptr) {
            // A damaged file: the scenes loaded so far stay kept until the owner unloads them.
            m_unloadableScene = fileName;
            AnalyticsHandler::postCrashlyticsCustomLog("Grid layer scene " + fileName + " cannot be built");
            return;
        }
        // The scene gets the visible size before the layout is applied, so that its children are
        // arranged for this screen and not for the size stored in the file.
        gridLayerCsb->setContentSize(visibleSize);
        engine::ui::applyLayout(gridLayerCsb);
        engine::Node* background = gridLayerCsb->getChildByName(kBackgroundName);
        // Only a background that is too narrow is scaled. At a visible width of 1200, a background
        // 1000 wide gets the factor 1.2, while one 1300 wide stays as it is.
        if (background != nullptr && background->getContentSize().width < visibleSize.width) {
            background->setScale(visibleSize.width / background->getContentSize().width);
        }
        addGameModeGrid(gameModeName, gridLayerCsb);
    }
}

void GridProvider::addGameModeGrid(const std::string& gameModeName, engine::Node* gridLayerCsb) {
    GAME_ASSERT(gridLayerCsb != nullptr, "gridLayerCsb != nullptr");
    // The new scene is retained before the old entry is released. If the same node is registered
    // again under its name, the other order could destroy it in between.
    gridLayerCsb->retain();
    // For a new name this creates a null entry, so nothing is released below. Each name holds its
    // own reference, so a node registered under two names is retained twice and later released
    // twice.
    engine::Node*& entry = m_gridLayerCsbMap[gameModeName];
    if (entry != nullptr) {
        entry->release();
    }
    entry = gridLayerCsb;
    engine::Node* levelAnimationNode = gridLayerCsb->getChildByName(LevelReelAnimationManager::LevelAnimationLayerName);
    // The transition flags are worked out once here, so later queries need only the name. A scene
    // without the animation node gets false for both.
    m_transitionInAnimationMap[gameModeName] =
        levelAnimationNode != nullptr && LevelCommonAnimationManager::isTransitionInAnimationDefined(levelAnimationNode);
    m_transitionOutAnimationMap[gameModeName] =
        levelAnimationNode != nullptr &&
        LevelCommonAnimationManager::isTransitionOutAnimationDefined(levelAnimationNode);
}

// Gives back every reference the provider holds and clears the pointers into the scenes, so none
// is left pointing at a released node. A second call finds null pointers and empty maps and
// releases nothing more.
void GridProvider::unloadGameModesGrids() {
    setGridLayer(nullptr);
    // These three pointers hold no reference of their own. The scene is kept by its map entry and
    // the win line layer by the list of added nodes, so they only need clearing.
    m_gridLayerCsb = nullptr;
    m_winlineLayer = nullptr;
    m_background = nullptr;
    for (auto& [scene, nodes] : m_nodesAddedByGrid) {
        for (engine::Node* node : nodes) {
            node->release();
        }
    }
    m_nodesAddedByGrid.clear();
    for (auto& [name, scene] : m_gridLayerCsbMap) {
        scene->release();
    }
    m_gridLayerCsbMap.clear();
    m_transitionInAnimationMap.clear();
    m_transitionOutAnimationMap.clear();
}

void GridProvider::postCrashlyticsLogOfLoadedLevelPlistFileNames() const {
    // The number is optional, so both "level.plist" and "level12.plist" match. Being static, the
    // pattern is compiled only on the first call.
    static const std::regex levelPlist("level([0-9]+)?.plist", std::regex::ECMAScript);
    AnalyticsHandler::postCrashlyticsCustomLog(
        "Loaded level plist file names: " +
        engine::SpriteFrameCache::getInstance()->listLoadedSheets(
            [](const std::string& name) { return matchesWhole(name, levelPlist); }));
}

void GridProvider::postCrashlyticsLogOfAvailableSpinItemsInSpriteCache() const {
    // Matches names such as "12_item.png" and "12_item_3.png". The suffix takes a single digit, so
    // "12_item_10.png" is not listed.
    static const std::regex spinItemFrame("([0-9]+)_item(_[0-9])?.png", std::regex::ECMAScript);
    AnalyticsHandler::postCrashlyticsCustomLog(
        "Spin items in sprite cache after preload: " +
        engine::SpriteFrameCache::getInstance()->listFrameNames(
            [](const std::string& name) { return matchesWhole(name, spinItemFrame); }));
}

// --- Building -------------------------------------------------------------------------------

void GridProvider::createGrid() {
    requireBuilders();
    // The scene must be chosen before the cleanup, because the nodes of earlier builds are stored
    // per scene.
    selectGridLayerCsb();
    removeNodesOfPreviousGrid(m_gridLayerCsb);

    auto* slotGridLayout = UIChildCaster::getChildByName<engine::ui::Layout>(m_gridLayerCsb, kSlotGridName);
    if (slotGridLayout == nullptr) {
        // The log names the scene file of the current mode so that the broken asset can be found,
        // or "?" if the mode has no file entry.
        const auto& files = levelAssetsData().gridLayerCsbData.getGameModeNameToGridLayerCsb();
        auto file = files.find(m_currentGameMode->getName());
        const std::string message = "Grid layer scene " + (file != files.end() ? file->second : std::string("?")) +
                                    " has no \"slotgrid\" layout";
        AnalyticsHandler::postCrashlyticsCustomLog(message);
        GAME_ASSERT(false, message);
    }
    // Remembers the layout's own children. This must come after the old grid's nodes are removed
    // and before anything new is added, because the comparison at the end treats every other child
    // as part of this grid.
    const std::vector<engine::Node*> before(slotGridLayout->getChildren().begin(), slotGridLayout->getChildren().end());

    std::shared_ptr<SlotGridStructure> slotGridStructure = createSlotGridStructure(slotGridLayout);
    m_background = m_gridLayerCsb->getChildByName(kBackgroundName);
    // The structure works out its scale from the layout, and the animations must use the same
    // scale to fit the tiles.
    m_gridAnimationManager->setAnimationScale(slotGridStructure->getScale());

    const LevelAssetsData& assets = levelAssetsData();
    const bool emptySpace = isEmptySpaceAboveAndBelowDefinedInGameMode();
    SpinLineFactory spinLineFactory(slotGridStructure, *m_spinner, *m_soundEngine, assets, *m_spinSettingsManager,
                                    emptySpace);
    // The item factory is shared: the spin lines are generated with it, and the grid layer
    // receives the same one below.
    auto spinItemFactory = std::make_shared<SpinItemFactory>(assets, slotGridStructure, m_spinner->getTileGenerator());
    const std::vector<SpinLine*> spinLines = spinLineFactory.generateSpinlines(spinItemFactory);

    // The node may be null, since a scene can lack the animation layer; both managers then receive
    // null.
    engine::Node* levelAnimationNode =
        m_gridLayerCsb->getChildByName(LevelReelAnimationManager::LevelAnimationLayerName);
    m_levelReelAnimationManager->init(levelAnimationNode, static_cast<int>(spinLines.size()));
    m_levelCommonAnimationManager->init(levelAnimationNode);

    GridLayer* gridLayer = GridLayer::create(slotGridStructure, spinLines, *m_gridAnimationManager,
                                             *m_winAnimationsManager, *m_spinner, *m_soundEngine, assets,
                                             spinItemFactory, *m_levelReelAnimationManager, *m_spinSettingsManager);
    GAME_ASSERT(gridLayer != nullptr, "The grid layer could not be built");
    // Takes a reference to the new layer and drops the one to the layer of the previous build.
    setGridLayer(gridLayer);
    m_winlineLayer = WinlineLayer::create(*m_gameModeManager, slotGridStructure);
    GAME_ASSERT(m_winlineLayer != nullptr, "The win line layer could not be built");
    slotGridLayout->addChild(m_winlineLayer);

    // Records what this build added. If the layout held A before and now holds A, B and C, then B
    // and C are retained and listed. The list belongs to this scene, so grids built in other
    // scenes keep their nodes until those scenes are rebuilt or unloaded.
    std::vector<engine::Node*>& added = m_nodesAddedByGrid[m_gridLayerCsb];
    for (engine::Node* child : slotGridLayout->getChildren()) {
        if (std::find(before.begin(), before.end(), child) == before.end()) {
            child->retain();
            added.push_back(child);
        }
    }
}

// Points m_gridLayerCsb at the scene of the current mode. A null mode is handled like a mode
// without a scene, and both end in the assertion.
void GridProvider::selectGridLayerCsb() {
    auto gridLayerCsbIt =
        m_currentGameMode != nullptr ? m_gridLayerCsbMap.find(m_currentGameMode->getName()) : m_gridLayerCsbMap.cend();
    engine::Node* gridLayerCsb = gridLayerCsbIt != m_gridLayerCsbMap.cend() ? gridLayerCsbIt->second : nullptr;
    GAME_ASSERT(gridLayerCsbIt != m_gridLayerCsbMap.cend() && gridLayerCsb != nullptr,
                "gridLayerCsbIt != m_gridLayerCsbMap.cend() && gridLayerCsb != nullptr");
    m_gridLayerCsb = gridLayerCsb;
}

std::shared_ptr<SlotGridStructure> GridProvider::createSlotGridStructure(engine::ui::Layout* slotGridLayout) const {
    // The row counts are passed by address, so the object behind the game mode manager's reference
    // must stay alive for as long as the structure uses that pointer.
    return std::make_shared<SlotGridStructure>(slotGridLayout, &m_gameModeManager->getCurrentRowCountPerReel(),
                                               m_gameModeManager->getCurrentTiles(),
                                               isEmptySpaceAboveAndBelowDefinedInGameMode(),
                                               m_gameSettingsManager->getGameplaySettingsData());
}

bool GridProvider::isEmptySpaceAboveAndBelowDefinedInGameMode() const {
    if (m_currentGameMode == nullptr) {
        return false;
    }
    const GameModePropertyContainer& properties = m_currentGameMode->getProperties();
    // The presence test must come first: getProperty is reached only when the mode has the
    // property, and a mode without it counts as false.
    return properties.hasProperty(GameModeProperty::Type::EmptySpaceAboveAndBelow) &&
           properties.getProperty<EmptySpaceAboveAndBelowProperty>(GameModeProperty::Type::EmptySpaceAboveAndBelow)
               ->getValue();
}

// Clears out what the last build added to this scene. On the first build of a scene there is no
// list and nothing happens.
void GridProvider::removeNodesOfPreviousGrid(engine::Node* gridLayerCsb) {
    auto found = m_nodesAddedByGrid.find(gridLayerCsb);
    if (found == m_nodesAddedByGrid.end()) {
        return;
    }
    for (engine::Node* node : found->second) {
        // The provider's own reference keeps the node alive while it leaves its parent, so the
        // release has to come second.
        node->removeFromParent(true);
        node->release();
    }
    // Dropping the list prevents unloadGameModesGrids from releasing the same nodes again.
    m_nodesAddedByGrid.erase(found);
}

// --- Game mode ------------------------------------------------------------------------------

void GridProvider::storeGameMode(const std::shared_ptr<GameMode>& gameMode) {
    // A null mode, or one without a loaded scene, is ignored and the previous mode stays. This
    // keeps selectGridLayerCsb from being sent to a scene that does not exist.
    if (gameMode != nullptr && isGridLayerCsbForGameModeSpecified(gameMode->getName())) {
        m_currentGameMode = gameMode;
    }
}

void GridProvider::storeCurrentGameMode() { storeGameMode(m_gameModeManager->getActiveTransitionGameMode()); }

// --- Grid changes ---------------------------------------------------------------------------

void GridProvider::updateGridWithStopGridActions() {
    // The actions must be stopped first, because createGrid replaces both layer pointers and the
    // old layers could no longer be reached through them. The new grid is left hidden until
    // showGrid is called.
    stopGridActions();
    createGrid();
    hideGrid();
}

// Rebuilds and shows the grid at once. Actions and sounds of the old layer are not stopped here,
// so a caller that needs this has to use the other update method.
void GridProvider::updateGridWithoutStopGridActions() {
    createGrid();
    showGrid();
}

void GridProvider::stopGridActions() {
    stopGridLayerActionsAndHideWinlines();
    // Sticky tiles are cleared only on this path; popAndDrop stops the same actions but leaves
    // them in place.
    if (m_gridLayer != nullptr) {
        m_gridLayer->clearStickyTileContainer();
    }
}

void GridProvider::popAndDrop() { stopGridLayerActionsAndHideWinlines(); }

void GridProvider::stopGridLayerActionsAndHideWinlines() {
    // Either layer can be null, before the first build or after unloading, and is then skipped.
    if (m_gridLayer != nullptr) {
        m_gridLayer->stopAllActions();
        m_gridLayer->clearAnimationsAndStopSounds();
    }
    if (m_winlineLayer != nullptr) {
        m_winlineLayer->hideAllWinlines();
    }
}

void GridProvider::showGrid() {
    // Needs a built grid, since both pointers are null after unloadGameModesGrids. The layer and
    // the scene are switched together, here and in hideGrid.
    m_gridLayer->setVisible(true);
    m_gridLayerCsb->setVisible(true);
}

void GridProvider::hideGrid() {
    m_gridLayer->setVisible(false);
    m_gridLayerCsb->setVisible(false);
}

// Requires a selected scene and a current mode, so it belongs after createGrid. The old meters are
// reset before the new ones are set up, and a mode without its own entry gets a default
// configuration.
void GridProvider::initMeters() {
    requireBuilders();
    engine::Node* meterNode = m_gridLayerCsb->getChildByName(MeterUI::m_meterUILayerName);
    m_meterUIManager->reset();
    const std::map<std::string, MeterConfigData> configs = levelAssetsData().gameModeNameToMeterConfigData;
    auto found = configs.find(m_currentGameMode->getName());
    m_meterUIManager->init(meterNode, found != configs.end() ? found->second : MeterConfigData());
    m_meterUIManager->addTouchAreaListener();
}

// --- Queries --------------------------------------------------------------------------------

bool GridProvider::isGridLayerCsbForGameModeSpecified(const std::string& gameModeName) const {
    return m_gridLayerCsbMap.count(gameModeName) != 0;
}

// Compares scene nodes, not names, so two modes registered with the same node count as equal. An
// unknown name gives false, but the current mode itself must have a scene.
bool GridProvider::isGameModeCsbEqualToCurrent(const std::string& gameModeName) const {
    auto currentGameModeCsbIt =
        m_currentGameMode != nullptr ? m_gridLayerCsbMap.find(m_currentGameMode->getName()) : m_gridLayerCsbMap.cend();
    GAME_ASSERT(currentGameModeCsbIt != m_gridLayerCsbMap.cend(), "currentGameModeCsbIt != m_gridLayerCsbMap.cend()");
    auto found = m_gridLayerCsbMap.find(gameModeName);
    return found != m_gridLayerCsbMap.end() && found->second == currentGameModeCsbIt->second;
}

bool GridProvider::isTransitionInAnimationDefined(const std::string& gameModeName) const {
    return flagOf(m_transitionInAnimationMap, gameModeName);
}

bool GridProvider::isTransitionOutAnimationDefined(const std::string& gameModeName) const {
    return flagOf(m_transitionOutAnimationMap, gameModeName);
}

// The name must belong to a registered scene. The result is null when that scene has no animation
// layer, so callers have to test it.
engine::Node* GridProvider::getLevelAnimationNodeForGameMode(const std::string& gameModeName) const {
    auto gridLayerIt = m_gridLayerCsbMap.find(gameModeName);
    GAME_ASSERT(gridLayerIt != m_gridLayerCsbMap.end(), "gridLayerIt != m_gridLayerCsbMap.end()");
    return gridLayerIt->second->getChildByName(LevelReelAnimationManager::LevelAnimationLayerName);
}

// --- Helpers --------------------------------------------------------------------------------

const LevelAssetsData& GridProvider::levelAssetsData() const {
    // The level index is read on every call, so the assets follow the player's current level and
    // are not fixed when the provider is made.
    return m_levelAssetsManager->getLevelAssetsData(m_playerProgressManager->currentLevelIndex);
}

// Retaining the new layer before releasing the old one keeps it alive if both are the same.
// Passing null just drops the current layer.
void GridProvider::setGridLayer(GridLayer* gridLayer) {
    if (gridLayer != nullptr) {
        gridLayer->retain();
    }
    if (m_gridLayer != nullptr) {
        m_gridLayer->release();
    }
    m_gridLayer = gridLayer;
}

void GridProvider::requireBuilders() const {
    // One pointer is enough to test, because the full constructor sets all the collaborators
    // together and the short one sets only the game mode manager.
    GAME_ASSERT(m_bundleManager != nullptr, "This grid provider only answers queries; it builds no grid");
}
