/*
 * Presents the spin's transformed tiles by one of three routes: a level-wide skeleton, projectiles
 * into the grid, or the position animations alone. The constructor copies the transformed tiles
 * into a map by position and builds the projectile manager if one applies, so that start only
 * picks the route. Each route leads to the grid layer's position animation, whose end callback
 * takes that position out of the map, and the command completes when the map is empty. The map is
 * thus both the work list and the count of what is still running.
 */
#include "commands/features/TransformCommand.h"

#include "commands/features/IGridLayerOperations.h"
#include "commands/features/TileCopy.h"
#include "commonui/SoundsHandler.h"
#include "engine/base/Assert.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonNode.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "levelassets/AnimationData.h"
#include "levelassets/SlotAnimationBank.h"
#include "levelassets/TransformIntoGridAnimationData.h"
#include "levelassets/TransformIntoGridAnimationDataProvider.h"
#include "levelassets/TransformIntoGridAnimationManager.h"
#include "levelassets/TransformerTileIntoGridAnimationDataProvider.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/tiles/ReplacedByTransformerTile.h"
#include "spin/transform/Transformer.h"

namespace {

bool isConfigured(const AnimationData& data) { return data.isConfigured(); }

// A null pointer counts as not configured, so a level without such an animation can pass none.
bool isConfigured(const std::shared_ptr<TransformIntoGridAnimationData>& data) {
    return data != nullptr && isConfigured(data->m_animationData);
}

}  // namespace

TransformCommand::TransformCommand(const GridProvider& gridProvider, const SpinnerStateContainer& spinnerStateContainer,
                                   engine::Node* transformLayer, SoundEngine& soundEngine,
                                   const AnimationData& levelWideAnimation, const AnimationData& positionAnimation,
                                   std::shared_ptr<TransformIntoGridAnimationData> transformIntoGridAnimationData,
                                   std::shared_ptr<TransformIntoGridAnimationData> transformerTileIntoGridAnimationData,
                                   float animationScale, IGridLayerOperations& gridLayer)
    : m_gridProvider(gridProvider),
      m_spinnerStateContainer(spinnerStateContainer),
      m_transformLayer(transformLayer),
      m_soundEngine(soundEngine),
      m_levelWideAnimation(levelWideAnimation),
      m_positionAnimation(positionAnimation),
      m_transformIntoGridAnimationData(std::move(transformIntoGridAnimationData)),
      m_transformerTileIntoGridAnimationData(std::move(transformerTileIntoGridAnimationData)),
      m_animationScale(animationScale),
      m_gridLayer(gridLayer) {
    // Has to run first: the choice of provider below reads the two containers filled here.
    detectTransformTileAndPositionPairContainer();
    const GridLayer* gridLayerView = m_gridProvider.getGridLayer();
    // A level-wide animation takes the projectiles' turn: made anyway, they would wait hidden
    // on the layer for good.
    if (gridLayerView == nullptr || isConfigured(m_levelWideAnimation)) {
        return;
    }
    const TilePositionProvider& tilePositionProvider = gridLayerView->getTilePositionProvider();
    // Without a provider the manager stays null, and playTransformAnimations() falls back to the
    // plain position animations.
    if (auto provider = getTransformAnimationDataProvider(tilePositionProvider)) {
        m_transformIntoGridAnimationManager = std::make_unique<TransformIntoGridAnimationManager>(
            m_transformLayer, tilePositionProvider, std::move(provider));
    }
}

TransformCommand::~TransformCommand() {
    // The skeleton may outlive the command; it must not call into it afterwards.
    if (m_levelWideAnimationNode != nullptr) {
        // Only one of the two listeners was set, depending on the position animation; clearing
        // both spares a check of which.
        m_levelWideAnimationNode->setEventListener(nullptr);
        m_levelWideAnimationNode->setCompleteListener(nullptr);
    }
}

// --- Detection ---------------------------------------------------------------------------

void TransformCommand::detectTransformTileAndPositionPairContainer() {
    GAME_ASSERT(m_transformableTilePositionToSimulationTile.empty(),
                "Container should be empty before filling it with  iterating on simulation grid");
    GAME_ASSERT(m_transformerTileTransformeationDataContainer.empty(),
                "Container should be empty before filling it with  iterating on simulation grid");
    m_spinnerStateContainer.getSimulationGrid().iterateWith(
        [this](const SimulationTile& tile, const TilePosition& position) {
            detectTransformTileAndPositionPair(tile, position);
        });
}

// Sorts one grid tile into the containers. A tile replaced by a transform property goes into the
// map only; one replaced by a transformer tile goes into the map and also adds a pair of its own
// position and the transformer's. A tile with neither mark is skipped, and one with both is a
// broken outcome.
void TransformCommand::detectTransformTileAndPositionPair(const SimulationTile& simulationTile,
                                                          const TilePosition& position) {
    if (simulationTile.hasProperty(TileProperty::Type::ReplacedByTransformProperty)) {
        GAME_ASSERT(!simulationTile.hasProperty(TileProperty::Type::ReplacedByTransformerTile),
                    "!simulationTile.hasProperty(TileProperty::Type::ReplacedByTransformerTile)");
        // The copy keeps what has to be shown independent of the live grid, which the next spin
        // changes. emplace() would keep the first copy if a position came twice.
        m_transformableTilePositionToSimulationTile.emplace(position, copyWithPropertyClones(simulationTile));
    } else if (simulationTile.hasProperty(TileProperty::Type::ReplacedByTransformerTile)) {
        GAME_ASSERT(!simulationTile.hasProperty(TileProperty::Type::ReplacedByTransformProperty),
                    "!simulationTile.hasProperty(TileProperty::Type::ReplacedByTransformProperty)");
        // The hasProperty() test above is what allows the pointer to be used without a null check.
        const auto* property =
            simulationTile.findProperty<ReplacedByTransformerTile>(TileProperty::Type::ReplacedByTransformerTile);
        m_transformerTileTransformeationDataContainer.push_back({position, property->getTransformerPosition()});
        m_transformableTilePositionToSimulationTile.emplace(position, copyWithPropertyClones(simulationTile));
    }
}

// A single transformer tile in the spin rules this kind out, so this test and the next one are
// never both true.
bool TransformCommand::isTransformIntoGridAnimationOccurred() const {
    return !m_transformableTilePositionToSimulationTile.empty() && isConfigured(m_transformIntoGridAnimationData) &&
           m_transformerTileTransformeationDataContainer.empty();
}

bool TransformCommand::isTransformerTileIntoGridAnimationOccurred() const {
    const bool isTransformerTileTransformOccurred = !m_transformerTileTransformeationDataContainer.empty();
    // Both kinds of replacement must not mix in one spin. Two tiles replaced by a transformer and
    // one by a property would give three map entries against two pairs, and the assertion would
    // fire. As processComplete() shrinks the map but not the pairs, this test holds only until the
    // first position is done.
    GAME_ASSERT(!(isTransformerTileTransformOccurred && m_transformableTilePositionToSimulationTile.size() !=
                                                            m_transformerTileTransformeationDataContainer.size()),
                "!(isTransformerTileTransformOccurred && m_transformableTilePositionToSimulationTile.size() != "
                "m_transformerTileTransformeationDataContainer.size())");
    return isTransformerTileTransformOccurred && isConfigured(m_transformerTileIntoGridAnimationData);
}

// Picks the source of the projectiles' data, or null when no projectile animation applies. Which
// test comes first does not matter, since the first needs the container of transformer pairs to be
// empty and the second needs it filled.
std::shared_ptr<ITransformAnimationDataProvider> TransformCommand::getTransformAnimationDataProvider(
    const TilePositionProvider& tilePositionProvider) const {
    if (isTransformIntoGridAnimationOccurred()) {
        const engine::Node* scene = m_gridProvider.getGridLayerCsb();
        // The start node stays null when there is no scene node or it has no child of this name,
        // and is passed on as it is.
        const engine::Node* start =
            scene != nullptr ? scene->getChildByName(kTransformIntoGridStartPlaceholderName) : nullptr;
        return std::make_shared<TransformIntoGridAnimationDataProvider>(
            m_transformLayer, m_animationScale, tilePositionProvider, m_transformIntoGridAnimationData,
            getTransformableTilePositions(), start);
    }
    if (isTransformerTileIntoGridAnimationOccurred()) {
        return std::make_shared<TransformerTileIntoGridAnimationDataProvider>(
            m_transformLayer, m_animationScale, tilePositionProvider, m_transformerTileIntoGridAnimationData,
            m_transformerTileTransformeationDataContainer);
    }
    return nullptr;
}

std::vector<TilePosition> TransformCommand::getTransformableTilePositions() const {
    std::vector<TilePosition> positions;
    // The positions come out in the map's key order, not in the order of the grid walk.
    for (const auto& entry : m_transformableTilePositionToSimulationTile) {
        positions.push_back(entry.first);
    }
    return positions;
}

// --- Presentation ------------------------------------------------------------------------

void TransformCommand::virtualStart() {
    // This asks the live transformer, while everything after it works on the copies made at
    // construction, so both must belong to the same spin.
    if (m_spinnerStateContainer.getTransformer().getTransformedTilePositionContainer().empty()) {
        complete();
        return;
    }
    playTransformAnimations();
}

// The order of the checks is the order of precedence: level-wide animation, then projectiles, then
// position animations alone. The first has to agree with the constructor, which builds no
// projectile manager when a level-wide animation is configured.
void TransformCommand::playTransformAnimations() {
    if (isConfigured(m_levelWideAnimation)) {
        SoundsHandler::playSfx(m_levelWideAnimation.getSoundName(), false);
        playLevelWideTransformAnimation();
        return;
    }
    if (m_transformIntoGridAnimationManager != nullptr) {
        playTransformIntoGridAnimation();
        return;
    }
    GAME_ASSERT(!m_transformableTilePositionToSimulationTile.empty(),
                "!m_transformableTilePositionToSimulationTile.empty()");
    playTransformAnimationOnAllPositions();
}

void TransformCommand::playLevelWideTransformAnimation() {
    GAME_ASSERT(!m_transformableTilePositionToSimulationTile.empty(),
                "!m_transformableTilePositionToSimulationTile.empty()");
    // The transform layer must already have a parent here, as the parent converts the world
    // position.
    const engine::Vec2 position = m_transformLayer->getParent()->toNodeSpace(m_gridLayer.getSlotGridWorldPosition());
    engine::SkeletonNode* animation = SlotAnimationBank::createSkeletonAnimation(
        m_levelWideAnimation.getAnimationName(), position, m_transformLayer, -1, kLevelWideAnimationName, false);
    setAnimationListener(animation);
}

void TransformCommand::setAnimationListener(engine::SkeletonNode* animation) {
    m_levelWideAnimationNode = animation;
    // With a position animation configured, the tiles change during the level-wide animation, at
    // its replace event; without one, they change when it completes. No complete listener is set
    // in the first case, so the skeleton has to carry that event for the command to go on.
    if (isConfigured(m_positionAnimation)) {
        animation->setEventListener([this](engine::SkeletonTrack*, const engine::SkeletonEvent& event) {
            if (event.name == GridLayer::kTransformReplaceEvent) {
                startPositionAnimationsOnce();
            }
        });
    } else {
        animation->setCompleteListener([this](engine::SkeletonTrack*) { startPositionAnimationsOnce(); });
    }
}

void TransformCommand::startPositionAnimationsOnce() {
    // Later signals, also those after completion, do nothing.
    if (m_arePositionAnimationsStarted) {
        return;
    }
    // Set before the animations start, because their callbacks can run inside the call. A second
    // pass would restart positions still playing, and the second end of such a position would no
    // longer find its map entry.
    m_arePositionAnimationsStarted = true;
    playTransformAnimationOnAllPositions();
}

void TransformCommand::playTransformIntoGridAnimation() {
    GAME_ASSERT(!m_transformableTilePositionToSimulationTile.empty(),
                "!m_transformableTilePositionToSimulationTile.empty()");
    GAME_ASSERT(isTransformIntoGridAnimationOccurred() || isTransformerTileIntoGridAnimationOccurred(),
                "isTransformIntoGridAnimationOccurred() || isTransformerTileIntoGridAnimationOccurred()");
    // Set before the launch, so that even a landing reported during the launch call finds its
    // callback.
    m_transformIntoGridAnimationManager->setTransformIntoGridAnimationCallback(
        [this](const TilePosition& position) { playTransformPositionAnimation(position); });
    m_transformIntoGridAnimationManager->playProjectileAnimation();
}

// Runs for a position that a projectile has reached. The entry stays in the map until
// processComplete() gets the position back, so the command keeps waiting for tiles that are still
// changing.
void TransformCommand::playTransformPositionAnimation(const TilePosition& position) {
    auto it = m_transformableTilePositionToSimulationTile.find(position);
    GAME_ASSERT(it != m_transformableTilePositionToSimulationTile.cend(),
                "it != m_transformableTilePositionToSimulationTile.cend()");
    // A copy: a synchronous callback removes the entry during the call.
    const std::pair<TilePosition, SimulationTile> positionAndTile(it->first, copyWithPropertyClones(it->second));
    m_gridLayer.playTransformPositionAnimation(positionAndTile,
                                               [this](const TilePosition& done) { processComplete(done); });
}

void TransformCommand::playTransformAnimationOnAllPositions() {
    // Over a copy: synchronous callbacks shrink the map during the loop.
    const std::map<TilePosition, SimulationTile> positions = m_transformableTilePositionToSimulationTile;
    // The map cannot run empty before the last entry's animation has been requested, so complete()
    // does not come while positions are still waiting for their turn, even if each call reports
    // its end at once.
    for (const auto& entry : positions) {
        m_gridLayer.playTransformPositionAnimation(entry,
                                                   [this](const TilePosition& position) { processComplete(position); });
    }
}

void TransformCommand::processComplete(const TilePosition& position) {
    auto it = m_transformableTilePositionToSimulationTile.find(position);
    GAME_ASSERT(it != m_transformableTilePositionToSimulationTile.cend(),
                "it != m_transformableTilePositionToSimulationTile.cend()");
    // Erased before the check, so that the last position counts as done. With three positions the
    // map goes from three to two to one without completing, and the third callback empties it and
    // completes the command. The animations may end in any order, but each position may be
    // reported only once.
    m_transformableTilePositionToSimulationTile.erase(it);
    if (m_transformableTilePositionToSimulationTile.empty()) {
        complete();
    }
}
