#pragma once

#include <string>

namespace engine {

// What stands behind AudioEngine: a sound device, or nothing. The engine keeps every
// play's state and timing itself; a backend only mirrors the calls. A backend that
// learns of a play's natural end by itself (a device callback) reports it through
// AudioEngine::notifyFinished on the main thread.
class AudioBackend {
public:
    virtual ~AudioBackend();

    // Starts a play. durationOut arrives as SoundInfo::kDefaultDuration; set it to the
    // play's length in seconds, or to a negative value when the length is unknown (the
    // play then ends only through AudioEngine::notifyFinished or stop). False refuses the play.
    virtual bool open(int audioId, const std::string& fullPath, bool loop, float volume, double& durationOut) = 0;
    virtual void stop(int audioId);
    virtual void pause(int audioId);
    virtual void resume(int audioId);
    virtual void setVolume(int audioId, float volume);
    virtual bool preload(const std::string& fullPath);  // true accepts the file
    virtual void uncache(const std::string& fullPath);
};

}  // namespace engine
