/*
 * Logs each backend call before acting on it, so refused opens and preloads show up too. What an
 * id was opened with is kept apart from the log, which lets later calls on that id repeat its
 * file, loop flag and volume. Opening and caching are passed on to the headless backend unless
 * refused.
 */
#include "engine/testing/RecordingAudioBackend.h"

#include "engine/audio/AudioEngine.h"

namespace engine::testing {

std::vector<std::string> RecordingAudioBackend::ops() const {
    std::vector<std::string> names;
    names.reserve(m_calls.size());
    for (const Call& call : m_calls) {
        names.push_back(call.op);
    }
    return names;
}

void RecordingAudioBackend::setDuration(const std::string& fileSuffix, double seconds) {
    m_durations.emplace_back(fileSuffix, seconds);
}

void RecordingAudioBackend::refuse(const std::string& fileSuffix) {
    m_refused.push_back(fileSuffix);
}

bool RecordingAudioBackend::refused(const std::string& fullPath) const {
    for (const std::string& suffix : m_refused) {
        if (fullPath.ends_with(suffix)) {
            return true;
        }
    }
    return false;
}

void RecordingAudioBackend::finishNow(int audioId) {
    // May run callbacks that replace or reset the audio engine (and so destroy this
    // backend): nothing of this object is touched afterwards.
    AudioEngine::notifyFinished(audioId);
}

// An id that was never opened is logged with an empty file and default values. clear() empties
// only the log, so calls after it still find the details of an earlier open.
void RecordingAudioBackend::record(const std::string& op, int audioId) {
    Call call;
    auto it = m_opened.find(audioId);
    if (it != m_opened.end()) {
        call = it->second;
    }
    call.op = op;
    call.audioId = audioId;
    m_calls.push_back(call);
}

bool RecordingAudioBackend::open(int audioId, const std::string& fullPath, bool loop, float volume,
                                 double& durationOut) {
    Call call {"open", audioId, fullPath, loop, volume};
    m_opened[audioId] = call;
    m_calls.push_back(call);
    if (refused(fullPath) || !HeadlessAudioBackend::open(audioId, fullPath, loop, volume, durationOut)) {
        return false;
    }
    // Searched from the newest override back: after ".mp3" at 2 s and then "win.mp3" at 5 s, a
    // path ending in "win.mp3" lasts 5 s. Added the other way round, ".mp3" would win with 2 s.
    for (auto it = m_durations.rbegin(); it != m_durations.rend(); ++it) {
        if (fullPath.ends_with(it->first)) {
            durationOut = it->second;
            break;
        }
    }
    return true;
}

void RecordingAudioBackend::stop(int audioId) {
    record("stop", audioId);
}

void RecordingAudioBackend::pause(int audioId) {
    record("pause", audioId);
}

void RecordingAudioBackend::resume(int audioId) {
    record("resume", audioId);
}

void RecordingAudioBackend::setVolume(int audioId, float volume) {
    auto it = m_opened.find(audioId);
    if (it != m_opened.end()) {
        // Stored as well, so that a later pause or stop reports the new volume.
        it->second.volume = volume;
    }
    record("setVolume", audioId);
    // Needed for an id without an open, whose logged volume would otherwise be 0.
    m_calls.back().volume = volume;
}

bool RecordingAudioBackend::preload(const std::string& fullPath) {
    m_calls.push_back({"preload", -1, fullPath, false, 0});
    // A refused path returns false without reaching the headless backend.
    return !refused(fullPath) && HeadlessAudioBackend::preload(fullPath);
}

void RecordingAudioBackend::uncache(const std::string& fullPath) {
    m_calls.push_back({"uncache", -1, fullPath, false, 0});
    HeadlessAudioBackend::uncache(fullPath);
}

}  // namespace engine::testing
