/*
 * Shows skeletons over the landed tap tiles and turns a touch on one of them into a queued reward
 * sequence. A touch goes from onTouch to detectTappedTile, which records the tapped item, and then
 * to onTapTileTouched, which fills and starts the command queue. The commands get this manager and
 * advance the sequence through its public step methods, which work on m_tappedSpinItem until
 * completeTappedTileSequence clears it. start has to come first, because it fills the grid
 * operations and the HUD pointers that the other steps use. Ending an offer cancels the queue
 * before those pointers are dropped.
 */
#include "hud/taptile/TapTileManager.h"

#include <cmath>
#include <limits>

#include "commonui/CommonModuleUtils.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/ViewManager.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "gamescene/SpinItem.h"
#include "hud/HudLayer.h"
#include "hud/HudLayerBlocker.h"
#include "hud/taptile/CompleteTapTileSequenceCommand.h"
#include "hud/taptile/MakeTapTileCancellableCommand.h"
#include "hud/taptile/ShowTileRewardAnimationCommand.h"
#include "hud/taptile/ShowTileTappedAnimationCommand.h"
#include "hud/taptile/ShowVideoAdCommand.h"
#include "hud/taptile/TapATileHandler.h"
#include "hud/taptile/UpdateBlockerCommand.h"
#include "commonui/IconFlyAnimationEvent.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/SlotAnimationBank.h"
#include "levelassets/SoundEngine.h"
#include "services/analytics/AnalyticsCollector.h"
#include "spin/Spinner.h"

namespace {

constexpr const char* kLogTag = "TapTileManager";
constexpr int kAmountMargin = 20;

}  // namespace

// The four services are held by reference and must outlive the manager. The grid operations stay
// empty until start looks them up.
TapTileManager::TapTileManager(Spinner& spinner, GridAnimationManager& gridAnimationManager,
                               PlayerProgressManager& playerProgressManager, SoundEngine& soundEngine,
                               TapTileGridLookup gridLookup)
    : m_spinner(spinner),
      m_gridAnimationManager(gridAnimationManager),
      m_playerProgressManager(playerProgressManager),
      m_soundEngine(soundEngine),
      m_eventDispatcher(engine::Director::getInstance()->getEventDispatcher()),
      m_gridLookup(std::move(gridLookup)) {}

// The touch listener's callback holds this, so it must not stay registered once the manager is
// gone.
TapTileManager::~TapTileManager() {
    removeTouchEventListener();
    if (m_blockerTouchEventListener != nullptr) {
        m_eventDispatcher->removeEventListener(m_blockerTouchEventListener);
        m_blockerTouchEventListener = nullptr;
    }
}

// --- Called from outside ----------------------------------------------------------------------

void TapTileManager::start(GridProvider* gridProvider, HudLayer* hudLayer) {
    m_gridProvider = gridProvider;
    m_hudLayer = hudLayer;
    // Each start makes a new blocker, tied to the HUD layer of the current scene.
    m_hudLayerBlocker = std::make_shared<HudLayerBlocker>(hudLayer);
    GAME_ASSERT(m_gridProvider != nullptr, "m_gridProvider != nullptr");
    // The lookup comes before anything is shown: the listener and the skeletons both need the
    // animation layer it returns.
    m_grid = m_gridLookup(*m_gridProvider);
    const std::vector<TilePosition>& positions = m_spinner.getTapTilePositionsContainer();
    // With no tap tiles there is no listener and no sound, but the grid and HUD stay recorded
    // until stop.
    if (positions.empty()) {
        return;
    }
    addTouchEventListener();
    startAnimations(positions);
}

// The order matters. Cancelling may still run the steps that restore the screen, and enableUIParts
// uses the HUD layer, its blocker and the tapped item. Removing the animations needs m_grid and
// m_gridProvider. Only then are the scene's pointers dropped.
void TapTileManager::stop() {
    removeTouchEventListener();
    stopTapTileTapMeSound();
    cancelRemainingCommands();
    removeAllAnimations();
    m_gridProvider = nullptr;
    m_hudLayer = nullptr;
    m_hudLayerBlocker.reset();
    m_grid = TapTileGridAccess();
}

// Unlike stop, this keeps the provider, the grid operations and the HUD, so a later stop can still
// remove the animations.
void TapTileManager::reset() {
    removeTouchEventListener();
    stopTapTileTapMeSound();
    cancelRemainingCommands();
}

void TapTileManager::addTouchBlocker() {
    if (m_blockerLayer != nullptr) {
        return;
    }
    // Layer and listener are set and cleared together; one without the other means the pair got
    // out of step.
    GAME_ASSERT(m_blockerTouchEventListener == nullptr, "Blocker event listener is not removed.");
    m_blockerLayer = engine::Layer::create();
    ViewManager::getPopupLayer()->addChild(m_blockerLayer);
    m_blockerTouchEventListener = engine::TouchListener::create();
    m_blockerTouchEventListener->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further to listeners of
    // lower priority.
    m_blockerTouchEventListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(m_blockerTouchEventListener, m_blockerLayer);
}

void TapTileManager::removeTouchBlocker() {
    if (m_blockerLayer == nullptr) {
        return;
    }
    GAME_ASSERT(m_blockerTouchEventListener != nullptr, "Blocker event listener is not added");
    m_eventDispatcher->removeEventListener(m_blockerTouchEventListener);
    m_blockerLayer->removeFromParent(true);
    m_blockerLayer = nullptr;
    m_blockerTouchEventListener = nullptr;
}

// --- Offering ---------------------------------------------------------------------------------

void TapTileManager::addTouchEventListener() {
    // An earlier listener goes first, so a repeated start does not handle one touch twice.
    removeTouchEventListener();
    m_touchEventListener = engine::TouchListener::create();
    m_touchEventListener->setSwallowTouches(true);
    m_touchEventListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouch(touch, event);
    };
    // Priority follows the animation layer's place in the scene graph, so m_grid must already be
    // filled.
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(m_touchEventListener, m_grid.tapTileAnimationLayer);
}

void TapTileManager::removeTouchEventListener() {
    if (m_touchEventListener != nullptr) {
        m_eventDispatcher->removeEventListener(m_touchEventListener);
        m_touchEventListener = nullptr;
    }
}

void TapTileManager::startAnimations(const std::vector<TilePosition>& positions) {
    // Played once for the whole offer, not per tile.
    SoundsHandler::playSfx(m_soundEngine.getTapTileStartSfx(), false);
    for (const TilePosition& position : positions) {
        displayStartAnimation(position);
    }
}

// The item is hidden while its skeleton stands in for it. removeAnimations shows it again, as does
// enableUIParts for the tapped one.
void TapTileManager::displayStartAnimation(const TilePosition& position) {
    SpinItem* spinItem = m_grid.getSpinItemAtPosition(position);
    m_grid.addCustomAnimationTileInBackground(spinItem);
    spinItem->setVisible(false);
    engine::SkeletonNode* animation = createTapTileAnimation(spinItem, position, "start");
    // The listener removes itself, since otherwise each finished round of "loop" could start the
    // loop again. It does so last because clearing may destroy this closure along with its
    // captured pointer.
    animation->setCompleteListener([animation](engine::SkeletonTrack*) {
        animation->setAnimation(0, "loop", true);
        animation->setCompleteListener(nullptr);
    });
    // The mapping is how later steps find this skeleton: they ask the animation manager for it by
    // spin item.
    m_gridAnimationManager.mapSpinItemToSpineAnimations(spinItem, {animation});
}

engine::SkeletonNode* TapTileManager::createTapTileAnimation(SpinItem* spinItem, const TilePosition& position,
                                                             const std::string& animationName) const {
    GAME_ASSERT(spinItem->getTileView().spineAnimation.empty(), "Tile view spine animation for tap tile should be empty.");
    const engine::Vec2 point = m_grid.getTapTileAnimationPosition(position, spinItem->getTile());
    engine::SkeletonNode* animation = SlotAnimationBank::createSkeletonAnimation(
        tapTileAnimationName, point, m_grid.tapTileAnimationLayer, position.row, animationName, false);
    const float itemWidth = spinItem->getContentSize().width;
    // Fits the skeleton to the grid's cell: a cell 120 wide and an item 160 wide give a scale of
    // 0.75. An item without width keeps the scale it was created with, which also avoids dividing
    // by zero.
    if (itemWidth > 0.0f) {
        animation->setScale(m_grid.cellSize.width / itemWidth);
    }
    return animation;
}

// False leaves the touch unclaimed, so other listeners can have it. A touch on a tap tile is
// claimed even while commands are queued, but it starts a new sequence only when the queue is
// empty.
bool TapTileManager::onTouch(engine::Touch* touch, engine::Event* /*event*/) {
    const engine::Vec2 location = touch->getLocation();
    if (!m_grid.isLocationInGridBoundingBox(location) || !detectTappedTile(location)) {
        return false;
    }
    if (m_tapTileCommandQueue.isEmpty()) {
        onTapTileTouched();
    }
    return true;
}

bool TapTileManager::detectTappedTile(const engine::Vec2& location) {
    for (const TilePosition& position : m_spinner.getTapTilePositionsContainer()) {
        SpinItem* spinItem = m_grid.getSpinItemAtPosition(position);
        // The item's bounding box is in its parent's coordinates, so the touch is converted to
        // that space first.
        const engine::Vec2 local = spinItem->getParent()->toNodeSpace(location);
        if (spinItem->getBoundingBox().containsPoint(local)) {
            // The first matching position wins. A miss leaves the previous value in place.
            m_tappedSpinItem = spinItem;
            return true;
        }
    }
    return false;
}

// Clears the other tiles, locks the HUD and queues the whole sequence before starting it. The
// queue order is the order on screen: blocker on, opening animation, optional video, reward,
// blocker off, cancelling allowed, completion.
void TapTileManager::onTapTileTouched() {
    stopTapTileTapMeSound();
    GAME_ASSERT(m_tappedSpinItem != nullptr, "TappedSpinItem is invalid");
    removeAnimationsExcept(m_tappedSpinItem);
    disableUIParts();
    GAME_ASSERT(m_tapTileCommandQueue.isEmpty(), "m_tapTileCommandQueue should be empty when a tap tile is touched");
    // A fresh flag for each tap, shared by the video and reward commands so that the first can
    // tell the second about its outcome. Without a video command it is still false when the reward
    // command receives it.
    auto isRewardForfeited = std::make_shared<bool>(false);
    m_tapTileCommandQueue.push(std::make_shared<UpdateBlockerCommand>(*this, true));
    m_tapTileCommandQueue.push(std::make_shared<ShowTileTappedAnimationCommand>(*this));
    if (TapATileHandler::getInstance()->shouldShowVideo()) {
        m_tapTileCommandQueue.push(std::make_shared<ShowVideoAdCommand>(isRewardForfeited));
    }
    m_tapTileCommandQueue.push(std::make_shared<ShowTileRewardAnimationCommand>(*this, isRewardForfeited));
    m_tapTileCommandQueue.push(std::make_shared<UpdateBlockerCommand>(*this, false));
    m_tapTileCommandQueue.push(std::make_shared<MakeTapTileCancellableCommand>(*this));
    m_tapTileCommandQueue.push(std::make_shared<CompleteTapTileSequenceCommand>(*this));
    // Started only once the queue is complete. The touched event follows, so its listeners may
    // find the first commands already under way.
    m_tapTileCommandQueue.start();
    dispatch(kTouchedEvent);
}

void TapTileManager::stopTapTileTapMeSound() { SoundsHandler::stopSfx(m_soundEngine.getTapTileStartSfx()); }

// Each item becomes visible again even when no skeleton is mapped to it, so calling this for tiles
// already cleared does no harm.
void TapTileManager::removeAnimations(const std::vector<TilePosition>& positions) {
    GAME_ASSERT(m_gridProvider != nullptr, "m_gridProvider != nullptr");
    for (const TilePosition& position : positions) {
        SpinItem* spinItem = m_grid.getSpinItemAtPosition(position);
        if (m_gridAnimationManager.isSpinItemMapped(spinItem)) {
            m_gridAnimationManager.stopSpineAnimationsOfSpinItem(spinItem);
        }
        spinItem->setVisible(true);
    }
}

void TapTileManager::removeAnimationsExcept(SpinItem* spinItem) {
    // The positions are collected first so that removeAnimations can do the clearing for both this
    // method and removeAllAnimations.
    std::vector<TilePosition> others;
    for (const TilePosition& position : m_spinner.getTapTilePositionsContainer()) {
        if (m_grid.getSpinItemAtPosition(position) != spinItem) {
            others.push_back(position);
        }
    }
    removeAnimations(others);
}

void TapTileManager::removeAllAnimations() {
    if (m_gridProvider == nullptr) {
        return;  // never started on a grid: nothing was shown
    }
    removeAnimations(m_spinner.getTapTilePositionsContainer());
}

void TapTileManager::cancelRemainingCommands() {
    if (!m_tapTileCommandQueue.isEmpty()) {
        m_tapTileCommandQueue.cancel();
    }
}

// Everything changed here is put back by enableUIParts; a new change needs its counterpart there.
void TapTileManager::disableUIParts() {
    m_tappedSpinItem->setVisible(false);
    m_hudLayer->set2xButtonOpacity(false);
    m_hudLayerBlocker->blockHud();
}

void TapTileManager::enableUIParts() {
    m_hudLayer->set2xButtonOpacity(true);
    m_tappedSpinItem->setVisible(true);
    m_hudLayerBlocker->unblockHud();
}

// --- Steps of the reward sequence -------------------------------------------------------------

void TapTileManager::displayTappedAnimation(std::function<void()> onDone) {
    // Reuses the skeleton mapped in displayStartAnimation, so that mapping must still exist when
    // the step runs.
    engine::SkeletonNode* animation = m_gridAnimationManager.getSpineAnimationForSpinItem(m_tappedSpinItem);
    displayAnimationByName(animation, "taped", std::move(onDone), false);
    SoundsHandler::playSfx(m_soundEngine.getTapTileChestOpenSfx(), false);
}

// Plays the named animation once and then runs onDone, which may be empty. With stopWhenDone the
// tapped item's skeletons are stopped first.
void TapTileManager::displayAnimationByName(engine::SkeletonNode* animation, const std::string& name,
                                            std::function<void()> onDone, bool stopWhenDone) {
    animation->setAnimation(0, name, false);
    animation->setVisible(true);
    animation->setCompleteListener([this, animation, onDone = std::move(onDone), stopWhenDone](engine::SkeletonTrack*) {
        // The rest runs on the next action step, outside the skeleton's own callback.
        m_grid.tapTileAnimationLayer->runAction(engine::CallFunction::create([this, onDone, stopWhenDone] {
            // Stopping comes before onDone, because onDone may carry the sequence on to
            // completeTappedTileSequence, which clears m_tappedSpinItem.
            if (stopWhenDone) {
                m_gridAnimationManager.stopSpineAnimationsOfSpinItem(m_tappedSpinItem);
            }
            if (onDone) {
                onDone();
            }
        }));
        // Kept as the last statement: clearing the listener may destroy this closure, and the
        // captures were copied into the action above.
        animation->setCompleteListener(nullptr);
    });
}

// The reward is credited as the animation starts, not when it ends, so cutting the animation short
// does not withhold it. The complete event sent here comes again from completeTappedTileSequence,
// so a listener must cope with hearing it twice.
void TapTileManager::displayRewardAnimation(RewardType rewardType, std::function<void()> onDone) {
    dispatch(kSequenceCompleteEvent);
    engine::SkeletonNode* animation = m_gridAnimationManager.getSpineAnimationForSpinItem(m_tappedSpinItem);
    displayAnimationByName(animation, "reward", std::move(onDone), true);
    awardReward(rewardType, animation);
    SoundsHandler::playSfx(m_soundEngine.getTapTileAfterVideoSfx(), false);
}

void TapTileManager::awardReward(RewardType rewardType, engine::SkeletonNode* animation) {
    const TapATileHandler& handler = *TapATileHandler::getInstance();
    int64_t amount = 0;
    if (rewardType == RewardType::Gem) {
        amount = awardGemReward(handler);
        AnalyticsCollector::collectBonusGemsEvent(kRewardSource, amount);
    } else if (rewardType == RewardType::Coins) {
        amount = awardCoinReward(handler);
        // Zero skips both the analytics event and the label.
        if (amount == 0) {
            return;  // refused; logged
        }
        AnalyticsCollector::collectBonusCoinsEvent(kRewardSource, amount);
    } else {
        GAME_ASSERT(false, "Invalid reward type");
        return;
    }
    propagateRewardAmountText(animation, amount);
}

int64_t TapTileManager::awardCoinReward(const TapATileHandler& handler) {
    // Whole numbers in 64 bits: a 32-bit float product would round large bets.
    const int64_t multiplier = static_cast<int64_t>(handler.getCoinMultiplier());
    const int64_t bet = m_playerProgressManager.getPlayerCurrentBet();
    int64_t coins = 0;
    // The builtin returns true when the product does not fit in 64 bits, and then nothing is
    // credited. Normally a multiplier of 3 and a bet of 250 credit 750.
    if (__builtin_mul_overflow(multiplier, bet, &coins)) {
        engine::log(engine::LogLevel::Error, kLogTag, "coin reward of %lld x %lld overflows; nothing credited",
                    static_cast<long long>(multiplier), static_cast<long long>(bet));
        return 0;
    }
    m_playerProgressManager.rewardCredits("taptile", coins, true, false, true);
    showCoinsFlowAnimation();
    return coins;
}

int64_t TapTileManager::awardGemReward(const TapATileHandler& handler) {
    // Drawn once and kept, so that the credited, reported and displayed amounts agree.
    const int64_t gems = handler.getGemReward();
    m_playerProgressManager.changeGemsBy(gems, true, true, true);
    showGemRewardAnimation();
    return gems;
}

// The label is a child of the reward skeleton, so it follows its position and scale and leaves the
// scene with it. It starts transparent and fades in over half a second.
void TapTileManager::propagateRewardAmountText(engine::SkeletonNode* animation, int64_t amount) {
    engine::Label* label = engine::Label::createWithBitmapFont(kRewardFont, "00000");
    label->setString(TextUtils::formatWithCommas(static_cast<long long>(amount), 0));
    // Fitted after the real text is set, since the width depends on the number of digits.
    CommonModuleUtils::autofitString(label, m_tappedSpinItem->getContentSize(), kAmountMargin);
    label->setOpacity(0);
    animation->addChild(label);
    label->runAction(engine::FadeTo::create(0.5f, 255));
}

void TapTileManager::showCoinsFlowAnimation() { sendIconFlight(IconFlyAnimationEvent::COINS); }

void TapTileManager::showGemRewardAnimation() { sendIconFlight(IconFlyAnimationEvent::GEMS); }

void TapTileManager::sendIconFlight(int type) {
    // The item's position is relative to its parent, so the parent converts it to the world point
    // where the icons take off.
    const engine::Vec2 start = m_tappedSpinItem->getParent()->toWorldSpace(m_tappedSpinItem->getPosition());
    IconFlyAnimationEvent flight(static_cast<IconFlyAnimationEvent::AnimationType>(type), start);
    // The event lives on the stack for this call only; a listener must copy what it wants to keep.
    m_eventDispatcher->dispatchCustomEvent(IconFlyAnimationEvent::kEventName, &flight);
}

// Clearing the listener drops an onDone still waiting for the animation to finish. One already
// handed to the layer as an action is not withdrawn. An item without a mapped skeleton is left
// alone.
void TapTileManager::hideTappedTileCurrentAnimation() {
    GAME_ASSERT(m_tappedSpinItem != nullptr, "Tapped spin item should not be nullptr");
    if (m_gridAnimationManager.isSpinItemMapped(m_tappedSpinItem)) {
        engine::SkeletonNode* animation = m_gridAnimationManager.getSpineAnimationForSpinItem(m_tappedSpinItem);
        animation->setVisible(false);
        animation->setCompleteListener(nullptr);
    }
}

// The special offer's counterpart to displayRewardAnimation: same event and sound, but no amount
// is credited and the skeleton is stopped at once.
void TapTileManager::completeSpecialOfferSequence() {
    dispatch(kSequenceCompleteEvent);
    SoundsHandler::playSfx(m_soundEngine.getTapTileAfterVideoSfx(), false);
    m_gridAnimationManager.stopSpineAnimationsOfSpinItem(m_tappedSpinItem);
}

void TapTileManager::makeTapTileCancellable() {
    // Tile touches end before the event goes out, so a listener that reacts at once already finds
    // isTapListenerRegistered false.
    removeTouchEventListener();
    dispatch(kCanCancelEvent);
}

void TapTileManager::completeTappedTileSequence() {
    // Must run before the tapped item is cleared, because it makes that item visible again. The
    // event goes last, when the screen is restored and no tile counts as tapped.
    enableUIParts();
    m_tappedSpinItem = nullptr;
    dispatch(kSequenceCompleteEvent);
}

// These events carry no data; the name is the whole message.
void TapTileManager::dispatch(const char* eventName) { m_eventDispatcher->dispatchCustomEvent(eventName, nullptr); }
