#pragma once

#include "bonusengine/ui/IFrameEventProcessor.h"

// Restarts the particle system a "ParticleReload" key frame belongs to, so an animation fires
// its effects again on every play. It keeps every such event, particle system or not.
class ParticleReloadFrameEventProcessor : public IFrameEventProcessor {
public:
    ParticleReloadFrameEventProcessor();

protected:
    bool processFrameEventImpl(const engine::TimelineEvent* eventFrame) override;
};
