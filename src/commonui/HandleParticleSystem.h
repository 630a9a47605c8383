#pragma once

#include <string>

namespace engine {
class Timeline;
class TimelineEvent;
}  // namespace engine

// Restarts particle systems on a named frame event of editor timelines, so that an animation
// can fire its effects again on every play.
class HandleParticleSystem {
public:
    static const std::string m_particleSystemEventName;  // "ParticleReload"

    // Installs onFrameEvent as the timeline's frame-event callback.
    static void setFrameEventCallFunc(engine::Timeline* timeline);
    // A "ParticleReload" event on a quad particle system restarts its emission; every other
    // frame is ignored.
    static void onFrameEvent(engine::TimelineEvent* frame);
};
