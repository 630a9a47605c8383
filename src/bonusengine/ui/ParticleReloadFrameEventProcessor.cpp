#include "bonusengine/ui/ParticleReloadFrameEventProcessor.h"

#include "commonui/HandleParticleSystem.h"
#include "engine/editor/Timeline.h"

ParticleReloadFrameEventProcessor::ParticleReloadFrameEventProcessor()
    : IFrameEventProcessor(HandleParticleSystem::m_particleSystemEventName) {}

bool ParticleReloadFrameEventProcessor::processFrameEventImpl(const engine::TimelineEvent* eventFrame) {
    // The shared handler only reads the frame; it restarts the node the frame points at.
    HandleParticleSystem::onFrameEvent(const_cast<engine::TimelineEvent*>(eventFrame));
    return true;
}
