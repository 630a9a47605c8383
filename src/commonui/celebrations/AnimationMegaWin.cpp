/*
 * Adds a second phase to the big-win count, with a threshold that decides when it begins. Ticks
 * and touches both lead through startMegaWinTransition, which swaps the sounds, flips the phase
 * flags and chains the new animations. Reaching the total leads to the shared close-out, and a
 * touch after that fires the end callback directly.
 */
#include "commonui/celebrations/AnimationMegaWin.h"

#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "engine/editor/Timeline.h"

AnimationMegaWin* AnimationMegaWin::create(long long totalWin, long long megaWinThreshold, const Callback& onEnd,
                                           bool playSounds) {
    engine::RefPtr<AnimationMegaWin> layer = NodeCreation::adopt(new AnimationMegaWin());
    if (!layer->initMegaWinLayer(kScene, totalWin, megaWinThreshold, onEnd, playSounds)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(layer);
}

// Also used by the megarama tier, which passes its own scene file.
bool AnimationMegaWin::initMegaWinLayer(const std::string& csbFile, long long totalWin, long long megaWinThreshold,
                                        const Callback& onEnd, bool playSounds) {
    m_megaWinThreshold = megaWinThreshold;
    return initWinLayer(csbFile, totalWin, onEnd, playSounds);
}

void AnimationMegaWin::update(float dt) {
    if (m_isBigWinPhase) {
        // The target is the total, not the threshold. For a total of 10000 and a threshold of 4000
        // the switch comes after about 2 s, and the other 6000 are spread over the 13 s left of
        // the mega budget, so the count slows down.
        countTowards(m_totalWin, kBigWinBudget, dt);
        if (m_shownAmount >= m_megaWinThreshold) {
            startMegaWinTransition();
        }
    } else if (m_isMegaWinPhase) {
        countTowards(m_totalWin, kMegaWinBudget, dt);
    }
    if (m_shownAmount >= m_totalWin) {
        endAnimation();
    }
}

bool AnimationMegaWin::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    if (m_isBigWinPhase) {
        // The clock moves with the amount. At 5 s the mega tier has 15 - 5 = 10 s left, whenever
        // the touch came.
        m_elapsedTime = kBigWinBudget;
        m_shownAmount = m_megaWinThreshold;
        showAmount(m_shownAmount);
        startMegaWinTransition();
    } else if (m_isMegaWinPhase) {
        endAnimation();
    } else {
        animationEndCallback();
    }
    return true;
}

void AnimationMegaWin::onFrameEvent(engine::TimelineEvent* frame) {
    AnimationBigWin::onFrameEvent(frame);
    const std::string& name = frame->getEvent();
    if (name == "fire_work_start") {
        playSound("WinAnimations_FireworkWhistle_Sound");
    } else if (name == "firework_sound2") {
        playSound("WinAnimations_Firework_Sound");
    } else if (name == "firework_sound") {
        playSound("WinAnimations_Firework_Sound2");
    }
}

void AnimationMegaWin::startMegaWinTransition() {
    if (m_playSounds) {
        replaceTierSounds("WinAnimations_MegaWinStart_Sound", "WinAnimations_MegaWin_Music");
    }
    m_isBigWinPhase = false;
    m_isMegaWinPhase = true;
    m_timeline->pause();
    playThenLoop("bigWin_to_megaWin", "megaWin_Idle", false);
}

// The old sounds are stopped before their ids are overwritten, since the looped music could not be
// stopped by id afterwards.
void AnimationMegaWin::replaceTierSounds(const char* startSound, const char* music) {
    SoundsHandler::stopSfx(m_startSoundId);
    SoundsHandler::stopSfx(m_musicId);
    m_startSoundId = SoundsHandler::playSfx(startSound);
    m_musicId = SoundsHandler::playSfx(music, true);
}

// The flag is passed by reference and cleared by the close-out, so the next touch finds no phase
// set and closes at once.
void AnimationMegaWin::endAnimation() { closeOut(m_isMegaWinPhase, "megaWIn_out"); }
