/*
 * Runs a list of named timeline animations one after another, with a number roll and a shower of
 * coin nodes beside it. The last-frame callback of each animation advances m_sequenceIndex and
 * starts the next, and the end of the list fires the end callback. A touch reuses the same path by
 * moving the index to the final entry. The layer must be initialised before it is started, since
 * the list and the counter label are set up there.
 */
#include "commonui/celebrations/AnimationJackpotWin.h"

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/NumberAnimator.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Random.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/LayoutComponent.h"

namespace {
constexpr const char* kCoinsKey = "AnimationJackpotWin::coins";
constexpr const char* kStartRollKey = "AnimationJackpotWin::startRoll";
constexpr const char* kCloseKey = "AnimationJackpotWin::close";
constexpr const char* kEnding = "jackpot_end";
constexpr const char* kCoinFallStart = "jackpot_mid_end";
constexpr int kLoops = 6;
}  // namespace

AnimationJackpotWin* AnimationJackpotWin::create(long long amount, const Callback& onEnd, bool playSounds) {
    engine::RefPtr<AnimationJackpotWin> layer = NodeCreation::adopt(new AnimationJackpotWin());
    layer->m_amount = amount;
    layer->m_onAnimationEnd = onEnd;
    layer->m_playSounds = playSounds;
    if (!layer->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(layer);
}

bool AnimationJackpotWin::init() {
    if (!AnimationBaseLayer::init(kScene)) {
        return false;
    }
    m_baseLayer->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::applyLayout(m_baseLayer);
    adjustScale("centerContainer");
    m_counterText = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_baseLayer, "txtCounter");
    if (m_counterText != nullptr) {
        m_counterText->setString("0");
    }
    // The list has nine entries: the intro at index 0, the coin fall at 1, the loops at 2 to 7 and
    // the ending at 8. The skip relies on the ending being last.
    m_animationSequence = {"jackpot_start_mid", kCoinFallStart};
    m_animationSequence.insert(m_animationSequence.end(), kLoops, "jackpot_loop");
    m_animationSequence.push_back(kEnding);
    return true;
}

void AnimationJackpotWin::startAnimation() {
    // The music plays whether or not the layer's other sounds do.
    m_musicId = SoundsHandler::playSfx("JackPot_Win_Music");
    m_numberAnimator = NumberAnimator::create();
    addChild(m_numberAnimator);
    scheduleOnce(
        [this](float) {
            // The roll waits for a scheduler tick, and a touch may come first and remove the
            // animator. The null check then keeps the roll from starting over the final amount.
            if (m_numberAnimator != nullptr && m_counterText != nullptr) {
                m_numberAnimator->animateLabelToNumber(m_counterText, CommonModuleUtils::getTextBounds(m_counterText),
                                                       m_amount, kRollDuration, false, 0, "JackpotWinAnimation");
            }
        },
        0, kStartRollKey);
    m_sequenceIndex = 0;
    playNextAnimation();
}

void AnimationJackpotWin::playNextAnimation() {
    // The reference stays valid because the list is not changed after init.
    const std::string& name = m_animationSequence[static_cast<size_t>(m_sequenceIndex)];
    if (name == kEnding) {
        // Set here and not in the touch handler, so that the ending counts as reached whether the
        // list ran out or was skipped. From then on a touch closes.
        m_isEnding = true;
        stopCoinsFall();
    } else if (name == kCoinFallStart) {
        playCoinsFallingAnimation();
    }
    m_timeline->setLastFrameCallback([this] {
        ++m_sequenceIndex;
        // After index 7 the counter becomes 8, which is below 9, so the ending plays. After the
        // ending it becomes 9 and the layer finishes.
        if (m_sequenceIndex < static_cast<int32_t>(m_animationSequence.size())) {
            playNextAnimation();
        } else {
            m_timeline->clearLastFrameCallback();
            animationEndCallback();
        }
    });
    m_timeline->play(name, false);
}

void AnimationJackpotWin::playCoinsFallingAnimation() {
    if (m_playSounds) {
        m_coinsFallSoundId = SoundsHandler::playSfx("JackPot_CoinsFall_Sound");
    }
    // One coin every 0.05 s with a fall of 1.5 s means about 30 coins on screen at a time.
    schedule([this](float) { createFallingCoin(); }, kCoinInterval, kCoinsKey);
}

// Ends the sound and the supply of new coins, while coins already falling finish their own moves.
// A skip during the intro also comes through here, with the sound id still -1 and no coin tick
// scheduled.
void AnimationJackpotWin::stopCoinsFall() {
    SoundsHandler::stopSfx(m_coinsFallSoundId);
    unschedule(kCoinsKey);
}

void AnimationJackpotWin::createFallingCoin() {
    engine::Node* scene = engine::SceneLoader::createNode(kCoinScene);
    if (scene == nullptr) {
        return;  // the loader has named the file
    }
    auto* coin = UIChildCaster::getChildByName<engine::Sprite>(scene, "Sprite_9");
    if (coin == nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size coinSize = coin->getContentSize();
    const float scale = engine::Random::randomReal(0.5f, 1.0f);
    // With a view of 1000 by 800 and a coin of 100 by 100, x lies between 50 and 1000 and y
    // between 600 and 800.
    const float x = engine::Random::randomReal(coinSize.width / 2, visible.width);
    const float y = engine::Random::randomReal(visible.height - 2 * coinSize.height, visible.height);
    engine::Timeline* coinsAnimationtimeline = engine::SceneLoader::createTimeline(kCoinScene);
    GAME_ASSERT(coinsAnimationtimeline != nullptr, "CoinFlipAnimation.csb has no timeline");
    coin->setScale(scale);
    coin->setPosition(x, y);
    coinsAnimationtimeline->play("flipping", true);
    addChild(scene);
    scene->runAction(coinsAnimationtimeline);
    // The target is half the unscaled height below the bottom edge, -50 for a coin of 100.
    // Removing the scene node afterwards takes the sprite and its flipping timeline along, so
    // coins do not pile up under the layer.
    coin->runAction(engine::Sequence::create(engine::MoveTo::create(kCoinFall, engine::Vec2(x, -coinSize.height / 2)),
                                             engine::CallFunction::create([scene] { scene->removeFromParent(); })));
}

bool AnimationJackpotWin::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    if (!m_isEnding) {
        startEndingAnimation();
    } else {
        scheduleOnce(
            [this](float) {
                // The callback is cleared first, so that the last frame of the ending cannot
                // report the end a second time.
                m_timeline->clearLastFrameCallback();
                animationEndCallback();
            },
            0, kCloseKey);
    }
    return true;
}

void AnimationJackpotWin::startEndingAnimation() {
    // The animator has to go before the total is written, or its next step could overwrite the
    // label. The pointer is reset because the layer's child list held the node.
    if (m_numberAnimator != nullptr) {
        m_numberAnimator->removeFromParent();
        m_numberAnimator = nullptr;
    }
    SoundsHandler::stopSfx(m_coinsFallSoundId);
    // Only a skip cuts the music here; a sequence that runs out by itself leaves it playing.
    SoundsHandler::stopSfx(m_musicId);
    CommonModuleUtils::setCaptionAndFitBounds(m_counterText, TextUtils::formatWithCommas(m_amount, -1), false);
    // With nine entries this is index 8. Playing it also replaces the last-frame callback of the
    // interrupted animation.
    m_sequenceIndex = static_cast<int32_t>(m_animationSequence.size()) - 1;
    playNextAnimation();
}

void AnimationJackpotWin::onFrameEvent(engine::TimelineEvent* frame) {
    AnimationBaseLayer::onFrameEvent(frame);
    const std::string& name = frame->getEvent();
    if (name == "disappear_event") {
        playSound("All_Wins_Disapear_Sound");
    } else if (name == "fire_explosion_sound") {
        playSound("WinAnimations_Firework_Sound2");
    }
}
