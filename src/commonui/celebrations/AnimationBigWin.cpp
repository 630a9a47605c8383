/*
 * Shows a win amount counting up from 0 while an opening animation leads into an idle loop.
 * create() only builds the layer; startAnimation() starts sounds, animation and counting. The
 * count reaching the total and a touch during the big win phase both lead to closeOut(), whose
 * closing animation ends in the base's end callback. A touch after that phase skips the rest and
 * closes the layer at once.
 */
#include "commonui/celebrations/AnimationBigWin.h"

#include <algorithm>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"

namespace {
// Scheduling and unscheduling have to use this same key, or the counting would go on after the
// close.
constexpr const char* kCountKey = "AnimationBigWin::update";
}

AnimationBigWin* AnimationBigWin::create(long long totalWin, const Callback& onEnd, bool playSounds) {
    engine::RefPtr<AnimationBigWin> layer = NodeCreation::adopt(new AnimationBigWin());
    if (!layer->initWinLayer(kScene, totalWin, onEnd, playSounds)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(layer);
}

bool AnimationBigWin::initWinLayer(const std::string& csbFile, long long totalWin, const Callback& onEnd,
                                   bool playSounds) {
    // Set before the scene loads, so the layer has its amount, callback and sound choice by the
    // time the base init runs.
    m_totalWin = totalWin;
    m_onAnimationEnd = onEnd;
    m_playSounds = playSounds;
    if (!AnimationBaseLayer::init(csbFile)) {
        return false;
    }
    adjustScale("popupContainer");
    m_amountText = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_baseLayer, "txtAmount");
    if (m_amountText != nullptr) {
        m_amountText->setString("0");
    }
    return true;
}

void AnimationBigWin::startAnimation() {
    if (m_playSounds) {
        m_startSoundId = SoundsHandler::playSfx("WinAnimations_BigWinStart_Sound");
        m_musicId = SoundsHandler::playSfx("WinAnimations_BigWin_Music", true);
        SoundsHandler::playSfx("WinAnimations_CoinsFall_Sound", true);
    }
    playThenLoop("bigWin_In", "bigWin_Idle", false);
    schedule([this](float dt) { update(dt); }, kCountInterval, kCountKey);
}

void AnimationBigWin::sendAnimationEndCB() { animationEndCallback(); }

void AnimationBigWin::unscheduleUpdateAnimation() { unschedule(kCountKey); }

void AnimationBigWin::update(float dt) {
    countTowards(m_totalWin, kBigWinBudget, dt);
    if (m_shownAmount >= m_totalWin) {
        endAnimation();
    }
}

void AnimationBigWin::countTowards(long long target, float budget, float dt) {
    const long long remaining = std::max(0LL, target - m_shownAmount);
    const float left = budget - m_elapsedTime;
    long long steps = 1;
    if (left > 0) {
        steps = std::max(1LL, static_cast<long long>(left / dt));
    }
    m_elapsedTime += dt;
    m_shownAmount += remaining / steps;
    // The target is a parameter and may differ from the total; an amount above the total is not
    // shown.
    if (m_shownAmount <= m_totalWin) {
        showAmount(m_shownAmount);
    }
}

void AnimationBigWin::showAmount(long long amount) {
    CommonModuleUtils::setCaptionAndFitBounds(m_amountText, TextUtils::formatWithCommas(amount, -1), false);
}

bool AnimationBigWin::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    if (m_isBigWinPhase) {
        endAnimation();
    } else {
        animationEndCallback();
    }
    return true;
}

void AnimationBigWin::onFrameEvent(engine::TimelineEvent* frame) {
    AnimationBaseLayer::onFrameEvent(frame);
    if (frame->getEvent() == "disappear_event") {
        playSound("All_Wins_Disapear_Sound");
    }
}

void AnimationBigWin::endAnimation() { closeOut(m_isBigWinPhase, "bigWin_Out"); }

void AnimationBigWin::closeOut(bool& phase, const std::string& closingAnimation) {
    unscheduleUpdateAnimation();
    // Stops actions on this layer only; the timeline runs on m_baseLayer and can still play the
    // closing animation.
    stopAllActions();
    if (m_playSounds) {
        // Every effect of the sound manager, other features' loops included.
        SoundsHandler::stopAllSfxs(false);
        SoundsHandler::playSfx("WinAnimations_FinalChord_Music");
    }
    // A touch may cut the counting short, so the full amount is put up before the closing
    // animation.
    showAmount(m_totalWin);
    // The caller's phase flag is cleared through the reference, so the next touch no longer
    // restarts the closing but ends the layer.
    phase = false;
    m_timeline->pause();
    // Replaces the callback set by playThenLoop(), which could otherwise start the idle loop when
    // the closing animation ends.
    m_timeline->setLastFrameCallback([this] {
        m_timeline->clearLastFrameCallback();
        animationEndCallback();
    });
    m_timeline->play(closingAnimation, false);
}

void AnimationBigWin::playThenLoop(const std::string& animation, const std::string& next, bool pauseAtEnd) {
    // Plays the first animation once and switches to the looping one at its last frame. The names
    // are captured by value because the callback runs after this call has returned.
    m_timeline->setLastFrameCallback([this, next, pauseAtEnd] {
        if (pauseAtEnd) {
            m_timeline->pause();
        }
        m_timeline->clearLastFrameCallback();
        m_timeline->play(next, true);
    });
    m_timeline->play(animation, false);
}
