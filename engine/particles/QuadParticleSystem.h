#pragma once

#include <string>

#include "engine/particles/ParticleSystem.h"

namespace engine {

// The particle system scene files create: textured quads for a renderer, headless timing.
class QuadParticleSystem : public ParticleSystem {
public:
    static QuadParticleSystem* create(const std::string& plistFile);  // nullptr when missing or malformed
    static QuadParticleSystem* createEmpty();                         // inactive, no file

protected:
    QuadParticleSystem() = default;
    ~QuadParticleSystem() override = default;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
};

}  // namespace engine
