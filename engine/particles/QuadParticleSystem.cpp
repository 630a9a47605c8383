/*
 * Both factories allocate with nothrow new and pass the raw system to build, which runs the init
 * steps and returns an autoreleased system, or nullptr when allocation or a step fails.
 */
#include "engine/particles/QuadParticleSystem.h"

#include <new>

namespace engine {

namespace {

template <class Init>
QuadParticleSystem* build(QuadParticleSystem* system, Init init) {
    if (system == nullptr) return nullptr;
    if (!init(system)) {
        // Gives up the creation reference, as no caller ever receives the failed system.
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

}  // namespace

QuadParticleSystem* QuadParticleSystem::create(const std::string& plistFile) {
    QuadParticleSystem* system = new (std::nothrow) QuadParticleSystem();
    // The && stops at the first failure, so the plist is not read when init() fails.
    return build(system, [&](QuadParticleSystem* s) { return s->init() && s->initWithFile(plistFile); });
}

QuadParticleSystem* QuadParticleSystem::createEmpty() {
    QuadParticleSystem* system = new (std::nothrow) QuadParticleSystem();
    return build(system, [](QuadParticleSystem* s) { return s->init() && s->initEmpty(); });
}

}  // namespace engine
