#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/app/Director.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SoundInfo.h"
#include "engine/base/Log.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "engine";
// Same tolerance as every other engine deadline, so that n frames of 1/n s reach 1 s exactly.
constexpr double kDeadlineEpsilon = 1e-6;

struct Play {
    std::string file;      // as the caller named it; handed back to the finish callback
    std::string fullPath;
    bool loop = false;
    float volume = 1.0f;
    double duration = SoundInfo::kDefaultDuration;  // negative: unknown, ends only when told
    double elapsed = 0;
    AudioEngine::AudioState state = AudioEngine::AudioState::Playing;
    AudioEngine::FinishCallback callback;
};

struct EngineState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
    std::map<int, Play> plays;       // ordered by id: end callbacks run in id order
    std::set<std::string> known;     // full paths the backend was given, for uncacheAll
    int nextId = 0;
};

std::unique_ptr<EngineState> g_state;
// Bumped by end(), so that an update whose callback reset the engine stops touching it.
unsigned g_generation = 0;

EngineState& state() {
    if (!g_state) {
        g_state = std::make_unique<EngineState>();
    }
    return *g_state;
}

Play* findPlay(int audioId) {
    if (!g_state) {
        return nullptr;
    }
    auto it = g_state->plays.find(audioId);
    return it == g_state->plays.end() ? nullptr : &it->second;
}

float clampVolume(float volume) {
    if (std::isnan(volume)) {
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

std::string resolve(const std::string& file) {
    return file.empty() ? std::string() : FileUtils::getInstance()->fullPathFor(file);
}

// The ids of every current play, taken before a loop whose calls may end or start plays.
std::vector<int> playIds() {
    std::vector<int> ids;
    ids.reserve(g_state->plays.size());
    for (const auto& [id, play] : g_state->plays) {
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    const std::string fullPath = resolve(file);
    if (fullPath.empty()) {
        log(LogLevel::Error, kTag, "audio: cannot play '%s': file not found", file.c_str());
        return kInvalidAudioId;
    }
    EngineState& s = state();
    // The id is spent even when the backend refuses: the backend has seen it.
    const int audioId = s.nextId++;
    const float clamped = clampVolume(volume);
    double duration = SoundInfo::kDefaultDuration;
    s.known.insert(fullPath);
    if (!s.backend->open(audioId, fullPath, loop, clamped, duration)) {
        log(LogLevel::Error, kTag, "audio: cannot play '%s': refused by the audio backend", fullPath.c_str());
        return kInvalidAudioId;
    }
    Play play;
    play.file = file;
    play.fullPath = fullPath;
    play.loop = loop;
    play.volume = clamped;
    play.duration = std::isnan(duration) ? -1.0 : duration;
    state().plays.emplace(audioId, std::move(play));
    return audioId;
}

void AudioEngine::setFinishCallback(int audioId, FinishCallback callback) {
    if (Play* play = findPlay(audioId)) {
        play->callback = std::move(callback);
    }
}

void AudioEngine::stop(int audioId) {
    if (findPlay(audioId) == nullptr) {
        return;
    }
    g_state->plays.erase(audioId);
    g_state->backend->stop(audioId);
}

void AudioEngine::stopAll() {
    if (!g_state) {
        return;
    }
    std::vector<int> ids = playIds();
    g_state->plays.clear();
    for (int id : ids) {
        state().backend->stop(id);
    }
}

void AudioEngine::pause(int audioId) {
    Play* play = findPlay(audioId);
    if (play == nullptr || play->state != AudioState::Playing) {
        return;
    }
    play->state = AudioState::Paused;
    g_state->backend->pause(audioId);
}

void AudioEngine::pauseAll() {
    if (!g_state) {
        return;
    }
    std::vector<int> ids = playIds();
    for (int id : ids) {
        pause(id);
    }
}

void AudioEngine::resume(int audioId) {
    Play* play = findPlay(audioId);
    if (play == nullptr || play->state != AudioState::Paused) {
        return;
    }
    play->state = AudioState::Playing;
    g_state->backend->resume(audioId);
}

void AudioEngine::resumeAll() {
    if (!g_state) {
        return;
    }
    std::vector<int> ids = playIds();
    for (int id : ids) {
        resume(id);
    }
}

AudioEngine::AudioState AudioEngine::getState(int audioId) {
    const Play* play = findPlay(audioId);
    return play == nullptr ? AudioState::Error : play->state;
}

void AudioEngine::setVolume(int audioId, float volume) {
    Play* play = findPlay(audioId);
    if (play == nullptr) {
        return;
    }
    play->volume = clampVolume(volume);
    g_state->backend->setVolume(audioId, play->volume);
}

float AudioEngine::getVolume(int audioId) {
    const Play* play = findPlay(audioId);
    return play == nullptr ? 0.0f : play->volume;
}

void AudioEngine::setLoop(int audioId, bool loop) {
    if (Play* play = findPlay(audioId)) {
        play->loop = loop;
    }
}

bool AudioEngine::isLoop(int audioId) {
    const Play* play = findPlay(audioId);
    return play != nullptr && play->loop;
}

double AudioEngine::getDuration(int audioId) {
    const Play* play = findPlay(audioId);
    return play == nullptr || play->duration < 0 ? -1.0 : play->duration;
}

double AudioEngine::getCurrentTime(int audioId) {
    const Play* play = findPlay(audioId);
    return play == nullptr ? -1.0 : play->elapsed;
}

void AudioEngine::preload(const std::string& file, std::function<void(bool ok)> done) {
    const std::string fullPath = resolve(file);
    bool ok = false;
    if (fullPath.empty()) {
        log(LogLevel::Error, kTag, "audio: cannot preload '%s': file not found", file.c_str());
    } else {
        EngineState& s = state();
        s.known.insert(fullPath);
        ok = s.backend->preload(fullPath);
        if (!ok) {
            log(LogLevel::Error, kTag, "audio: cannot preload '%s': refused by the audio backend", fullPath.c_str());
        }
    }
    if (done) {
        Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [done = std::move(done), ok]() { done(ok); });
    }
}

void AudioEngine::uncache(const std::string& file) {
    const std::string fullPath = resolve(file);
    if (fullPath.empty()) {
        return;
    }
    EngineState& s = state();
    s.known.erase(fullPath);
    s.backend->uncache(fullPath);
}

void AudioEngine::uncacheAll() {
    if (!g_state) {
        return;
    }
    std::set<std::string> known;
    known.swap(g_state->known);
    for (const std::string& fullPath : known) {
        state().backend->uncache(fullPath);
    }
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> newBackend) {
    state().backend = newBackend ? std::move(newBackend) : std::make_unique<HeadlessAudioBackend>();
}

AudioBackend& AudioEngine::backend() {
    return *state().backend;
}

bool AudioEngine::notifyFinished(int audioId) {
    Play* play = findPlay(audioId);
    if (play == nullptr) {
        return false;
    }
    // The play is forgotten before its callback runs, so the callback sees state Error
    // for its own id and may start a new play (which gets a new id) or reset the engine.
    FinishCallback callback = std::move(play->callback);
    const std::string file = play->file;
    g_state->plays.erase(audioId);
    if (callback) {
        callback(audioId, file);
    }
    return true;
}

void AudioEngine::update(float dt) {
    if (!g_state) {
        return;
    }
    const double step = dt > 0 ? static_cast<double>(dt) : 0.0;
    // First every play that was playing when the update began advances; only then do the
    // callbacks run, so nothing they start, stop or pause changes this frame's timing.
    std::vector<int> ended;
    for (auto& [id, play] : g_state->plays) {
        if (play.state != AudioState::Playing) {
            continue;
        }
        play.elapsed += step;
        if (play.duration < 0) {
            continue;  // unknown length: the backend reports the end
        }
        if (play.loop) {
            if (play.duration <= kDeadlineEpsilon) {
                play.elapsed = 0;
            } else if (play.elapsed >= play.duration - kDeadlineEpsilon) {
                play.elapsed = std::fmod(play.elapsed, play.duration);
                if (play.elapsed >= play.duration - kDeadlineEpsilon) {
                    play.elapsed = 0;
                }
            }
        } else if (play.elapsed >= play.duration - kDeadlineEpsilon) {
            play.elapsed = play.duration;
            play.state = AudioState::Error;
            ended.push_back(id);
        }
    }
    const unsigned generation = g_generation;
    for (int id : ended) {
        if (g_generation != generation) {
            return;  // a callback reset the engine
        }
        // A play stopped by an earlier callback of this update is gone: stop means no callback.
        const Play* play = findPlay(id);
        if (play != nullptr && play->state == AudioState::Error) {
            notifyFinished(id);
        }
    }
}

void AudioEngine::end() {
    if (!g_state) {
        return;
    }
    ++g_generation;
    // Detach first: anything the backend does while stopping sees a fresh engine.
    std::unique_ptr<EngineState> old = std::move(g_state);
    for (const auto& [id, play] : old->plays) {
        old->backend->stop(id);
    }
}

}  // namespace engine
