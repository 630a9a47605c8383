#pragma once

#include <functional>
#include <string>

#include "bonusengine/ui/BasicCSBElement.h"
#include "bonusui/hud/panels/BonusRewardType.h"
#include "engine/base/WeakRef.h"

struct BoxToHudAnimationAssetsConfig;
class IBoxElement;

// One reward kind of an opened box on its way into the HUD label that shows it: an optional hit
// effect on the box, an element flying from the box to the label (it may carry a copy of the
// box's rewards), an optional hit effect beside the label, and only then the label's refresh.
// The HUD adds the animator as its child and starts it once; it removes itself when done.
//
// The effects and the flying element belong to the nodes they play on, not to the animator;
// what they call back finds the animator, the box and the label gone rather than dangling.
class BoxToHudAnimator : public BasicCSBElement {
public:
    using RewardCallback = std::function<void(BonusRewardType)>;

    // How long a hit effect at the HUD plays before the label changes.
    static constexpr float kHitHudDelay = 0.23f;
    // Flights without a duration of their own go at this speed, in points per second.
    static constexpr float kFlightSpeed = 2000.0f;
    // The flight's sound comes this long after the element set off.
    static constexpr float kFlightSoundDelay = 0.1f;

    // --- Life cycle ------------------------------------------------------------------------
    // The record outlives the animator (it belongs to the HUD's assets). Null when one of the
    // record, the box or the label is missing.
    static BoxToHudAnimator* create(BonusRewardType type, const BoxToHudAnimationAssetsConfig* flightRecord,
                                    IBoxElement* box, engine::Node* targetLabel);
    using BasicCSBElement::init;
    bool init(BonusRewardType type, const BoxToHudAnimationAssetsConfig* flightRecord, IBoxElement* box,
              engine::Node* targetLabel);

    // --- The journey -----------------------------------------------------------------------
    // Once, after the animator joined the HUD. At the end `onRewardHit(type)` runs, then
    // `onFinished`, each once.
    void triggerRewardAnimation(std::function<void()> onFinished, RewardCallback onRewardHit);
    void triggerHitRewardAnimation();
    void triggerFlyToRewardHUDAnimation();
    // The hit effect at the label's "rewardFx" (skipped when the HUD scene has none), and the end
    // of the journey kHitHudDelay later.
    void triggerHitRewardHUDAnimation();
    void finishAnimation();

    // --- Its steps, also usable alone --------------------------------------------------------
    // `scene` played once, centred on `parentNode`, then removed. Nothing for an empty name.
    static void triggerHitAnimation(const std::string& scene, engine::Node* parentNode);
    // Flies an element of `flyScene` (an empty node for an empty name) from the box to the middle
    // of the label, in the space of the label's parent, its top pointing along the flight; the
    // flight takes `duration`, or goes at kFlightSpeed when that is not above 0. `done` runs on
    // arrival, then the element goes.
    static void triggerFlyToHUDAnimation(const std::string& flyScene, IBoxElement* box, engine::Node* targetLabel,
                                         float duration, const std::string& sfx, bool showRewardOnFly,
                                         std::function<void()> done);

    BonusRewardType getRewardType() const { return m_rewardType; }

protected:
    friend class BasicCSBElement;
    BoxToHudAnimator() = default;

private:
    // After the flight, or at once without one.
    void afterFlight();

    BonusRewardType m_rewardType = BonusRewardType::Coins;
    const BoxToHudAnimationAssetsConfig* m_flightRecord = nullptr;
    engine::WeakRef<engine::Node> m_targetLabel;
    engine::WeakRef<IBoxElement> m_box;
    std::function<void()> m_finishedCallback;
    RewardCallback m_rewardCallback;
    bool m_finished = false;
};
