/*
 * Scrolls a reel's boxes as an endless strip kept in a double-ended queue from the lowest box to
 * the highest. spinTo sets the time, the speeds and the acceleration; doStep then moves the strip
 * each frame through updateBoxesPositions, which carries boxes that leave one end over to the
 * other. Once the time is up, braking waits for the target to be carried over, and finishSpin ends
 * the spin when the target crosses the middle line. Speeds and shifts are signed, positive meaning
 * up, and the direction is fixed at construction.
 */
#include "bonusui/algorithms/VerticalReelSpinStrategyDefault.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bonusengine/config/BonusGameGridReelConfig.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusui/boxes/IBoxElement.h"
#include "commonui/SoundsHandler.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Assert.h"

VerticalReelSpinStrategyDefault::VerticalReelSpinStrategyDefault(engine::Node* reel,
                                                                 const std::vector<IBoxElement*>& boxes,
                                                                 const BonusGameGridReelConfig& config)
    : m_reel(reel), m_config(config), m_boxes(boxes.begin(), boxes.end()), m_up(config.m_spinSpeed > 0) {
    // A shift of zero moves nothing but sets which boxes show and wraps those already beyond the
    // edge.
    updateBoxesPositions(0);
}

float VerticalReelSpinStrategyDefault::reelHeight() const {
    const engine::Node* reel = m_reel.get();
    return reel != nullptr ? reel->getContentSize().height : 0.0f;
}

void VerticalReelSpinStrategyDefault::spinTo(IBoxElement* target, std::function<void()> done) {
    // A box from elsewhere would never wrap with the strip, so the spin could not end.
    GAME_ASSERT(std::find(m_boxes.begin(), m_boxes.end(), target) != m_boxes.end(), kUnknownTargetError);
    GAME_ASSERT(m_spinState == eSpinState::STOPPED, kAlreadySpinningError);
    m_target = target;
    m_callback = std::move(done);

    const FloatBoundsConfig& duration = m_config.m_spinDuration;
    m_timeLeft = duration.min;
    const float spread = duration.max - duration.min;
    // fmod by zero gives NaN, so equal bounds skip the draw. With bounds of 2 and 5 a draw of 10
    // leaves 1, for a spin of 3 seconds.
    if (std::fabs(spread) > std::numeric_limits<float>::epsilon()) {
        m_timeLeft += std::fmod(static_cast<float>(BonusRandom::next()), spread);
    }

    const float height = reelHeight();
    // The configured speed counts reel heights per second, so reels of different heights turn over
    // at the same rate.
    m_fullSpeed = m_config.m_spinSpeed * height;
    m_baseSpeed = (m_up ? kBaseSpeedFactor : -kBaseSpeedFactor) * height;
    m_speed = m_baseSpeed;
    // Full speed is reached after the boxes have moved by one reel height.
    const float rampTime = std::fabs(2 * height / (m_baseSpeed + m_fullSpeed));
    // With a height of 400, a base speed of 100 and a full speed of 700, the ramp takes 1 s and
    // the acceleration is 600. A reel without height gives 0 / 0, which fails the comparison, and
    // the acceleration stays 0.
    m_acceleration = rampTime > 0 ? (m_fullSpeed - m_baseSpeed) / rampTime : 0.0f;
    m_spinState = eSpinState::SPINNING;

    if (!m_config.m_spinMusic.empty()) m_musicId = SoundsHandler::playMusic(m_config.m_spinMusic, false);
    SoundsHandler::playSfx(m_config.m_spinStartSfx);
}

void VerticalReelSpinStrategyDefault::doStep(float dt) {
    if (m_spinState == eSpinState::STOPPED || m_target == nullptr) return;
    const float v = m_speed + m_acceleration * dt;
    // Keeps the speed between base and full. Downwards both are negative, so min and max trade
    // places: with -100 and -700, a value of -800 becomes -700. While braking, the same limit
    // keeps the strip creeping at the base speed until the target arrives.
    m_speed = m_up ? std::max(m_baseSpeed, std::min(m_fullSpeed, v)) : std::min(m_baseSpeed, std::max(m_fullSpeed, v));
    m_timeLeft -= dt;
    // Runs before the move, so it judges the positions the last frame left.
    checkAndPlayClickSound();
    const bool wrapped = updateBoxesPositions(m_speed * dt);

    const float middle = reelHeight() * 0.5f;
    if (m_spinState == eSpinState::STOPPING) {
        const float d = middle - m_target->getPositionY();
        if ((m_up && d < 0) || (!m_up && d > 0)) {
            // The target has passed the middle line this frame: it is put back onto it.
            updateBoxesPositions(d);
            finishSpin();
        }
        return;
    }
    // Braking starts in the frame that carries the target to the entry end, which leaves it the
    // way from there to the middle line to slow down in.
    if (m_timeLeft <= 0 && wrapped) {
        const float d = middle - m_target->getPositionY();
        // The constant deceleration that reaches the base speed after the distance d.
        const float brakeTime = std::fabs(2 * d / (m_speed + m_baseSpeed));
        // With 300 to go, a speed of 500 and a base speed of 100, braking takes 1 s at -400 and
        // covers 500 - 200 = 300.
        m_acceleration = brakeTime > 0 ? (m_baseSpeed - m_speed) / brakeTime : 0.0f;
        m_spinState = eSpinState::STOPPING;
    }
}

// Moves all boxes by the signed shift, then wraps those beyond the exit edge. The result tells
// whether the target was among the wrapped ones, which is the signal doStep waits for before
// braking.
bool VerticalReelSpinStrategyDefault::updateBoxesPositions(float shift) {
    const float height = reelHeight();
    for (IBoxElement* box : m_boxes) {
        const float y = box->getPositionY() + shift;
        box->setPositionY(y);
        const float half = box->getContentSize().height * 0.5f;
        // Set before the wrapping below: a box about to wrap is hidden here and stays so until a
        // later call finds it inside the reel.
        box->setVisible(y <= height + half && y >= -half);
    }
    bool targetWrapped = false;
    // A box put against its new neighbour may itself stand beyond the edge: wrap until none does.
    for (size_t moves = 0; moves < m_boxes.size(); ++moves) {
        if (m_up) {
            IBoxElement* top = m_boxes.back();
            if (!(top->getPositionY() > height + top->getContentSize().height * 0.5f)) break;
            const IBoxElement* bottom = m_boxes.front();
            // Puts the box edge to edge under the lowest one: below a box of height 100 at 50, a
            // box of height 60 goes to 50 - 50 - 30 = -30. The queue is then turned the same way
            // to stay sorted by position.
            top->setPositionY(bottom->getPositionY() - bottom->getBoundingBox().size.height * 0.5f -
                              top->getBoundingBox().size.height * 0.5f);
            m_boxes.pop_back();
            m_boxes.push_front(top);
            targetWrapped = targetWrapped || top == m_target;
        } else {
            IBoxElement* bottom = m_boxes.front();
            if (!(bottom->getPositionY() < -bottom->getContentSize().height * 0.5f)) break;
            const IBoxElement* top = m_boxes.back();
            bottom->setPositionY(top->getPositionY() + top->getBoundingBox().size.height * 0.5f +
                                 bottom->getBoundingBox().size.height * 0.5f);
            m_boxes.pop_front();
            m_boxes.push_back(bottom);
            targetWrapped = targetWrapped || bottom == m_target;
        }
    }
    return targetWrapped;
}

void VerticalReelSpinStrategyDefault::checkAndPlayClickSound() {
    const std::vector<std::string>& clicks = m_config.m_clickSfxs;
    if (clicks.empty()) return;
    // Drawn on every call, before it is known whether a click is due, so each frame of a reel with
    // click sounds uses up one random number.
    const auto click = static_cast<size_t>(BonusRandom::below(static_cast<int32_t>(clicks.size())));
    const float height = reelHeight();
    const float middle = height * 0.5f;
    const IBoxElement* nearest = nullptr;
    float nearestDistance = height;
    for (const IBoxElement* box : m_boxes) {
        const float distance = std::fabs(middle - box->getPositionY());
        if (distance < nearestDistance) {
            nearest = box;
            nearestDistance = distance;
        }
    }
    // A click sounds when another box becomes the nearest to the middle line, not on each frame.
    // The last one is remembered across spins.
    if (nearest != nullptr && nearest != m_lastClickedBox) {
        m_lastClickedBox = nearest;
        SoundsHandler::playSfx(clicks[click]);
    }
}

void VerticalReelSpinStrategyDefault::finishSpin() {
    m_spinState = eSpinState::STOPPED;
    // The spin is over now: a spin started before the next frame has its own music and callback.
    const int musicId = m_musicId;
    m_musicId = -1;
    m_target = nullptr;
    // Takes its own copies of the music id and the sound and takes over the callback, so it needs
    // nothing from the strategy when it runs later.
    auto finish = [musicId, stopSfx = m_config.m_spinStopSfx, callback = std::move(m_callback)] {
        if (musicId != -1) SoundsHandler::stopMusic(musicId);
        SoundsHandler::playSfx(stopSfx);
        if (callback) callback();
    };
    m_callback = nullptr;
    engine::Node* reel = m_reel.get();
    // With the reel gone there is no node to run the action, so the end is reported at once.
    if (reel == nullptr) {
        finish();
        return;
    }
    // Stepped from the per-frame update, an action runs in the same frame; one started by an
    // action runs in the next.
    engine::WeakRef<engine::Node> target(reel);
    reel->runAction(engine::CallFunction::create([target, finish = std::move(finish)] {
        if (engine::Node* node = target.get()) node->runAction(engine::CallFunction::create(finish));
    }));
}
