/*
 * Loads a particle description and tracks its emission by time, deriving the particle count from
 * elapsed seconds instead of simulating single particles. While active, update() adds up emission
 * time; once emission stops, it measures the time since, until the last particles have outlived
 * their life. A finished system then leaves its parent or goes idle with its update unscheduled,
 * and the Director's clock stands in for the missed steps. Changes that could make updates matter
 * again must call wake() first, which adds the idle time and reschedules.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Plist.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-6;

// A missing key and a value that is not a number both give the fallback.
float number(const ValueMap& map, const char* key, float fallback) {
    auto it = map.find(key);
    return it != map.end() && it->second.isNumber() ? it->second.asFloat() : fallback;
}

// Keeps the trailing slash: "a/b.plist" gives "a/", and a path without a slash gives an empty
// string.
std::string directoryOf(const std::string& fullPath) {
    size_t slash = fullPath.find_last_of('/');
    return slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool ParticleSystem::initEmpty() {
    m_active = false;
    m_totalParticles = 0;
    m_emissionRate = 0;
    m_sinceStop = static_cast<double>(m_life) + m_lifeVariance;  // nothing was ever emitted
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathFor(plistFile);
    if (fullPath.empty()) {
        log(LogLevel::Error, "engine", "ParticleSystem: '%s': file not found", plistFile.c_str());
        return false;
    }
    std::string text;
    if (files->readContents(fullPath, text) != FileStatus::OK) {
        log(LogLevel::Error, "engine", "ParticleSystem: '%s': cannot be read", fullPath.c_str());
        return false;
    }
    Value root;
    std::string error;
    if (!plist::parse(text, root, &error)) {
        log(LogLevel::Error, "engine", "ParticleSystem: '%s': %s", fullPath.c_str(), error.c_str());
        return false;
    }
    if (!root.isMap()) {
        log(LogLevel::Error, "engine", "ParticleSystem: '%s': the root is not a dictionary", fullPath.c_str());
        return false;
    }
    // Members are written only from here on, so a failed read or parse leaves the object as it
    // was.
    m_fileName = plistFile;
    m_properties = root.asValueMap();
    m_duration = number(m_properties, "duration", kDurationInfinity);
    m_life = std::max(0.0f, number(m_properties, "life", 1));
    m_lifeVariance = std::max(0.0f, number(m_properties, "lifeVariance", 0));
    m_totalParticles = std::max(0, static_cast<int>(number(m_properties, "maxParticles", 50)));
    // By default the full count is emitted over one life: 50 particles with a life of 2 give 25
    // per second. A life of 0 would divide by zero, so the total itself becomes the rate.
    float defaultRate = m_life > 0 ? static_cast<float>(m_totalParticles) / m_life : static_cast<float>(m_totalParticles);
    m_emissionRate = std::max(0.0f, number(m_properties, "emissionRate", defaultRate));
    if (auto it = m_properties.find("autoRemoveOnFinish"); it != m_properties.end()) {
        m_autoRemoveOnFinish = it->second.asBool();
    }
    if (auto it = m_properties.find("texture"); it != m_properties.end() && !it->second.asString().empty()) {
        // The image sits beside the description, or anywhere on the search paths.
        std::string image = it->second.asString();
        std::optional<std::string> beside = FileUtils::joinUnder(directoryOf(fullPath), image);
        std::string source = beside && files->fileExists(*beside) ? *beside : image;
        m_texture = TextureCache::getInstance()->addImage(source);
        ENGINE_SOFT_ASSERT(m_texture, "ParticleSystem: '" + plistFile + "': texture '" + image + "' cannot be loaded");
    }
    m_active = true;
    return true;
}

void ParticleSystem::resetSystem() {
    // Must precede the resets, because settling the idle time writes m_sinceStop and
    // m_countedThrough. Without it an idle system would have no update to advance the new
    // emission.
    wake();
    m_active = true;
    m_countedThrough = -1;
    m_emissionTime = 0;
    m_sinceStop = 0;
    m_countAtStop = 0;
    ++m_resetCount;
}

void ParticleSystem::stopSystem() {
    if (!m_active) return;
    // Taken while m_active is still true, since getParticleCount() computes from emission time
    // only then.
    m_countAtStop = getParticleCount();
    m_active = false;
    m_sinceStop = 0;
}

int ParticleSystem::getParticleCount() const {
    if (m_active) {
        // The epsilon absorbs float rounding: at 10 per second, a time of 0.7f gives 6.9999999,
        // which would otherwise floor to 6 instead of 7.
        double emitted = std::floor(static_cast<double>(m_emissionRate) * m_emissionTime + kTimeEpsilon);
        return static_cast<int>(std::min<double>(m_totalParticles, std::max(0.0, emitted)));
    }
    // After a stop the count does not fade: it holds its value until life plus variance has
    // passed, then drops to 0.
    return particlesGone() ? 0 : m_countAtStop;
}

bool ParticleSystem::particlesGone() const {
    return m_sinceStop >= static_cast<double>(m_life) + m_lifeVariance - kTimeEpsilon;
}

void ParticleSystem::setLife(float seconds) {
    // A longer life can bring particles back, so idle time is counted first. With no variance, a
    // system 4 seconds past its stop shows particles again when life goes from 1 to 5, and needs
    // updates for the last second.
    wake();
    m_life = seconds;
}

void ParticleSystem::setLifeVariance(float seconds) {
    wake();
    m_lifeVariance = seconds;
}

void ParticleSystem::setAutoRemoveOnFinish(bool on) {
    // Only switching on needs an update, to let a system that has already finished remove itself.
    if (on) wake();
    m_autoRemoveOnFinish = on;
}

void ParticleSystem::settleIdle() {
    if (!m_idle) return;
    m_idle = false;
    if (Director* director = Director::existingInstance()) {
        // The frame whose time is the current total may still be before its update step.
        m_countedThrough = director->getTotalTime();
        // Going idle at clock 10 and settling at 12.5 adds 2.5 seconds. Without a Director nothing
        // is added.
        m_sinceStop += std::max(0.0, m_countedThrough - m_idleSince);
    }
}

void ParticleSystem::wake() {
    if (!m_idle) return;
    settleIdle();
    // Off the stage, scheduling is left to onEnter().
    if (isRunning()) scheduleUpdate();
}

void ParticleSystem::onExit() {
    // Off the stage no update runs, so no time passes for the particles.
    settleIdle();
    Node::onExit();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Scheduled on every entry: removal with cleanup drops the update, re-adding brings it back.
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    if (m_active) {
        m_emissionTime += dt;
        if (m_duration != kDurationInfinity && m_emissionTime >= m_duration - kTimeEpsilon) {
            // Time beyond the end of emission already counts toward the particles' lives.
            double beyond = std::max(0.0, m_emissionTime - m_duration);
            // Emission time is cut to the duration before stopSystem() takes the count, and
            // m_sinceStop is set after it because it zeroes that field. With a duration of 2,
            // going from 1.9 by 0.3 counts particles at 2 and starts their decay at 0.2.
            m_emissionTime = std::max(0.0, static_cast<double>(m_duration));
            stopSystem();
            m_sinceStop = beyond;
        }
        return;
    }
    if (m_idle) {
        // A direct call while idle: the idle time is counted, then this step as usual.
        settleIdle();
        m_countedThrough = -1;
    }
    Director* director = Director::existingInstance();
    // settleIdle() has already counted up to this clock value, so adding dt too would count the
    // frame twice. The mark is then cleared, so it skips one step only.
    if (director != nullptr && director->getTotalTime() == m_countedThrough) {
        m_countedThrough = -1;
    } else {
        m_sinceStop += dt;
    }
    if (!particlesGone()) return;
    if (m_autoRemoveOnFinish) {
        if (getParent() != nullptr) removeFromParent(true);
        // Return without touching a member: the parent may have held the last reference.
        return;
    }
    // Every later update would only add to the time since the last emission; the engine
    // clock keeps that count until something can make it matter again.
    if (isRunning() && director != nullptr) {
        m_idle = true;
        m_idleSince = director->getTotalTime();
        unscheduleUpdate();
    }
}

}  // namespace engine
