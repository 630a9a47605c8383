/*
 * Hooks a static handler into a timeline so that a marked frame restarts the particle system on
 * that frame's node.
 */
#include "commonui/HandleParticleSystem.h"

#include "engine/editor/Timeline.h"
#include "engine/particles/QuadParticleSystem.h"

const std::string HandleParticleSystem::m_particleSystemEventName = "ParticleReload";

void HandleParticleSystem::setFrameEventCallFunc(engine::Timeline* timeline) {
    if (timeline != nullptr) {
        timeline->setFrameEventCallback(&HandleParticleSystem::onFrameEvent);
    }
}

void HandleParticleSystem::onFrameEvent(engine::TimelineEvent* frame) {
    if (frame == nullptr || frame->getEvent() != m_particleSystemEventName) {
        return;
    }
    // The cast yields null for any other kind of node, so a misplaced event does nothing.
    if (auto* particles = dynamic_cast<engine::QuadParticleSystem*>(frame->getNode())) {
        particles->resetSystem();
    }
}
