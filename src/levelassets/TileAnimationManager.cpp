/*
 * Runs the win effects and win borders of symbols and remembers every node it started, so that one
 * later call can end them all. Effects run on the symbol's own nodes, while borders are extra
 * views made per request and thrown away at the stop. Each kind has a raw pointer list, used for
 * walking and for the getters, and a parallel list of owning references that keeps those nodes
 * alive. The two lists of a kind are filled and cleared together. Playing again without a stop
 * adds to them.
 */
#include "levelassets/TileAnimationManager.h"

#include "engine/base/Assert.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonNode.h"
#include "gamescene/FormatText.h"
#include "gamescene/SpinItem.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/IWinBorderAnimationView.h"
#include "levelassets/SlotAnimationBank.h"
#include "levelassets/TileBorderAnimationData.h"
#include "levelassets/winanimations/WinAnimationsManager.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

// The circular border is drawn once in the time of one win cycle step.
constexpr float kCircularBorderDuration = 1.0f;

}  // namespace

TileAnimationManager::TileAnimationManager(const GridAnimationManager& gridAnimationManager,
                                           const WinAnimationsManager& winAnimationsManager,
                                           engine::Layer* animationLayer, const engine::Size& cellSize)
    : m_gridAnimationManager(gridAnimationManager),
      m_winAnimationsManager(winAnimationsManager),
      m_animationLayer(animationLayer),
      m_cellSize(cellSize) {}

void TileAnimationManager::playSpinItemAnimations(const std::vector<SpinItem*>& spinItems) {
    for (SpinItem* spinItem : spinItems) {
        playAnimationForSpinItem(spinItem);
    }
}

// The targets are looked up once and used for both steps, so the nodes that are stored for
// stopping are exactly those that got the effect. A symbol with several skeletons gets the same
// effect on each.
void TileAnimationManager::playAnimationForSpinItem(SpinItem* spinItem) {
    const std::vector<engine::Node*> targets = getAnimationTargetsForSpinItem(spinItem);
    for (engine::Node* target : targets) {
        m_gridAnimationManager.playAnimationEffectById(target, spinItem->getTileView().programmaticAnimationId);
    }
    storeTileAnimationSpinItem(targets);
}

std::vector<engine::Node*> TileAnimationManager::getAnimationTargetsForSpinItem(SpinItem* spinItem) const {
    if (spinItem->getTileView().spineAnimation.empty()) {
        return {spinItem};
    }
    std::vector<engine::Node*> targets;
    for (engine::SkeletonNode* animation : m_gridAnimationManager.getSpineAnimationsForSpinItem(spinItem)) {
        targets.push_back(animation);
    }
    return targets;
}

// Both lists must grow by the same nodes: an entry in the raw list alone could dangle by the time
// stopTileAnimations walks it. Nothing filters duplicates, so a node stored twice is also stopped
// twice.
void TileAnimationManager::storeTileAnimationSpinItem(const std::vector<engine::Node*>& nodes) {
    m_tileAnimationTargets.insert(m_tileAnimationTargets.end(), nodes.begin(), nodes.end());
    m_heldTargets.insert(m_heldTargets.end(), nodes.begin(), nodes.end());
}

void TileAnimationManager::playSpineWinBorderAnimationForSpinItem(const TileBorderAnimationData& request) {
    // Rows come first, then reels: a symbol three rows high on one reel asks for "border_3_1".
    const std::string animationName = formatText("border_%d_%d", request.height, request.width);
    m_borderViews.push_back(m_gridAnimationManager.createSkeletonAnimation(
        request.getSlotTileView().spineWinBorderAnimationFileName, request.position, m_animationLayer, -1,
        animationName, true));
    m_heldBorderViews.emplace_back(m_borderViews.back());
}

void TileAnimationManager::playOldBorderAnimationForSpinItem(const TileBorderAnimationData& request) {
    // createBorderAnimation looks up its data by a fixed id and never reads the border name, so a
    // request with another name would still get the circular border.
    GAME_ASSERT(request.getSlotTileView().spineWinBorderAnimationFileName == kCircularBorderName,
                "spineWinBorderAnimationFileName == \"MagicalLightning\"");
    playBorderAnimation(createBorderAnimation(request));
}

CombinedIWinBorderAnimationView TileAnimationManager::createBorderAnimation(const TileBorderAnimationData& request) {
    const WinBorderAnimationDataParent* data =
        m_winAnimationsManager.getWinBorderAnimationDataById(WinBorderAnimationId::MagicalLightning);
    return SlotAnimationBank::createWinBorderAnimationsForSpinItem(data, request, m_animationLayer, m_cellSize,
                                                                   kCircularBorderDuration);
}

void TileAnimationManager::playBorderAnimation(const CombinedIWinBorderAnimationView& views) {
    // The border is drawn by a pair of views, so it is all or nothing: with either one absent,
    // nothing starts and nothing is stored.
    if (!views.hasBothViews()) {
        return;
    }
    views.getNormalView()->playAnimation();
    views.getReverseView()->playAnimation();
    m_borderViews.push_back(views.getNormalView());
    m_borderViews.push_back(views.getReverseView());
    // After the two pushes the normal view is second to last and the reverse view last. With three
    // borders already stored the size is 5, so the references go to indexes 3 and 4.
    m_heldBorderViews.emplace_back(m_borderViews[m_borderViews.size() - 2]);
    m_heldBorderViews.emplace_back(m_borderViews.back());
}

// The two halves share no lists, so either can also be called alone, for instance to drop the
// borders while the effects go on.
void TileAnimationManager::stopAnimations() {
    stopTileAnimations();
    stopTileBorderAnimations();
}

void TileAnimationManager::stopTileAnimations() {
    for (engine::Node* node : m_tileAnimationTargets) {
        validateAnimationNode(node, "stopTileAnimations");
        node->stopAllActions();
    }
    // The raw pointers go first, because clearing the references may destroy nodes that nothing
    // else holds.
    m_tileAnimationTargets.clear();
    m_heldTargets.clear();
}

void TileAnimationManager::stopTileBorderAnimations() {
    for (engine::Node* node : m_borderViews) {
        validateAnimationNode(node, "stopTileBorderAnimations");
        node->stopAllActions();
        // Unlike the tile targets, which stay in the scene, a border leaves its parent here. That
        // gives up the parent's reference, so the held one is what keeps the node valid until the
        // lists are cleared.
        node->removeFromParent();
    }
    m_borderViews.clear();
    m_heldBorderViews.clear();
}

// Must run before the node is used. Each problem is logged ahead of its assert, so the log already
// names the stopping operation, and the null check comes before the reference count is read from
// the node.
void TileAnimationManager::validateAnimationNode(const engine::Node* node, const std::string& operationName) const {
    if (node == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog(
            formatText("TileAnimationManager::%s Animation node is null", operationName.c_str()));
    }
    GAME_ASSERT(node != nullptr, "Animation node should not be nullptr.");
    const bool validCount = GridAnimationManager::isValidReferenceCount(node);
    if (!validCount) {
        AnalyticsHandler::postCrashlyticsCustomLog(
            formatText("TileAnimationManager::%s Invalid reference count", operationName.c_str()));
    }
    GAME_ASSERT(validCount, "Ref count is not correct.");
}
