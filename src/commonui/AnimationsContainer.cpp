/*
 * Sends sprites along Bezier curves, starts celebration layers and swaps the number of a label.
 * For a flight or a fountain the static entry point creates a container, adds it to the caller's
 * node and calls the matching underscore method, which gives each sprite its own delayed sequence.
 * That sequence ends in an arrival callback, which removes the sprite and counts it, and the
 * container recognises the last sprite by this count. Sprites hold the container through a weak
 * reference, because they hang on the caller's node and can outlive it. Celebrations and the
 * number swap work without a container.
 */
#include "commonui/AnimationsContainer.h"

#include <climits>
#include <string>
#include <vector>

#include "commonui/CommonModuleUtils.h"
#include "commonui/PopupFactory.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "commonui/celebrations/AnimationBigWin.h"
#include "commonui/celebrations/AnimationFivePlusOfKind.h"
#include "commonui/celebrations/AnimationJackpotWin.h"
#include "commonui/celebrations/AnimationMegaRamaWin.h"
#include "commonui/celebrations/AnimationMegaWin.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/particles/QuadParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "commonui/IconFlyAnimationEvent.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

// The fountain's area: coins spread up to its height sideways and upwards.
constexpr float kFountainWidth = 153;
constexpr int kFountainHeight = 384;
// Seconds between two launches. With 40 coins the last one starts after 39 * 0.04 = 1.56 s and,
// with a flight of 1.3 s, lands at about 2.86 s.
constexpr float kFountainCoinDelay = 0.04f;
constexpr float kFountainFlight = 1.3f;
constexpr float kFountainTurnTime = 0.2f;
constexpr float kIconTurnTime = 0.4f;

// Never negative, so freshRandom() % n lies in 0 to n - 1 and can be used directly as an offset.
int freshRandom() { return engine::Random::randomInt(0, INT_MAX); }

// A sprite of the frame; without one, a sprite without picture still flies and arrives, so
// the animation completes.
engine::Sprite* iconSprite(engine::SpriteFrame* frame) {
    // Falls back twice: for a null frame, and for a frame from which no sprite could be made.
    engine::Sprite* sprite = frame != nullptr ? engine::Sprite::createFromFrame(frame) : nullptr;
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

// A celebration that cannot be created (its scene loads without a timeline) is skipped: the
// caller's end callback runs once, at once, so that whoever waits for the celebration goes on.
template <class Layer>
void addAndStart(engine::Node* parent, Layer* layer, const AnimationsContainer::Callback& onEnd) {
    if (layer == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog(std::string("AnimationsContainer: the celebration ") +
                                                   Layer::kScene + " could not be created");
        if (onEnd) {
            onEnd();
        }
        return;
    }
    parent->addChild(layer);
    layer->startAnimation();
}

}  // namespace

AnimationsContainer* AnimationsContainer::newInstance() {
    AnimationsContainer* instance = create();
    instance->retain();
    return instance;
}

// --- Collect ------------------------------------------------------------------------------

void AnimationsContainer::playCollectAnimation(engine::Node* parent, const IconFlyAnimationEvent* event) {
    AnimationsContainer* container = create();
    // Attached before the flight is set up, because the glow's position is converted into the
    // container's own space, which depends on its place in the scene.
    parent->addChild(container);
    container->_playCollectAnimation(parent, *event);
}

void AnimationsContainer::_playCollectAnimation(engine::Node* parent, const IconFlyAnimationEvent& event) {
    m_collectCoinCount = event.m_iconCount;
    m_glowParticles = engine::QuadParticleSystem::create(kGlowParticles);
    if (m_glowParticles != nullptr) {
        // The glow is a child of the container and uses its space; the icons are children of the
        // parent, so their points are converted separately with the parent's toNodeSpace.
        m_glowParticles->setPosition(toNodeSpace(event.m_endPosition));
        m_glowParticles->setVisible(false);
        addChild(m_glowParticles);
    }
    const Callback onComplete = event.m_onComplete;  // the event lives only during its dispatch
    if (m_collectCoinCount <= 0) {
        // Nothing flies, so nothing would ever arrive: the flight is over at once.
        engine::RefPtr<AnimationsContainer> keep(this);
        // The callback may take down the parent and the container with it; the reference held
        // above keeps this object alive for the removal that follows.
        if (onComplete) {
            onComplete();
        }
        removeFromParent();
        return;
    }

    const engine::Vec2 end = parent->toNodeSpace(event.m_endPosition);
    const engine::Vec2 start = parent->toNodeSpace(event.m_startPosition);
    int spread = 10;
    int low = static_cast<int>(end.y - 10);
    int high = static_cast<int>(end.y + 10);
    float step = 0.05f;
    // The two modes differ in where the curve bends. Normally the control height lies around the
    // target: for end.y = 500 it is 490 to 509. In the wide mode it depends on the parent's height
    // instead: for a height of 1000 it is 200 to 299. The wide mode also scatters the ends by up
    // to 99 units instead of 9 and doubles the launch interval from 0.05 s to 0.1 s.
    if (event.m_isWideSpread) {
        const float height = parent->getContentSize().height;
        spread = 100;
        low = static_cast<int>(height * 0.2f);
        high = static_cast<int>(height * 0.3f);
        step = 0.1f;
    }

    const engine::WeakRef<AnimationsContainer> self(this);
    for (int i = 0; i < m_collectCoinCount; ++i) {
        engine::Sprite* icon = iconSprite(event.m_iconSpriteFrame.get());
        // Gives 80 to 99 percent of a base scale of 0.35, that is 0.28 to about 0.347.
        icon->setScale(static_cast<float>(freshRandom() % 20 + 80) * 0.35f / 100.0f);
        const float startX = start.x + static_cast<float>(freshRandom() % spread);
        icon->setPosition(startX, start.y);
        icon->setRotation(static_cast<float>(freshRandom() % 360));
        icon->setVisible(false);
        parent->addChild(icon);

        // A parent too low for a span of control heights flies every icon at the lowest one.
        const int controlY = high > low ? low + freshRandom() % (high - low) : low;
        // Lies halfway between this icon's start and the target, and serves as both control points
        // of the curve. The height is an absolute coordinate in the parent, not an offset from the
        // start.
        const engine::Vec2 control((end.x + startX) * 0.5f, static_cast<float>(controlY));
        const engine::BezierConfig path{control, control,
                                        engine::Vec2(end.x + static_cast<float>(freshRandom() % spread), end.y)};
        // Icon i waits i steps while hidden: with a step of 0.05 s the fifth icon (i = 4) appears
        // after 0.2 s. Show must come after the delay, or the waiting icons would be seen piled up
        // at the start.
        std::vector<engine::Action*> actions{engine::Delay::create(step * static_cast<float>(i)),
                                             engine::Show::create()};
        if (event.m_playIconSound) {
            actions.push_back(engine::CallFunction::create([] { SoundsHandler::playSfx(kIconSound); }));
        }
        actions.push_back(engine::BezierTo::create(event.m_flightDuration, path));
        // Only the icon launched last carries the completion callback. All icons fly equally long,
        // so it is also the last to arrive. The callback stands before the arrival step, so it
        // runs while that icon and normally the container still exist.
        if (i == m_collectCoinCount - 1 && onComplete) {
            actions.push_back(engine::CallFunction::create(onComplete));
        }
        // Kept as the final step, because it removes the very icon that runs the sequence. The
        // icon is removed even when the container has already gone.
        actions.push_back(engine::CallFunctionN::create([self](engine::Node* arrived) {
            if (AnimationsContainer* container = self.get()) {
                container->coinsAnimationCallBack(arrived);
            } else {
                arrived->removeFromParent();
            }
        }));
        icon->runAction(engine::Sequence::createWithActions(actions));
        // Runs beside the flight and has no end of its own; it stops when the icon is removed. The
        // turn is 0 to 49 degrees per 0.4 s, so an icon that draws 0 does not rotate.
        icon->runAction(engine::RepeatForever::create(
            engine::RotateBy::create(kIconTurnTime, static_cast<float>(freshRandom() % 50))));
    }
}

void AnimationsContainer::coinsAnimationCallBack(engine::Node* icon) {
    icon->removeFromParent();
    // Just the first arrival lights the glow. It was created with the flight and kept hidden, so
    // it is restarted here to begin its effect at this moment.
    if (m_collectArrivals == 0 && m_glowParticles != nullptr) {
        m_glowParticles->setVisible(true);
        m_glowParticles->resetSystem();
    }
    // Counted from 0, arrival count - 1 is the last one, also when it is the first.
    const bool last = m_collectArrivals >= m_collectCoinCount - 1;
    // With three icons the counts seen on arrival are 0, 1 and 2, and 2 >= 3 - 1 marks the last
    // one. The increment has to precede the removal, after which the members may no longer exist.
    ++m_collectArrivals;
    if (last) {
        removeFromParent();  // may destroy the container: nothing after this
    }
}

// --- Fountain -----------------------------------------------------------------------------

void AnimationsContainer::playFountainAnimation(engine::Node* parent, const Callback& onFinished,
                                                engine::SpriteFrame* coinFrame, const engine::Vec2& origin,
                                                const engine::ValueMap* /*settings*/, bool playSound) {
    AnimationsContainer* container = create();
    // Stored in the container instead of being put into a coin's sequence, since the end is found
    // by counting arrivals. It must be set before the coins are launched.
    container->m_fountainCallback = onFinished;
    parent->addChild(container);
    container->_playFountainAnimation(parent, coinFrame, origin, playSound);
}

void AnimationsContainer::_playFountainAnimation(engine::Node* parent, engine::SpriteFrame* coinFrame,
                                                 const engine::Vec2& origin, bool playSound) {
    if (playSound) {
        SoundsHandler::playSfx(kFountainSound);
    }
    const engine::WeakRef<AnimationsContainer> self(this);
    for (int i = 0; i < m_fountainCoinCount; ++i) {
        engine::Sprite* coin = iconSprite(coinFrame);
        coin->setScale(static_cast<float>(freshRandom() % 50 + 50) / 100.0f);
        coin->setPosition(origin);
        coin->setVisible(false);
        parent->addChild(coin);

        // Yields -383 to 383 sideways and, below, 0 to 383 upwards; the sign is drawn separately
        // because freshRandom() gives no negative values.
        int sideways = freshRandom() % kFountainHeight;
        if (freshRandom() % 2 == 1) {
            sideways = -sideways;
        }
        const int height = freshRandom() % kFountainHeight;
        // Example: for an origin of (400, 300), sideways 200 and height 100, the control point is
        // (400 + 100 + 4.59, 400) and the end has x = 404 + 200 = 604. The coin thus rises over
        // about half its sideways way and then falls.
        const engine::Vec2 control(origin.x + static_cast<float>(sideways / 2) + kFountainWidth * 0.03f,
                                   origin.y + static_cast<float>(height));
        // Below the parent's bottom edge, so every coin leaves the screen.
        const engine::Vec2 end(origin.x * 1.01f + static_cast<float>(sideways), -coin->getContentSize().height);
        // Each coin has the same flight time, so coins arrive in the order of their launch delays.
        coin->runAction(engine::Sequence::create(
            engine::Delay::create(kFountainCoinDelay * static_cast<float>(i)), engine::Show::create(),
            engine::BezierTo::create(kFountainFlight, engine::BezierConfig{control, control, end}),
            engine::CallFunctionN::create([self](engine::Node* arrived) {
                if (AnimationsContainer* container = self.get()) {
                    container->fountainAnimationCallBack(arrived);
                } else {
                    arrived->removeFromParent();
                }
            })));
        coin->runAction(engine::RepeatForever::create(
            engine::RotateBy::create(kFountainTurnTime, static_cast<float>(freshRandom() % 60))));
    }
}

void AnimationsContainer::fountainAnimationCallBack(engine::Node* coin) {
    coin->removeFromParent();
    ++m_fountainArrivals;
    if (m_fountainArrivals >= m_fountainCoinCount && m_fountainCallback) {
        engine::RefPtr<AnimationsContainer> keep(this);
        // Called through a copy, so the function object being run stays intact even if the member
        // changes during the call. The reference taken above likewise keeps the container alive
        // until its own removal.
        const Callback callback = m_fountainCallback;
        callback();
        m_fountainArrivals = 0;
        removeFromParent();
    }
}

// --- Celebrations -------------------------------------------------------------------------

void AnimationsContainer::playBigWinAnimation(engine::Node* parent, long long totalWin, const Callback& onEnd,
                                              bool playSounds) {
    // The end callback is passed twice on purpose: the layer gets it for a celebration that plays,
    // addAndStart uses it when there is no layer. The other celebrations follow the same pattern.
    addAndStart(parent, AnimationBigWin::create(totalWin, onEnd, playSounds), onEnd);
}

void AnimationsContainer::playMegaWinAnimation(engine::Node* parent, long long totalWin, long long megaWinThreshold,
                                               const Callback& onEnd, bool playSounds) {
    addAndStart(parent, AnimationMegaWin::create(totalWin, megaWinThreshold, onEnd, playSounds), onEnd);
}

void AnimationsContainer::playMegaRamaWinAnimation(engine::Node* parent, long long totalWin,
                                                   long long megaWinThreshold, long long megaramaWinThreshold,
                                                   const Callback& onEnd, bool playSounds) {
    addAndStart(parent,
                AnimationMegaRamaWin::create(totalWin, megaWinThreshold, megaramaWinThreshold, onEnd, playSounds),
                onEnd);
}

void AnimationsContainer::playFivePlusOfKindAnimation(engine::Node* parent, const Callback& onEnd, int numberOfKind,
                                                      bool playSounds) {
    addAndStart(parent, AnimationFivePlusOfKind::create(onEnd, playSounds, numberOfKind), onEnd);
}

void AnimationsContainer::playJackpotWinAnimation(engine::Node* parent, long long amount, const Callback& onEnd) {
    addAndStart(parent, AnimationJackpotWin::create(amount, onEnd, true), onEnd);
}

// --- Others -------------------------------------------------------------------------------

void AnimationsContainer::showSuccessMessage(engine::Node* parent) { PopupFactory::createOfferActivatedPopup(parent); }

void AnimationsContainer::playNumberUpdateAnimation(engine::ui::BitmapText* label, long long value,
                                                    const std::string& csbFile, float speed) {
    engine::Node* parent = label->getParent();
    GAME_ASSERT(parent != nullptr, "Label should have parent");
    engine::Node* scene = engine::SceneLoader::createNode(csbFile);
    // Requested only once the scene exists; if either is missing, the number is set directly
    // without an animation.
    engine::Timeline* timeline = scene != nullptr ? engine::SceneLoader::createTimeline(csbFile) : nullptr;
    const std::string text = TextUtils::formatWithCommas(value, -1);
    if (scene == nullptr || timeline == nullptr) {
        // The loader has named the file; the label still shows the new number.
        label->setString(text);
        CommonModuleUtils::autofitStringInBounds(label, 0);
        return;
    }
    parent->addChild(scene);
    scene->setPosition(label->getPosition());
    scene->runAction(timeline);

    // The order matters: this clone is taken before the text changes and so carries the old
    // number, while the second one is taken after the new text has been set and fitted.
    engine::ui::Widget* oldNumber = label->clone();
    label->setString(text);
    CommonModuleUtils::autofitStringInBounds(label, 0);
    engine::ui::Widget* newNumber = label->clone();
    // The clones come with the label's position, but they will hang under marker nodes that are
    // already placed, so they go to the origin of those nodes.
    oldNumber->setPosition(engine::Vec2());
    newNumber->setPosition(engine::Vec2());
    // A scene without one of the two nodes simply plays without that number.
    if (engine::Node* from = UIChildCaster::getChildByName<engine::Node>(scene, "nodeFrom")) {
        from->addChild(oldNumber);
    }
    if (engine::Node* to = UIChildCaster::getChildByName<engine::Node>(scene, "nodeTo")) {
        to->addChild(newNumber);
    }
    // Hidden only after both clones have been taken, so that they are copied from a visible label.
    label->setVisible(false);

    // The label may be destroyed while the animation plays, so the callback looks it up again
    // instead of keeping a plain pointer.
    const engine::WeakRef<engine::ui::BitmapText> realLabel(label);
    timeline->setLastFrameCallback([realLabel, scene] {
        if (engine::ui::BitmapText* shown = realLabel.get()) {
            shown->setVisible(true);
        }
        scene->removeFromParent();
    });
    timeline->setSpeed(speed);
    // Started last, with the callback and the speed already in place, and without looping, since
    // the callback removes the scene at the first end.
    timeline->playFrom(0, false);
}
