#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "bonusui/algorithms/IVerticalReelSpinStrategy.h"
#include "engine/base/WeakRef.h"

struct BonusGameGridReelConfig;

namespace engine {
class Node;
}

// The reel's motion: the boxes run up (a positive spin speed) or down, those that leave at one
// edge re-enter at the other against their new neighbour, so that boxes of any heights wrap
// without gap or overlap. A spin speeds up from a tenth of a reel height per second to its full
// speed over one reel height, runs for the drawn time, and once the target has re-entered after
// that, slows down so that the target's centre lands exactly on the middle line. A click plays
// whenever another box becomes the nearest to the middle line.
//
// Positions are box centres in the reel's space: 0 at its bottom edge, its content height H at
// the top. The boxes have their anchor point in the middle.
class VerticalReelSpinStrategyDefault : public IVerticalReelSpinStrategy {
public:
    enum class eSpinState : int32_t {
        STOPPED = 0,
        SPINNING = 1,
        STOPPING = 2,
    };

    static constexpr const char* kUnknownTargetError = "cannot scroll to the element that doesn't exist on the Wheel";
    static constexpr const char* kAlreadySpinningError =
        "Wheel is already spinning. Shouldn't call it before. Check the logic!";
    // The slowest a spin runs, in reel heights per second.
    static constexpr float kBaseSpeedFactor = 0.1f;

    // `boxes` are the reel's, lowest first, already placed on it; `reel` and `config` outlive the
    // strategy. Shows the boxes inside the reel and, spinning up, wraps those above its top.
    VerticalReelSpinStrategyDefault(engine::Node* reel, const std::vector<IBoxElement*>& boxes,
                                    const BonusGameGridReelConfig& config);

    void spinTo(IBoxElement* target, std::function<void()> done) override;
    void doStep(float dt) override;

    eSpinState getSpinState() const { return m_spinState; }
    float getSpeed() const { return m_speed; }
    float getFullSpeed() const { return m_fullSpeed; }
    float getBaseSpeed() const { return m_baseSpeed; }
    float getAcceleration() const { return m_acceleration; }
    float getTimeLeft() const { return m_timeLeft; }

private:
    // Moves every box by `shift` and wraps; true when the target was among the wrapped boxes.
    bool updateBoxesPositions(float shift);
    void checkAndPlayClickSound();
    void finishSpin();
    float reelHeight() const;

    eSpinState m_spinState = eSpinState::STOPPED;
    engine::WeakRef<engine::Node> m_reel;
    const BonusGameGridReelConfig& m_config;
    std::deque<IBoxElement*> m_boxes;  // lowest first
    IBoxElement* m_target = nullptr;
    const IBoxElement* m_lastClickedBox = nullptr;
    std::function<void()> m_callback;
    float m_fullSpeed = 0;
    float m_baseSpeed = 0;
    float m_speed = 0;
    float m_acceleration = 0;
    float m_timeLeft = 0;
    bool m_up = false;
    int m_musicId = -1;
};
