/*
 * Runs ReelSpinMusic through the sound engine as a game scene would, one spin after another, and
 * reads the result from the recorded audio calls and the music's state. A test sets continuation,
 * sequence, residual and tracks, then alternates startSpin and endSpin and lets time pass. The end
 * of a spin only starts a delay, after which the music pauses or, when it restarts per spin,
 * stops; a new spin within the delay keeps continuing music going. Settings persist in the music
 * object, so a later setMusic in the same test builds on the earlier one.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "SoundEngineTestSupport.h"
#include "engine/audio/AudioEngine.h"

namespace {

using Names = std::vector<std::string>;
using engine::AudioEngine;

// The game scene's part: the music is (re)started at every spin start and asked to pause or
// stop at every spin end.
class ReelSpinMusicTest : public SoundEngineTest {
protected:
    ReelSpinMusic& music() { return *soundEngine.getReelSpinMusic(); }

    // An empty text or a residual of -1 means "not given" and leaves the previous value in force.
    void setMusic(const std::string& continuation, const std::string& sequence, int residual, Names tracks) {
        SoundsBank::SpinMusicData data;
        data.continuation = continuation;
        data.sequence = sequence;
        data.residual = residual;
        data.tracks = std::move(tracks);
        music().setData(data);
    }
    int startSpin() {
        // Asked for here as well as in endSpin, so between two spins the request comes twice and
        // the second must do no harm.
        soundEngine.stopSpinMusicAfterDelay();
        return SoundsHandler::playMusic(&music(), false);
    }
    void endSpin() { soundEngine.stopSpinMusicAfterDelay(); }
    int opens() { return static_cast<int>(callsOf("open").size()); }
};

TEST_F(ReelSpinMusicTest, TracksPlayInOrderOrAsAPermutationPerCycle) {
    setMusic("restart", "in_order", 0, {"Track_1", "Track_2", "Track_3"});
    for (int spin = 0; spin < 6; ++spin) {
        startSpin();
        endSpin();
    }
    EXPECT_EQ(played(), (Names{"Track_1", "Track_2", "Track_3", "Track_1", "Track_2", "Track_3"}));
    EXPECT_EQ(callsOf("stop").size(), 6u) << "each spin end stops its track at once";

    audio().clear();
    // "restart" and the residual of 0 stay in force from the call above, so each spin still begins
    // a new track.
    setMusic("", "random", -1, {"Track_1", "Track_2", "Track_3"});
    for (int spin = 0; spin < 9; ++spin) {
        startSpin();
        endSpin();
    }
    const Names plays = played();
    ASSERT_EQ(plays.size(), 9u);
    for (size_t cycle = 0; cycle < 3; ++cycle) {
        // Cycle 1 takes plays 3 to 5. Sorting removes the random order, leaving only the claim
        // that each track comes once per cycle.
        Names names(plays.begin() + static_cast<long>(cycle * 3), plays.begin() + static_cast<long>(cycle * 3 + 3));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (Names{"Track_1", "Track_2", "Track_3"})) << "cycle " << cycle;
    }
}

TEST_F(ReelSpinMusicTest, OnlyTheTablesTextsConfigureTheMusic) {
    struct Case {
        const char* continuation;
        const char* sequence;
        const char* violation;
    };
    // A text is accepted in all capitals or all small letters but not mixed; an empty violation
    // marks an accepted case.
    const Case cases[] = {
        {"", "RANDOM", ""},
        {"", "random", ""},
        {"", "IN_ORDER", ""},
        {"CONTINUE", "", ""},
        {"RESTART", "", ""},
        {"", "Random", "Sequence specified for spin music doesn't exist in s_SequenceMap map"},
        {"Restart", "", "Continuation specified for spin music doesn't exist in s_ContinuationMap map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.continuation) + "/" + c.sequence);
        if (*c.violation == '\0') {
            setMusic(c.continuation, c.sequence, -1, {"Track_1"});
        } else {
            expectViolation([&] { setMusic(c.continuation, c.sequence, -1, {"Track_1"}); }, c.violation);
        }
    }
}

TEST_F(ReelSpinMusicTest, ValuesABankLeavesOutKeepTheLastOnesGiven) {
    setMusic("", "", -1, {"Track_1"});
    // The residual in milliseconds when none has ever been given.
    EXPECT_EQ(music().getResidual(), 2000);
    setMusic("restart", "random", 500, {"Track_1"});
    setMusic("", "", -1, {"Track_2"});
    EXPECT_EQ(music().getResidual(), 500);
    EXPECT_EQ(music().getContinuation(), ReelSpinMusic::Restart);
    EXPECT_EQ(music().getSequence(), ReelSpinMusic::Random);
    EXPECT_EQ(music().getTracks(), Names{"Track_2.ogg"});
    // Tracks without a file are left out, and when none remains a default track takes their place.
    setMusic("", "", -1, {"Missing_1", "Missing_2"});
    EXPECT_EQ(music().getTracks(), Names{"reelspin2.ogg"}) << "no track has a file";
}

TEST_F(ReelSpinMusicTest, TheMusicPlaysOnWithinTheResidualAndPausesAfterIt) {
    const int id = startSpin();
    harness.stepSeconds(3.0);
    endSpin();
    harness.stepSeconds(1.5);
    EXPECT_EQ(startSpin(), id);
    EXPECT_TRUE(callsOf("pause").empty()) << "the next spin came within the residual";
    endSpin();
    // The delay runs anew from this spin end: 1.9 s is still inside 2000 ms, and another 0.2 s
    // makes 2.1 s. Had the first delay gone on counting, 1.5 s and 1.9 s would already have paused
    // the music.
    harness.stepSeconds(1.9);
    EXPECT_EQ(music().getState(), Sound::PLAYING);
    harness.stepSeconds(0.2);
    EXPECT_EQ(music().getState(), Sound::PAUSED);
    EXPECT_EQ(callsOf("pause").size(), 1u);
    EXPECT_EQ(startSpin(), id) << "the same track continues";
    EXPECT_EQ(music().getState(), Sound::PLAYING);
    EXPECT_EQ(opens(), 1);
}

TEST_F(ReelSpinMusicTest, ATrackEndingMidSpinIsFollowedByTheNextAtTheSameVolume) {
    setMusic("", "", -1, {"Track_1", "Track_2"});
    SoundsHandler::setMusicVolume(0.5f);
    const int first = startSpin();
    // The next track must open by itself, as no new spin is started.
    audio().finishNow(first);
    ASSERT_EQ(played(), (Names{"Track_1", "Track_2"}));
    EXPECT_FLOAT_EQ(callsOf("open")[1].volume, 0.5f);
    EXPECT_EQ(music().getState(), Sound::PLAYING);
    EXPECT_EQ(SoundsHandler::getMusicSounds().size(), 1u) << "still listed as playing music";
}

// A paused track is never paused twice, so the next spin's one resume is enough.
TEST_F(ReelSpinMusicTest, NestedPausesNeverLeaveTheMusicPaused) {
    setMusic("continue", "", 0, {"Track_1"});
    for (int spin = 0; spin < 3; ++spin) {
        startSpin();
        EXPECT_EQ(music().getState(), Sound::PLAYING) << "spin " << spin;
        endSpin();
        EXPECT_EQ(music().getState(), Sound::PAUSED);
    }
    EXPECT_EQ(opens(), 1);

    setMusic("continue", "", 2000, {"Track_1"});
    startSpin();
    endSpin();
    // Past the 2000 ms, so the delayed pause has already happened and the immediate one meets
    // paused music.
    harness.stepSeconds(2.1);
    soundEngine.pauseSpinMusicImmediately();
    startSpin();
    EXPECT_EQ(music().getState(), Sound::PLAYING) << "a big-win pause after the delayed pause";
}

TEST_F(ReelSpinMusicTest, ARestartingTrackPausedForABigWinIsStoppedBeforeTheNext) {
    setMusic("restart", "", 2000, {"Track_1", "Track_2"});
    const int first = startSpin();
    endSpin();
    // Comes within the residual, while the delayed stop is still waiting; the 3 s that follow
    // would have let it fire.
    soundEngine.pauseSpinMusicImmediately();
    EXPECT_EQ(AudioEngine::getState(first), AudioEngine::AudioState::Paused);
    harness.stepSeconds(3.0);
    EXPECT_EQ(music().getState(), Sound::PAUSED) << "the delayed stop was cancelled";

    const int second = startSpin();
    // The first track must not stay paused behind the second, because a restarting music never
    // resumes it.
    EXPECT_NE(AudioEngine::getState(first), AudioEngine::AudioState::Paused);
    EXPECT_EQ(AudioEngine::getState(second), AudioEngine::AudioState::Playing);
    EXPECT_EQ(played(), (Names{"Track_1", "Track_2"}));
}

}  // namespace
