#pragma once

#include "commonui/celebrations/AnimationMegaWin.h"

// The megarama celebration: big tier to the mega-win threshold within 5 s, mega tier to the
// megarama threshold within 15 s, megarama tier to the total within 35 s, all counted from the
// start. Touches jump to the next threshold, then to the total, then close.
class AnimationMegaRamaWin : public AnimationMegaWin {
public:
    static constexpr const char* kScene = "MegaramaWinAnimation.csb";
    static constexpr float kMegaramaWinBudget = 35.0f;

    static AnimationMegaRamaWin* create(long long totalWin, long long megaWinThreshold, long long megaramaWinThreshold,
                                        const Callback& onEnd, bool playSounds);

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void startMegaRamaWinTransition();
    bool isMegaramaWinPhase() const { return m_isMegaramaWinPhase; }
    long long getMegaramaWinThreshold() const { return m_megaramaWinThreshold; }

protected:
    AnimationMegaRamaWin() = default;

    int64_t m_megaramaWinThreshold = 0;
    bool m_isMegaramaWinPhase = false;

private:
    void endAnimation();
};
