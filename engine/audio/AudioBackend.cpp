#include "engine/audio/AudioBackend.h"

namespace engine {

AudioBackend::~AudioBackend() = default;

void AudioBackend::stop(int /*audioId*/) {}
void AudioBackend::pause(int /*audioId*/) {}
void AudioBackend::resume(int /*audioId*/) {}
void AudioBackend::setVolume(int /*audioId*/, float /*volume*/) {}
bool AudioBackend::preload(const std::string& /*fullPath*/) { return true; }
void AudioBackend::uncache(const std::string& /*fullPath*/) {}

}  // namespace engine
