#pragma once

#include "commonui/celebrations/AnimationBigWin.h"

// The mega-win celebration: the big-win tier counts towards the total within 5 s until it
// passes the mega-win threshold, then the mega tier with its own sounds and animations counts
// on to the total within 15 s from the start. Touches jump to the threshold, then to the total,
// then close.
class AnimationMegaWin : public AnimationBigWin {
public:
    static constexpr const char* kScene = "MegaWinAnimation.csb";
    static constexpr float kMegaWinBudget = 15.0f;

    static AnimationMegaWin* create(long long totalWin, long long megaWinThreshold, const Callback& onEnd,
                                    bool playSounds);

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Adds the firework sounds.
    void onFrameEvent(engine::TimelineEvent* frame) override;

    void startMegaWinTransition();
    bool isMegaWinPhase() const { return m_isMegaWinPhase; }
    long long getMegaWinThreshold() const { return m_megaWinThreshold; }

protected:
    AnimationMegaWin() = default;
    bool initMegaWinLayer(const std::string& csbFile, long long totalWin, long long megaWinThreshold,
                          const Callback& onEnd, bool playSounds);
    // The tier's start sound and music in place of the running ones.
    void replaceTierSounds(const char* startSound, const char* music);

    int64_t m_megaWinThreshold = 0;
    bool m_isMegaWinPhase = false;

private:
    void endAnimation();
};
