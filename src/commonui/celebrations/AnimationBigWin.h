#pragma once

#include <cstdint>
#include <string>

#include "commonui/celebrations/AnimationBaseLayer.h"

namespace engine::ui {
class BitmapText;
}

// The big-win celebration and the base of the mega and megarama tiers: the win is counted up
// from 0 on "txtAmount" in steps every 0.09 s, so that it meets each target when its time
// budget (counted from the start) runs out; a touch jumps to the total and closes out, and a
// touch while closing out closes at once. The end stops every effect of the sound manager, also
// other features' loops, before the final chord.
class AnimationBigWin : public AnimationBaseLayer {
public:
    static constexpr const char* kScene = "BigWinAnimation.csb";
    static constexpr float kCountInterval = 0.09f;
    static constexpr float kBigWinBudget = 5.0f;  // seconds from the start of the count-up

    static AnimationBigWin* create(long long totalWin, const Callback& onEnd, bool playSounds);

    // The start sounds, "bigWin_In" then "bigWin_Idle" looped, and the count-up tick.
    void startAnimation();
    // Same as animationEndCallback.
    void sendAnimationEndCB();
    void unscheduleUpdateAnimation();

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onFrameEvent(engine::TimelineEvent* frame) override;

    long long getShownAmount() const { return m_shownAmount; }
    long long getTotalWin() const { return m_totalWin; }
    float getElapsedTime() const { return m_elapsedTime; }
    bool isBigWinPhase() const { return m_isBigWinPhase; }

protected:
    AnimationBigWin() = default;
    // The shared set-up of the three tiers: "popupContainer" fitted, "txtAmount" showing "0".
    bool initWinLayer(const std::string& csbFile, long long totalWin, const Callback& onEnd, bool playSounds);

    // One step towards `target` within `budget` seconds: the shown amount grows by the
    // remaining amount over the ticks left (whole-number division), shown while not above the
    // total.
    void countTowards(long long target, float budget, float dt);
    // Shows the amount with commas fitted to the label's bounds.
    void showAmount(long long amount);
    // The shared close-out: tick and actions stopped, every effect stopped and the final chord,
    // the total shown, `phase` cleared, then `closingAnimation` once and the end callback.
    void closeOut(bool& phase, const std::string& closingAnimation);
    // Plays `animation` once, then `next` looped when it ends.
    void playThenLoop(const std::string& animation, const std::string& next, bool pauseAtEnd);

    engine::ui::BitmapText* m_amountText = nullptr;
    int64_t m_totalWin = 0;
    int64_t m_shownAmount = 0;
    bool m_isBigWinPhase = true;
    float m_elapsedTime = 0;
    int32_t m_startSoundId = -1;
    int32_t m_musicId = -1;

private:
    void endAnimation();
};
