/*
 * Plays a list of tracks back to back and pauses or stops them some time after a spin ends. play
 * resumes a paused track or draws the next one through selectNextTrack, and _onStop calls play
 * again when a track ends by itself. m_isStopping tells such an end from a requested stop, so it
 * has to be set before Sound::stop runs. A non-empty m_filePath marks a selected track that play
 * may still resume.
 */
#include "levelassets/ReelSpinMusic.h"

#include <cstdlib>

#include "commonui/ISoundDelegate.h"
#include "commonui/SoundsHandler.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Assert.h"
#include "engine/scheduler/Scheduler.h"

namespace {

constexpr const char* kPauseKey = "onPauseSelector";

// Null when no Director exists; scheduling and cancelling are then skipped.
engine::Scheduler* scheduler() {
    return engine::Director::hasInstance() ? engine::Director::getInstance()->getScheduler() : nullptr;
}

}  // namespace

const std::map<std::string, ReelSpinMusic::eContinuation> ReelSpinMusic::s_ContinuationMap = {
    {"continue", Continue},
    {"CONTINUE", Continue},
    {"restart", Restart},
    {"RESTART", Restart},
};

const std::map<std::string, ReelSpinMusic::eSequence> ReelSpinMusic::s_SequenceMap = {
    {"in_order", InOrder},
    {"IN_ORDER", InOrder},
    {"random", Random},
    {"RANDOM", Random},
};

ReelSpinMusic* ReelSpinMusic::create(ISoundDelegate* delegate, eContinuation continuation, eSequence sequence,
                                     int residual) {
    return engine::createObject<ReelSpinMusic>(delegate, continuation, sequence, residual);
}

bool ReelSpinMusic::init(ISoundDelegate* delegate, eContinuation continuation, eSequence sequence, int residual) {
    if (!Sound::init("", delegate)) {
        return false;
    }
    m_continuation = continuation;
    m_sequence = sequence;
    m_residual = residual;
    return true;
}

// The scheduled pause captures this object, so it has to be removed before the object is gone.
ReelSpinMusic::~ReelSpinMusic() { cancelPendingPause(); }

void ReelSpinMusic::cancelPendingPause() {
    if (engine::Scheduler* s = scheduler()) {
        s->unscheduleAllForTarget(this);
    }
}

void ReelSpinMusic::setData(const SoundsBank::SpinMusicData& data) {
    if (!data.sequence.empty()) {
        const auto sequence = s_SequenceMap.find(data.sequence);
        // The lookup is case-sensitive: "random" and "RANDOM" pass, "Random" does not.
        GAME_ASSERT(sequence != s_SequenceMap.end(),
                    "Sequence specified for spin music doesn't exist in s_SequenceMap map");
        m_sequence = sequence->second;
    }
    if (!data.continuation.empty()) {
        const auto continuation = s_ContinuationMap.find(data.continuation);
        GAME_ASSERT(continuation != s_ContinuationMap.end(),
                    "Continuation specified for spin music doesn't exist in s_ContinuationMap map");
        m_continuation = continuation->second;
    }
    // -1 means the bank gives no residual; 0 is a real value and makes the spin's end take effect
    // without delay.
    if (data.residual != -1) {
        m_residual = data.residual;
    }
    clear();
    addTracks(data.tracks);
}

void ReelSpinMusic::clear() {
    m_isStopping = true;
    Sound::stop(false);
    m_isStopping = false;
    cancelPendingPause();
    m_tracks.clear();
    m_remainingTrackIndices.clear();
    m_filePath.clear();
}

void ReelSpinMusic::addTrack(const std::string& name) {
    std::string file = SoundsHandler::getSfxFilename(name);
    if (file.empty()) {
        return;
    }
    m_tracks.push_back(std::move(file));
    // A new track joins the current cycle at once; the third one added gets index 2.
    m_remainingTrackIndices.push_back(static_cast<int>(m_tracks.size()) - 1);
}

void ReelSpinMusic::addTracks(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        addTrack(name);
    }
    if (m_tracks.empty()) {
        addTrack(kDefaultTrack);
    }
}

int ReelSpinMusic::selectNextTrack() {
    m_filePath.clear();
    m_audioId = engine::AudioEngine::kInvalidAudioId;
    if (m_tracks.empty()) {
        return -1;
    }
    // Each index is drawn once before the list is refilled. With three tracks in order the draws
    // give 0, 1, 2, then 0 again; shuffled, the last track of one cycle can also be the first of
    // the next.
    if (m_remainingTrackIndices.empty()) {
        for (int index = 0; index < static_cast<int>(m_tracks.size()); ++index) {
            m_remainingTrackIndices.push_back(index);
        }
    }
    size_t position = 0;
    if (m_sequence == Random) {
        position = static_cast<size_t>(lrand48()) % m_remainingTrackIndices.size();
    }
    const int index = m_remainingTrackIndices[position];
    m_remainingTrackIndices.erase(m_remainingTrackIndices.begin() + static_cast<std::ptrdiff_t>(position));
    m_filePath = m_tracks[static_cast<size_t>(index)];
    return index;
}

int ReelSpinMusic::play(float volume, bool loop) {
    cancelPendingPause();
    m_isStopping = false;
    // A spin that starts within the residual time ends here: the pending pause is already
    // cancelled, the track plays on, and the new volume and loop values are not used.
    if (m_state == PLAYING) {
        return m_audioId;
    }
    if (!m_filePath.empty()) {
        if (m_continuation == Continue) {
            setVolume(volume);
            resume();
            return m_audioId;
        }
        // The paused track is ended before the next begins, so no paused play is left behind.
        m_isStopping = true;
        Sound::stop(false);
        m_isStopping = false;
    }
    selectNextTrack();
    Sound::play(volume, loop);
    return m_audioId;
}

void ReelSpinMusic::_onStop() {
    // The state has to change before play runs, which would otherwise return early as still
    // playing. Clearing the path below likewise keeps play from trying to resume the track that
    // has ended.
    m_state = STOPPED;
    m_pauseCount = 0;
    if (m_onStopped) {
        m_onStopped(this);
    }
    m_filePath.clear();
    if (!m_isStopping) {
        play(m_volume, m_isLooped);
    }
}

bool ReelSpinMusic::stop(bool uncache) {
    m_isStopping = true;
    return Sound::stop(uncache);
}

void ReelSpinMusic::pauseOnce() {
    if (m_state != PAUSED) {
        Sound::pause();
    }
}

void ReelSpinMusic::pauseImmediately() {
    cancelPendingPause();
    pauseOnce();
}

void ReelSpinMusic::pauseOrStopNow() {
    // m_isStopping is still true during this stop, so _onStop does not begin the next track; the
    // flag is reset only afterwards.
    if (m_continuation == Restart) {
        Sound::stop(false);
    } else {
        pauseOnce();
    }
    cancelPendingPause();
    m_isStopping = false;
    if (m_delegate != nullptr) {
        m_delegate->onSoundFinished(this);
    }
}

void ReelSpinMusic::stopAfterDelay() {
    if (m_residual > 0) {
        // A second call while the delay is running does not restart it. A residual of 2000
        // milliseconds becomes a delay of 2 seconds.
        if (m_isStopping) {
            return;
        }
        m_isStopping = true;
        if (engine::Scheduler* s = scheduler()) {
            s->schedule([this](float dt) { onPauseSelector(dt); }, this, 0.0f, 0, static_cast<float>(m_residual) * 0.001f,
                        false, kPauseKey);
        }
        return;
    }
    m_isStopping = true;
    pauseOrStopNow();
}

void ReelSpinMusic::onPauseSelector(float /*dt*/) { pauseOrStopNow(); }
