/*
 * Builds skeletal animation nodes from files and pairs of circular win borders, and attaches them
 * to a parent node given by the caller. Creation treats a missing file or animation name as a
 * broken rule, whereas isSkeletonAnimationFoundInFile answers the same question without asserting,
 * so callers can ask first. Both go through loadSkeleton, which keeps the file naming in one
 * place.
 */
#include "levelassets/SlotAnimationBank.h"

#include "engine/base/Assert.h"
#include "engine/skeleton/SkeletonNode.h"
#include "levelassets/TileBorderAnimationData.h"
#include "levelassets/winanimations/CircularWinBorderAnimationData.h"
#include "levelassets/winanimations/CircularWinBorderAnimationView.h"
#include "levelassets/winanimations/WinBorderAnimationDataParent.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

engine::SkeletonNode* loadSkeleton(const std::string& fileName) {
    return engine::SkeletonNode::createFromFiles(fileName + ".json", fileName + ".atlas", 1.0f);
}

}  // namespace

// The parent is used without a check and must not be null. The animation name is looked up only
// after the node has been added, and playback starts last, once the name is known to exist.
engine::SkeletonNode* SlotAnimationBank::createSkeletonAnimation(const std::string& fileName,
                                                                 const engine::Vec2& position, engine::Node* parent,
                                                                 int zOrder, const std::string& animationName,
                                                                 bool loop) {
    engine::SkeletonNode* animation = loadSkeleton(fileName);
    if (animation == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog("Animation file " + fileName + " was not found to be created");
    }
    GAME_ASSERT(animation != nullptr, "Animation file missing in the bundle");
    animation->setTimeScale(1.0f);
    animation->update(0);
    animation->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    animation->setPosition(position);
    parent->addChild(animation, zOrder);
    const bool found = animation->hasAnimation(animationName);
    if (!found) {
        AnalyticsHandler::postCrashlyticsCustomLog("Animation with name " + animationName +
                                                   " was not found in the animation file " + fileName);
    }
    GAME_ASSERT(found, "Animation missing in spine project");
    animation->setAnimation(0, animationName, loop);
    return animation;
}

// Loads the whole skeleton to look up one name, so each call costs a full load. A failed load
// gives false before hasAnimation is reached.
bool SlotAnimationBank::isSkeletonAnimationFoundInFile(const std::string& fileName, const std::string& animationName) {
    const engine::SkeletonNode* animation = loadSkeleton(fileName);
    return animation != nullptr && animation->hasAnimation(animationName);
}

CombinedIWinBorderAnimationView SlotAnimationBank::createWinBorderAnimationsForSpinItem(
    const WinBorderAnimationDataParent* data, const TileBorderAnimationData& request, engine::Node* parent,
    const engine::Size& cellSize, float duration) {
    CombinedIWinBorderAnimationView views;
    // The type tag is what makes the static_cast below valid: only a Circular entry may be read as
    // CircularWinBorderAnimationData.
    const bool circular = data->type == WinBorderAnimationType::Circular;
    GAME_ASSERT(circular, "Undefined win border animation type");
    if (!circular) {
        return views;
    }
    // The middle of the block of cells: the position is the centre of its top-left cell.
    const engine::Vec2 centre(request.position.x + cellSize.width * static_cast<float>(request.width - 1) * 0.5f,
                              request.position.y - static_cast<float>(request.height - 1) * cellSize.height * 0.5f);
    // For a symbol 3 cells wide and 2 high, with cells of 50 by 40 and a position of (100, 200),
    // the centre is (150, 180). A single cell keeps its own position.
    const auto* circularData = static_cast<const CircularWinBorderAnimationData*>(data);
    // The cell counts go in as height first, then width. Both views get the same arguments and
    // differ only in the half turn applied below.
    auto* normal = CircularWinBorderAnimationView::create(circularData, duration, cellSize, request.height,
                                                          request.width, false);
    auto* reverse = CircularWinBorderAnimationView::create(circularData, duration, cellSize, request.height,
                                                           request.width, false);
    for (CircularWinBorderAnimationView* view : {normal, reverse}) {
        // A view that could not be created is left out of the parent, and setViews then receives
        // null in its place.
        if (view != nullptr) {
            view->setPosition(centre);
            parent->addChild(view);
        }
    }
    if (reverse != nullptr) {
        reverse->setRotation(180);
    }
    views.setViews(normal, reverse);
    return views;
}
