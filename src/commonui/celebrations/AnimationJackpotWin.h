#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commonui/celebrations/AnimationBaseLayer.h"

class NumberAnimator;

namespace engine::ui {
class BitmapText;
}

// The jackpot win: its music, the amount rolled up on "txtCounter" over 18.33 s, and a fixed
// sequence of animations (intro, coin fall, six loops, ending) with coins falling from the
// start of the coin fall until the ending. A touch before the ending jumps to it with the full
// amount; a touch during the ending closes on the next frame.
class AnimationJackpotWin : public AnimationBaseLayer {
public:
    static constexpr const char* kScene = "JackpotWin.csb";
    static constexpr float kRollDuration = 18.33f;
    static constexpr float kCoinInterval = 0.05f;
    static constexpr float kCoinFall = 1.5f;
    static constexpr const char* kCoinScene = "CoinFlipAnimation.csb";

    static AnimationJackpotWin* create(long long amount, const Callback& onEnd, bool playSounds);

    bool init() override;
    void startAnimation();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Adds the disappear and explosion sounds.
    void onFrameEvent(engine::TimelineEvent* frame) override;

    bool isEnding() const { return m_isEnding; }
    int getSequenceIndex() const { return m_sequenceIndex; }
    const std::vector<std::string>& getAnimationSequence() const { return m_animationSequence; }
    NumberAnimator* getNumberAnimator() const { return m_numberAnimator; }

protected:
    AnimationJackpotWin() = default;

private:
    void playNextAnimation();
    void playCoinsFallingAnimation();
    void createFallingCoin();
    void startEndingAnimation();
    void stopCoinsFall();

    bool m_isEnding = false;
    int32_t m_coinsFallSoundId = -1;
    int32_t m_musicId = -1;
    engine::ui::BitmapText* m_counterText = nullptr;
    std::vector<std::string> m_animationSequence;
    int64_t m_amount = 0;
    int32_t m_sequenceIndex = 0;
    NumberAnimator* m_numberAnimator = nullptr;  // a child of the layer while it rolls
};
