#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioBackend;

// Plays keep their state and timing on engine time: they advance only in update(dt),
// which the Director calls once per frame, and only while playing.
//   - Ids count up from 0 and are never reused (until end() resets the engine).
//   - A name that resolves to nothing through the search paths, or that the backend
//     refuses, plays nothing: kInvalidAudioId and no callback.
//   - A non-looping play that reaches its duration ends: its state becomes Error, then
//     its finish callback runs (in id order among plays ending in the same update).
//     A looping play never ends by itself. stop() ends a play without its callback.
//   - Callbacks may start, stop, pause and resume plays. A play started inside update()
//     first advances in the next update().
class AudioEngine {
public:
    static constexpr int kInvalidAudioId = -1;
    enum class AudioState { Error = -1, Initializing = 0, Playing = 1, Paused = 2 };
    using FinishCallback = std::function<void(int audioId, const std::string& file)>;

    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    static void setFinishCallback(int audioId, FinishCallback callback);  // one per id; replaces
    static void stop(int audioId);
    static void stopAll();
    static void pause(int audioId);
    static void pauseAll();
    static void resume(int audioId);
    static void resumeAll();
    static AudioState getState(int audioId);  // Error for an unknown or ended id
    static void setVolume(int audioId, float volume);  // clamped to [0, 1]
    static float getVolume(int audioId);               // 0 for an unknown id
    static void setLoop(int audioId, bool loop);
    static bool isLoop(int audioId);
    static double getDuration(int audioId);     // seconds; -1 when unknown
    static double getCurrentTime(int audioId);  // seconds into the play (into the current pass when looping); -1 when unknown
    // Completes at step 2 of the next frame (never inside the call) with true when the
    // file resolves and the backend accepts it.
    static void preload(const std::string& file, std::function<void(bool ok)> done = {});
    static void uncache(const std::string& file);
    static void uncacheAll();

    static void setBackend(std::unique_ptr<AudioBackend> backend);  // null restores the headless backend
    static AudioBackend& backend();

    // Ends a play now as if it had reached its end: state Error, then its finish callback.
    // For backends that learn of a natural end themselves, and for tests; main thread only,
    // and outside update() or from a callback. False when the id is not a live play.
    static bool notifyFinished(int audioId);

    static void update(float dt);  // the Director's frame step only
    // Stops every play through the backend, forgets all plays and preloads, restores the
    // headless backend and restarts ids at 0 (engine reset).
    static void end();
};

}  // namespace engine
