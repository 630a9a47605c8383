/*
 * Plays the sounds for a remaining pick count on a fresh stage per case, then compares the names
 * the audio backend recorded with the expected ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudScenes.h"
#include "bonusui/hud/PicksLeftSfxPlayer.h"
#include "engine/testing/RecordingAudioBackend.h"

using namespace hud_scenes;

namespace {

TEST(PicksLeftSfxPlayerTest, OnlyTheCountsTheListCoversAnnounceThemselvesFirstSoundFirst) {
    struct Case {
        int32_t picks;
        std::vector<std::string> sounds;  // once every sound has ended
    };
    const std::vector<PicksLeftSfxConfig> list = {{"", ""}, {"two-left", ""}, {"three-left", "three-left-voice"}};
    // Entry n - 1 of the list serves n picks: 3 picks reach the third entry, while 4, 0 and -1
    // fall outside and stay silent.
    const Case cases[] = {
        {3, {"three-left", "three-left-voice"}},
        {2, {"two-left"}},  // no second sound
        {4, {}},
        {0, {}},
        {-1, {}},  // unlimited picks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picks);
        HudStage stage(engine::Size(2048, 1152));
        stage.harness.audio().setDuration("three-left.ogg", 0.5);
        PicksLeftSfxPlayer player(list);
        player.setCurrentPicks(c.picks);
        player.playSfxForCurrentPicks();
        if (c.picks == 3) {
            // Ten frames are about 0.17 s, inside the 0.5 s given to the first sound, so its voice
            // must still be waiting.
            stage.harness.step(10);
            EXPECT_EQ(test_support::playedSounds(stage.harness.audio()), std::vector<std::string>{"three-left"});
        }
        stage.harness.stepSeconds(1.0);
        EXPECT_EQ(test_support::playedSounds(stage.harness.audio()), c.sounds);
    }
}

}  // namespace
