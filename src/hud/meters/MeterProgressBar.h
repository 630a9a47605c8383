#pragma once

#include <string>

class ClippingProgressBar;

namespace engine {
class EventDispatcher;
class Node;
class QuadParticleSystem;
class Scheduler;
}  // namespace engine

// Drives a meter's loading bar: shows a value at once, or moves the shown value towards a target
// at 50 percent per second one frame at a time. Every shown value and the end of every animated
// change go out as this meter's events, which the marker and the meter view follow. Values are
// percentages of the bar. Not an engine object: its timers are cancelled in reset and on destruction.
class MeterProgressBar {
public:
    static constexpr float kAnimatedSpeed = 50.0f;  // percent per second
    static constexpr const char* kDispatchUpdatedKey = "DispatchProgressBarUpdate";

    MeterProgressBar();
    ~MeterProgressBar();
    MeterProgressBar(const MeterProgressBar&) = delete;
    MeterProgressBar& operator=(const MeterProgressBar&) = delete;

    // barNode: the scene's loading bar, a ClippingProgressBar; its optional "nodeParticleEffects"
    // child is clipped to the fill and may hold the "meterExplodeParticleEffect" burst.
    void init(ClippingProgressBar* barNode, const std::string& meterName);

    void setProgressValueAnimated(int value);
    void setProgressValue(int value);

    // While the meter view is shown; an animated change must not be running.
    void activate();
    void deactivate();
    void startExplosionParticle() const;
    void reset();

    bool needsProcessing() const { return m_currentValue != m_targetValue; }

private:
    void scheduleUpdate();
    void update(float dt);
    void calculateProgressBarValue(float step);
    void checkProcessing(float dt);
    void updateProgressAndNotify(int percent);
    void dispatchProgressBarUpdatedEvent();
    void assertNotScheduled() const;
    void cancelTimers();

    ClippingProgressBar* m_progressBar;
    engine::Scheduler* m_scheduler;
    engine::EventDispatcher* m_eventDispatcher;
    engine::QuadParticleSystem* m_explosionParticle;
    std::string m_processSelectorKey;
    float m_currentValue;
    float m_targetValue;
    float m_speed;
    std::string m_meterName;
};
