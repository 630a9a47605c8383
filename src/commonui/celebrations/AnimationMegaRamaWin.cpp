/*
 * Extends the mega celebration by a third phase, using the inherited counting, sound and closing
 * helpers. Each tick counts towards the limit of the current phase, and reaching it switches the
 * phase flags, sounds and animation. The flags decide what both a tick and a touch do, so a
 * transition must leave just one of them set.
 */
#include "commonui/celebrations/AnimationMegaRamaWin.h"

#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "engine/editor/Timeline.h"

AnimationMegaRamaWin* AnimationMegaRamaWin::create(long long totalWin, long long megaWinThreshold,
                                                   long long megaramaWinThreshold, const Callback& onEnd,
                                                   bool playSounds) {
    engine::RefPtr<AnimationMegaRamaWin> layer = NodeCreation::adopt(new AnimationMegaRamaWin());
    layer->m_megaramaWinThreshold = megaramaWinThreshold;
    if (!layer->initMegaWinLayer(kScene, totalWin, megaWinThreshold, onEnd, playSounds)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(layer);
}

void AnimationMegaRamaWin::update(float dt) {
    if (m_isBigWinPhase) {
        countTowards(m_megaWinThreshold, kBigWinBudget, dt);
        if (m_shownAmount >= m_megaWinThreshold) {
            startMegaWinTransition();
        }
    } else if (m_isMegaWinPhase) {
        countTowards(m_megaramaWinThreshold, kMegaWinBudget, dt);
        if (m_shownAmount >= m_megaramaWinThreshold) {
            startMegaRamaWinTransition();
        }
    } else if (m_isMegaramaWinPhase) {
        countTowards(m_totalWin, kMegaramaWinBudget, dt);
    }
    // Checked after the phase step, so a tick that passes a threshold and reaches the total at
    // once switches and closes in the same call.
    if (m_shownAmount >= m_totalWin) {
        endAnimation();
    }
}

bool AnimationMegaRamaWin::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Handled before the base class, whose mega branch would close out instead of moving to the
    // third tier. Setting the elapsed time to 15 s leaves 35 - 15 = 20 s for the rest of the
    // count.
    if (m_isMegaWinPhase) {
        m_elapsedTime = kMegaWinBudget;
        m_shownAmount = m_megaramaWinThreshold;
        showAmount(m_shownAmount);
        startMegaRamaWinTransition();
    } else if (m_isMegaramaWinPhase) {
        endAnimation();
    } else {
        // The big phase jumps as the mega layer's does; closing closes.
        AnimationMegaWin::onTouchBegan(touch, event);
    }
    return true;
}

void AnimationMegaRamaWin::startMegaRamaWinTransition() {
    if (m_playSounds) {
        replaceTierSounds("WinAnimations_UltraWinStart_Sound", "WinAnimations_MegaramaWin_Music");
        // This id is not kept, so a later change of tier sounds could not stop it; the close-out
        // does, as it stops every effect.
        SoundsHandler::playSfx("WinAnimations_FireworkVolcano_Sound");
    }
    m_isBigWinPhase = false;
    m_isMegaWinPhase = false;
    m_isMegaramaWinPhase = true;
    m_timeline->pause();
    playThenLoop("megaWin_to_megaramWin", "megaramaWin_Idle", true);
}

void AnimationMegaRamaWin::endAnimation() { closeOut(m_isMegaramaWinPhase, "megaramaWin_Out"); }
