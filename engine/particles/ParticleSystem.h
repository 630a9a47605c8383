#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/services/Value.h"

namespace engine {

class Texture;

// An emitter kept headless: it counts emission time and how many particles would be alive, on
// the engine clock, so that effects can be started, stopped and awaited by stepping frames.
//
// Description (a plist dictionary): `duration` (seconds, -1 = forever, default -1), `life`
// (default 1), `lifeVariance` (0), `maxParticles` (50), `emissionRate` (maxParticles ÷ life),
// `texture` (optional image), `autoRemoveOnFinish` (false). Every key, ours and others, stays
// readable through getProperties() for a renderer.
//
// Timing: a system is active from creation. Each update while active adds dt to the emission
// time; with a duration other than -1, the system stops when the emission time reaches it.
// Particles count as alive until life + life variance after the last emission. The particle
// count is min(total, floor(emission rate × emission time)) while active, stays at that value
// until the last particles are gone, then is 0. With auto-remove on, the update that finds the
// last particles gone removes the system from its parent with cleanup.
//
// A stopped system whose particles are all gone has nothing left to count, so it takes its
// update off the scheduler (most of a scene's effects sit stopped most of the time) and puts it
// back when it is reset, when auto-remove is turned on, or when a lifetime change may bring
// particles that ended after its last emission back to life.
class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;

    void resetSystem();  // emission restarts from time 0, active; the reset counter goes up
    void stopSystem();   // emission ends at once
    bool isActive() const { return m_active; }

    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    float getLife() const { return m_life; }
    void setLife(float seconds);
    float getLifeVariance() const { return m_lifeVariance; }
    void setLifeVariance(float seconds);
    float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    void setAutoRemoveOnFinish(bool on);
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

    int getTotalParticles() const { return m_totalParticles; }
    void setTotalParticles(int count) { m_totalParticles = count < 0 ? 0 : count; }
    int getParticleCount() const;
    unsigned getResetCount() const { return m_resetCount; }
    double getEmissionTime() const { return m_emissionTime; }

    const std::string& getFileName() const { return m_fileName; }
    const ValueMap& getProperties() const { return m_properties; }
    Texture* getTexture() const { return m_texture.get(); }

    void onEnter() override;
    void onExit() override;
    // Scheduled every frame while running, except while stopped with no particles left; may be
    // called directly.
    void update(float dt) override;

protected:
    ParticleSystem();
    ~ParticleSystem() override;
    bool init() override;
    // Reads the description from a plist file; false (and a log line) when it is missing or
    // not a dictionary.
    bool initWithFile(const std::string& plistFile);
    // An inactive system without a file.
    bool initEmpty();

private:
    template <class U, class... A>
    friend U* createObject(A&&...);

    bool particlesGone() const;
    // Puts back the update taken off while idle, first counting the engine time that passed
    // without it toward the time since the last emission.
    void wake();
    // Counts the engine time spent idle and forgets the idle state, without scheduling.
    void settleIdle();

    std::string m_fileName;
    ValueMap m_properties;
    RefPtr<Texture> m_texture;
    float m_duration = kDurationInfinity;
    float m_life = 1;
    float m_lifeVariance = 0;
    float m_emissionRate = 50;
    int m_totalParticles = 50;
    bool m_autoRemoveOnFinish = false;

    bool m_active = false;
    double m_emissionTime = 0;
    double m_sinceStop = 0;      // time since emission ended
    int m_countAtStop = 0;       // the count frozen when emission ended
    unsigned m_resetCount = 0;
    bool m_idle = false;         // the update was taken off the scheduler with nothing to count
    double m_idleSince = 0;      // the engine time it was taken off
    // The engine time already counted on waking: an update within that same frame has had its
    // step counted and adds nothing.
    double m_countedThrough = -1;
};

}  // namespace engine
