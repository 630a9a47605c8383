#pragma once

#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The default backend: no device. Every resolvable file plays; its duration comes
// from the file's header (SoundInfo), read once per path and kept until uncached.
class HeadlessAudioBackend : public AudioBackend {
public:
    bool open(int audioId, const std::string& fullPath, bool loop, float volume, double& durationOut) override;
    bool preload(const std::string& fullPath) override;
    void uncache(const std::string& fullPath) override;

protected:
    double headerDuration(const std::string& fullPath);

private:
    std::unordered_map<std::string, double> m_durations;
};

}  // namespace engine
