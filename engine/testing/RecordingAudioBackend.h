#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/HeadlessAudioBackend.h"

namespace engine::testing {

// A headless backend that records every call the audio engine makes to it.
// Ops: "open", "stop", "pause", "resume", "setVolume", "preload", "uncache".
// Calls about a play carry the file, loop flag and volume of its open (the volume as of
// the call); preload and uncache carry audioId -1.
class RecordingAudioBackend : public HeadlessAudioBackend {
public:
    struct Call {
        std::string op;
        int audioId = -1;
        std::string file;
        bool loop = false;
        float volume = 0;
    };

    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<std::string> ops() const;  // just the op names, in order
    void clear() { m_calls.clear(); }

    // Plays whose full path ends with fileSuffix last this long instead of their header's
    // duration (the most recent matching override wins).
    void setDuration(const std::string& fileSuffix, double seconds);
    // Open and preload of full paths ending with fileSuffix are refused (still recorded).
    void refuse(const std::string& fileSuffix);
    // Ends the play now and runs its finish callback, as a device reporting its end would.
    // Between frames only. Does nothing for an id that is not playing.
    void finishNow(int audioId);

    bool open(int audioId, const std::string& fullPath, bool loop, float volume, double& durationOut) override;
    void stop(int audioId) override;
    void pause(int audioId) override;
    void resume(int audioId) override;
    void setVolume(int audioId, float volume) override;
    bool preload(const std::string& fullPath) override;
    void uncache(const std::string& fullPath) override;

private:
    void record(const std::string& op, int audioId);

    std::vector<Call> m_calls;
    bool refused(const std::string& fullPath) const;

    std::vector<std::pair<std::string, double>> m_durations;
    std::vector<std::string> m_refused;
    std::map<int, Call> m_opened;  // what each id was opened with
};

}  // namespace engine::testing
