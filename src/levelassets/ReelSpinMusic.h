#pragma once

#include <map>
#include <string>
#include <vector>

#include "commonui/Sound.h"
#include "levelassets/SoundsBank.h"

class ISoundDelegate;

// The music of spinning reels: a list of tracks played one after another, in order or shuffled,
// every track once per cycle. At a spin's end it plays on for the residual time and only then
// pauses (to continue the same track next spin) or stops (to begin the next track next spin); a
// spin starting within that time finds it still playing.
//
// The app-wide sound manager starts it like any sound; when a track ends by itself the next one
// begins at the same volume without the manager noticing. A paused track is never paused a second
// time, so the next spin's single resume always makes it audible again.
class ReelSpinMusic : public Sound {
public:
    enum eContinuation { Continue = 0, Restart = 1 };
    enum eSequence { InOrder = 0, Random = 1 };

    // The only configuration texts accepted.
    static const std::map<std::string, eContinuation> s_ContinuationMap;
    static const std::map<std::string, eSequence> s_SequenceMap;

    static constexpr const char* kDefaultTrack = "reelspin2";

    // Autoreleased, with no track selected; the owner keeps a reference.
    static ReelSpinMusic* create(ISoundDelegate* delegate, eContinuation continuation, eSequence sequence,
                                 int residual);

    // --- Configuration -------------------------------------------------------------------
    // Texts and residual the bank leaves out keep their current values; the tracks are replaced.
    void setData(const SoundsBank::SpinMusicData& data);
    // Stops the current track and forgets every track and pending pause.
    void clear();
    // Names without a sound file are skipped; with none left, "reelspin2" is tried.
    void addTracks(const std::vector<std::string>& names);
    void addTrack(const std::string& name);
    // The index of the track now named as the file, or -1 without tracks.
    int selectNextTrack();

    // --- A spin ---------------------------------------------------------------------------
    int play(float volume, bool loop) override;
    bool stop(bool uncache) override;
    // The big-win sequence silences the music at once.
    void pauseImmediately();
    // At a spin's end: pause or stop after the residual time (at once when it is 0 or less).
    void stopAfterDelay();
    void onPauseSelector(float dt);

    int getResidual() const { return m_residual; }
    eContinuation getContinuation() const { return m_continuation; }
    eSequence getSequence() const { return m_sequence; }
    const std::vector<std::string>& getTracks() const { return m_tracks; }
    bool isStopping() const { return m_isStopping; }

protected:
    ReelSpinMusic() = default;
    ~ReelSpinMusic() override;
    bool init(ISoundDelegate* delegate, eContinuation continuation, eSequence sequence, int residual);

    // The track ended or was stopped: unless a stop is under way, the next track begins.
    void _onStop() override;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    void pauseOrStopNow();
    // A track already paused stays paused once: one resume must be enough to hear it again.
    void pauseOnce();
    void cancelPendingPause();

    int m_residual = 0;
    eContinuation m_continuation = Continue;
    eSequence m_sequence = InOrder;
    std::vector<std::string> m_tracks;
    std::vector<int> m_remainingTrackIndices;
    bool m_isStopping = false;
};
