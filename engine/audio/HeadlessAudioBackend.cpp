/*
 * Accepts every open and preload, and routes both through one cache of durations by path, so a
 * preloaded file later opens without another disk read.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include "engine/audio/SoundInfo.h"

namespace engine {

double HeadlessAudioBackend::headerDuration(const std::string& fullPath) {
    auto it = m_durations.find(fullPath);
    if (it == m_durations.end()) {
        // A header that cannot be read is cached too, as kDefaultDuration, until uncache drops it.
        it = m_durations.emplace(fullPath, SoundInfo::fromFile(fullPath).getDuration()).first;
    }
    return it->second;
}

bool HeadlessAudioBackend::open(int /*audioId*/, const std::string& fullPath, bool /*loop*/, float /*volume*/,
                                double& durationOut) {
    durationOut = headerDuration(fullPath);
    return true;
}

bool HeadlessAudioBackend::preload(const std::string& fullPath) {
    headerDuration(fullPath);
    return true;
}

void HeadlessAudioBackend::uncache(const std::string& fullPath) {
    m_durations.erase(fullPath);
}

}  // namespace engine
