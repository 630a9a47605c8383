/*
 * Plays the big, mega, megarama and jackpot win layers frame by frame and checks how their
 * counting amount, timeline ranges, sounds and closing fit together. Most tests start a layer
 * through AnimationsContainer, find it on the shared scene, then step the harness or tap and
 * compare the amount text, the playing range and the recorded sounds. The fixture's onEnd callback
 * adds to one counter, which shows whether a layer reported its end once and at the right moment.
 * Layers that are read after closing are held in a RefPtr, because closing takes them off the
 * scene.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RewardAnimationTestSupport.h"
#include "commonui/AnimationsContainer.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/SoundsHandler.h"
#include "commonui/celebrations/AnimationBigWin.h"
#include "commonui/celebrations/AnimationJackpotWin.h"
#include "commonui/celebrations/AnimationMegaRamaWin.h"
#include "commonui/celebrations/AnimationMegaWin.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

using commonuitest::RewardAnimationTest;

namespace {

// Frames of 1/60 s per second of the count-up.
constexpr int kFramesPerSecond = 60;

// Fixture for the win layers. It adds search, stepping and recording helpers to the shared
// harness, plus a counter for the end callback.
class WinCelebrationsTest : public RewardAnimationTest {
protected:
    WinCelebrationsTest() {
        // Long enough to be still playing when a tier replaces it.
        harness.audio().setDuration("WinAnimations_BigWinStart_Sound.ogg", 60);
        harness.audio().setDuration("WinAnimations_MegaWinStart_Sound.ogg", 60);
    }

    // Expects exactly one child of type T, so a layer left over from an earlier case is reported
    // as well. The check does not stop the test, and with no match the result is null. T may be a
    // base class: the mega and megarama layers are also looked up as AnimationBigWin.
    template <class T>
    T* layerOnScene() {
        std::vector<T*> layers = childrenOf<T>(scene);
        EXPECT_EQ(layers.size(), 1u);
        return layers.empty() ? nullptr : layers.front();
    }

    // The search starts at the given layer, so another txtAmount elsewhere in the scene is not
    // picked up.
    engine::ui::BitmapText* amountOf(engine::Node* layer) {
        return harness.findAs<engine::ui::BitmapText>("**/txtAmount", layer);
    }

    // A range counts as playing only while the timeline runs and its start and end frames equal
    // those of the named animation. An unknown name gives false, so names must match the
    // timeline's spelling exactly, including "megaWIn_out" and "megaWin_to_megaramWin".
    static bool playing(const AnimationBaseLayer* layer, const std::string& animation) {
        const engine::TimelineAnimation* range = layer->getTimeline()->getAnimation(animation);
        const engine::Timeline* timeline = layer->getTimeline();
        return range != nullptr && timeline->isPlaying() && timeline->getStartFrame() == range->startFrame &&
               timeline->getEndFrame() == range->endFrame;
    }

    // Steps until `done` holds (at most `limit` frames) and gives the frames stepped.
    template <class Done>
    int stepUntil(Done done, int limit) {
        // The condition is tested before each step, so 0 means it held already. Reaching the limit
        // is not reported as a failure; the caller has to check the returned count or the state
        // afterwards.
        int frames = 0;
        while (!done() && frames < limit) {
            harness.step();
            ++frames;
        }
        return frames;
    }

    // Every text the amount showed, with the frame it appeared on, until `done` holds.
    struct Shown {
        // Frame 0 stands for the text shown before the first step.
        int frame;
        std::string text;
    };
    template <class Done>
    std::vector<Shown> watchAmount(engine::ui::BitmapText* amount, Done done, int limit) {
        // Only changes are recorded. A step that makes `done` true still has its text stored,
        // because the condition is looked at again only before the next step.
        std::vector<Shown> shown{{0, amount->getString()}};
        for (int frame = 1; frame <= limit && !done(); ++frame) {
            harness.step();
            if (amount->getString() != shown.back().text) {
                shown.push_back({frame, amount->getString()});
            }
        }
        return shown;
    }
    // Turns "1,000,000" into 1000000, so amounts compare by value; as text, "9" would sort after
    // "10".
    static long long number(const std::string& text) {
        return static_cast<long long>(CommonModuleUtils::getNumberFromFormattedString(text));
    }

    // Counts end callbacks. Tests expect 0 until the layer leaves the scene and 1 from then on.
    int ends = 0;
    // Captures the fixture, so it may only be called while the test is alive.
    AnimationBaseLayer::Callback onEnd = [this] { ++ends; };
};

}  // namespace

TEST_F(WinCelebrationsTest, ABigWinCountsUpEveryTickToItsTotalInFiveSecondsThenClosesOut) {
    AnimationsContainer::playBigWinAnimation(scene, 1000000, onEnd, true);
    // The reference keeps the layer and its amount text readable after the close-out has removed
    // the layer from the scene.
    engine::RefPtr<AnimationBigWin> layer(layerOnScene<AnimationBigWin>());
    ASSERT_TRUE(layer);
    engine::ui::BitmapText* amount = amountOf(layer.get());
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "0");
    EXPECT_TRUE(playing(layer.get(), "bigWin_In"));
    // Identifies this one play of the music, so that wasStopped can be asked about it after the
    // count.
    const int music = playsOf("WinAnimations_BigWin_Music").at(0);
    EXPECT_EQ(playsOf("WinAnimations_BigWinStart_Sound").size(), 1u);
    EXPECT_EQ(playsOf("WinAnimations_CoinsFall_Sound").size(), 1u);

    // The count should take 300 frames; the limit of 400 ends the loop if the total never shows,
    // and the next check then fails.
    const std::vector<Shown> shown =
        watchAmount(amount, [&] { return amount->getString() == "1,000,000"; }, 400);
    ASSERT_EQ(shown.back().text, "1,000,000");
    // 5 s at 60 frames a second is frame 300, give or take a tenth of a second.
    EXPECT_NEAR(shown.back().frame, 5 * kFramesPerSecond, 6);
    // One tick every 0.09 s gives 5 / 0.09, about 55.6 texts. Each tick adds roughly 18,000 here,
    // so no tick leaves the text unchanged.
    EXPECT_NEAR(static_cast<double>(shown.size()), 5 / 0.09, 3);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GT(number(shown[i].text), number(shown[i - 1].text)) << i;
        // A tick is 0.09 × 60 = 5.4 frames, and frames are whole, so gaps of 5 and 6 both pass.
        EXPECT_NEAR(shown[i].frame - shown[i - 1].frame, 0.09 * kFramesPerSecond, 1) << i;
    }
    // The closing range, the phase change and the stopped music are expected in the very frame
    // that shows the total.
    EXPECT_TRUE(playing(layer.get(), "bigWin_Out"));
    EXPECT_FALSE(layer->isBigWinPhase());
    EXPECT_TRUE(wasStopped(music));
    EXPECT_EQ(playsOf("WinAnimations_FinalChord_Music").size(), 1u);

    const int closing = stepUntil([&] { return layer->getParent() == nullptr; }, 100);
    EXPECT_NEAR(closing, 30, 2);  // "bigWin_Out" spans frames 101 to 130
    EXPECT_EQ(ends, 1);
    // Half a second more shows that the callback does not fire again and the amount stays put
    // after the layer has gone.
    harness.step(30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(amount->getString(), "1,000,000");
}

TEST_F(WinCelebrationsTest, TheBigWinIdlesAfterItsIntroAndRestartsItsCoinParticles) {
    AnimationsContainer::playBigWinAnimation(scene, 1000000, onEnd, true);
    // A raw pointer will do: the 41 frames stepped here are far short of the 300 the count needs,
    // so the layer stays on the scene.
    AnimationBigWin* layer = layerOnScene<AnimationBigWin>();
    auto* coins = harness.findAs<engine::ParticleSystem>("**/coinsParticles", layer);
    ASSERT_NE(coins, nullptr);
    // By the eleventh frame the intro must have restarted the particles exactly once.
    harness.step(11);
    EXPECT_EQ(coins->getResetCount(), 1u);
    harness.step(30);
    EXPECT_TRUE(playing(layer, "bigWin_Idle"));
    EXPECT_TRUE(layer->getTimeline()->isPlaying());
}

TEST_F(WinCelebrationsTest, ATouchWhileCountingShowsTheTotalAndASecondTouchCloses) {
    AnimationsContainer::playBigWinAnimation(scene, 1000000, onEnd, true);
    engine::RefPtr<AnimationBigWin> layer(layerOnScene<AnimationBigWin>());
    // One of the five seconds has passed, so the amount is still well below the total when the
    // touch comes.
    harness.step(60);
    EXPECT_LT(number(amountOf(layer.get())->getString()), 1000000);
    EXPECT_TRUE(harness.tapAt(engine::Vec2(1024, 576)));
    EXPECT_EQ(amountOf(layer.get())->getString(), "1,000,000");
    EXPECT_TRUE(playing(layer.get(), "bigWin_Out"));
    EXPECT_EQ(playsOf("WinAnimations_FinalChord_Music").size(), 1u);
    // The first touch only jumps to the total; the end is not reported until the layer closes.
    EXPECT_EQ(ends, 0);
    // Five frames are well within the 30 of the closing range, so the second touch cuts it short.
    // It lands at another point to show that the position does not matter here.
    harness.step(5);
    EXPECT_TRUE(harness.tapAt(engine::Vec2(100, 100)));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(layer->getParent(), nullptr);
    // Longer than the rest of the closing range, so an end reported by the timeline as well as by
    // the touch would show up as 2.
    harness.step(60);
    EXPECT_EQ(ends, 1);
}

TEST_F(WinCelebrationsTest, AMegaWinPassesItsThresholdHalfWayThroughTheBigTierAndEndsAtFifteenSeconds) {
    // The bet only scales the amounts: the total is 200,000 and the mega threshold 100,000.
    const long long bet = 1000;
    AnimationsContainer::playMegaWinAnimation(scene, 200 * bet, 100 * bet, onEnd, true);
    engine::RefPtr<AnimationMegaWin> layer(layerOnScene<AnimationMegaWin>());
    const int bigStart = playsOf("WinAnimations_BigWinStart_Sound").at(0);
    const int bigMusic = playsOf("WinAnimations_BigWin_Music").at(0);
    const int coinsFall = playsOf("WinAnimations_CoinsFall_Sound").at(0);

    const int mega = stepUntil([&] { return layer->isMegaWinPhase(); }, 400);
    // 2.5 s is half of the big tier's 5 s, so the change is due around frame 150.
    EXPECT_NEAR(mega, 2.5 * kFramesPerSecond, 6);
    EXPECT_FALSE(layer->isBigWinPhase());
    // At least, not equal: the tick that crosses the threshold may land above 100,000.
    EXPECT_GE(layer->getShownAmount(), 100 * bet);
    EXPECT_TRUE(playing(layer.get(), "bigWin_to_megaWin"));
    // The start sound was given a long duration in the fixture, so it is still playing at frame
    // 150 and has to be stopped. The coin sound belongs to all tiers and runs on until the total
    // is shown.
    EXPECT_TRUE(wasStopped(bigStart));
    EXPECT_TRUE(wasStopped(bigMusic));
    EXPECT_FALSE(wasStopped(coinsFall));
    EXPECT_EQ(playsOf("WinAnimations_MegaWinStart_Sound").size(), 1u);
    ASSERT_EQ(playsOf("WinAnimations_MegaWin_Music").size(), 1u);
    const int megaMusic = playsOf("WinAnimations_MegaWin_Music").at(0);
    harness.step(50);
    EXPECT_TRUE(playing(layer.get(), "megaWin_Idle"));

    engine::ui::BitmapText* amount = amountOf(layer.get());
    // Frames already stepped are added in, since stepUntil counts from its own call. The sum
    // should be 15 × 60 = 900.
    const int total = mega + 50 + stepUntil([&] { return amount->getString() == "200,000"; }, 1000);
    EXPECT_NEAR(total, 15 * kFramesPerSecond, 6);
    EXPECT_TRUE(playing(layer.get(), "megaWIn_out"));
    EXPECT_FALSE(layer->isMegaWinPhase());
    EXPECT_TRUE(wasStopped(megaMusic));
    EXPECT_TRUE(wasStopped(coinsFall));
    EXPECT_EQ(playsOf("WinAnimations_FinalChord_Music").size(), 1u);
    stepUntil([&] { return layer->getParent() == nullptr; }, 100);
    EXPECT_EQ(ends, 1);
}

TEST_F(WinCelebrationsTest, AMegaramaWinMeetsEachThresholdAtTheEndOfItsTiersBudget) {
    // The amounts are the total, then the mega threshold, then the megarama threshold.
    AnimationsContainer::playMegaRamaWinAnimation(scene, 1000000, 100000, 400000, onEnd, true);
    engine::RefPtr<AnimationMegaRamaWin> layer(layerOnScene<AnimationMegaRamaWin>());
    engine::ui::BitmapText* amount = amountOf(layer.get());

    const int mega = stepUntil([&] { return layer->isMegaWinPhase(); }, 600);
    // The tiers take 5, 10 and 20 s, so the changes fall at 300 and 900 frames and the total at
    // 2100.
    EXPECT_NEAR(mega, 5 * kFramesPerSecond, 6);
    EXPECT_EQ(amount->getString(), "100,000");
    const int megarama = mega + stepUntil([&] { return layer->isMegaramaWinPhase(); }, 1200);
    EXPECT_NEAR(megarama, 15 * kFramesPerSecond, 6);
    EXPECT_EQ(amount->getString(), "400,000");
    EXPECT_FALSE(layer->isMegaWinPhase());
    EXPECT_TRUE(playing(layer.get(), "megaWin_to_megaramWin"));
    EXPECT_EQ(playsOf("WinAnimations_UltraWinStart_Sound").size(), 1u);
    EXPECT_EQ(playsOf("WinAnimations_MegaramaWin_Music").size(), 1u);
    EXPECT_EQ(playsOf("WinAnimations_FireworkVolcano_Sound").size(), 1u);
    // The change to megarama must be over after 61 frames. They are part of the total time and are
    // added again below.
    harness.step(61);
    EXPECT_TRUE(playing(layer.get(), "megaramaWin_Idle"));

    const int total = megarama + 61 + stepUntil([&] { return amount->getString() == "1,000,000"; }, 1500);
    EXPECT_NEAR(total, 35 * kFramesPerSecond, 6);
    EXPECT_TRUE(playing(layer.get(), "megaramaWin_Out"));
    EXPECT_FALSE(layer->isMegaramaWinPhase());
    stepUntil([&] { return layer->getParent() == nullptr; }, 100);
    EXPECT_EQ(ends, 1);
}

TEST_F(WinCelebrationsTest, TouchesJumpToTheNextThresholdThenToTheTotalThenClose) {
    // What one touch must lead to: the amount shown straight after it and the range then playing.
    struct Touch {
        const char* shown;
        const char* animation;  // "" once closed
    };
    const struct {
        const char* tier;
        std::vector<Touch> touches;
    } cases[] = {
        {"mega", {{"100,000", "bigWin_to_megaWin"}, {"1,000,000", "megaWIn_out"}, {"1,000,000", ""}}},
        {"megarama",
         {{"100,000", "bigWin_to_megaWin"},
          {"400,000", "megaWin_to_megaramWin"},
          {"1,000,000", "megaramaWin_Out"},
          {"1,000,000", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        // The checks below use absolute counts, so each case starts again from zero.
        ends = 0;
        const bool megarama = std::string(c.tier) == "megarama";
        if (megarama) {
            AnimationsContainer::playMegaRamaWinAnimation(scene, 1000000, 100000, 400000, onEnd, true);
        } else {
            AnimationsContainer::playMegaWinAnimation(scene, 1000000, 100000, onEnd, true);
        }
        engine::RefPtr<AnimationBigWin> layer(layerOnScene<AnimationBigWin>());
        engine::ui::BitmapText* amount = amountOf(layer.get());
        for (size_t i = 0; i < c.touches.size(); ++i) {
            SCOPED_TRACE(i);
            // A third of a second lets the current range run a little without coming near the end
            // of its tier.
            harness.step(20);
            EXPECT_TRUE(harness.tapAt(engine::Vec2(1024, 576)));
            EXPECT_EQ(amount->getString(), c.touches[i].shown);
            const std::string animation = c.touches[i].animation;
            if (animation.empty()) {
                EXPECT_EQ(layer->getParent(), nullptr);
                EXPECT_EQ(ends, 1);
            } else {
                EXPECT_TRUE(playing(layer.get(), animation));
                EXPECT_EQ(ends, 0);
            }
        }
        if (megarama) {
            // The jumps set the time too: the megarama tier counts on with 20 s of its 35 left.
            EXPECT_NEAR(layer->getElapsedTime(), 15 + 20.0 / kFramesPerSecond, 0.2);
        }
    }
}

TEST_F(WinCelebrationsTest, ATotalSmallerThanTheTicksLeftGrowsByNothingForAWhileAndStillEndsOnIt) {
    AnimationsContainer::playBigWinAnimation(scene, 10, onEnd, true);
    AnimationBigWin* layer = layerOnScene<AnimationBigWin>();
    engine::ui::BitmapText* amount = amountOf(layer);
    // Waits for the phase to end and not for a text, so the last entry shows what the layer really
    // stopped on.
    const std::vector<Shown> shown = watchAmount(amount, [&] { return !layer->isBigWinPhase(); }, 400);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back().text, "10");
    EXPECT_NEAR(shown.back().frame, 5 * kFramesPerSecond, 6);
    // About 55 ticks for 10 coins: the first coin shows only after a good part of the budget.
    EXPECT_GT(shown[1].frame, kFramesPerSecond);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GT(number(shown[i].text), number(shown[i - 1].text)) << i;
        // The amount must not pass the total on its way. With an even spread the first coin would
        // appear at about the sixth tick, near frame 32, which the check on shown[1] rules out.
        EXPECT_LE(number(shown[i].text), 10) << i;
    }
}

TEST_F(WinCelebrationsTest, TheCloseOutStopsEveryEffectAlsoOtherFeaturesLoopsButNoMusic) {
    for (bool sounds : {true, false}) {
        SCOPED_TRACE(sounds);
        harness.audio().clear();
        // A looping effect and a music track that do not belong to the win layer; they show how
        // far its close-out reaches.
        const int otherLoop = SoundsHandler::playSfx("btn-click", true);
        const int music = SoundsHandler::playMusic("Default_PopUpsAppear_Sound", true);
        ASSERT_GE(otherLoop, 0);
        AnimationsContainer::playBigWinAnimation(scene, 5000, {}, sounds);
        harness.step(10);
        ASSERT_TRUE(harness.tapAt(engine::Vec2(1024, 576)));
        // With sounds on, the close-out stops the foreign loop too; with sounds off it must leave
        // it alone.
        EXPECT_EQ(wasStopped(otherLoop), sounds);
        EXPECT_FALSE(wasStopped(music));
        EXPECT_EQ(playsOf("WinAnimations_FinalChord_Music").size(), sounds ? 1u : 0u);
        // The second touch removes the layer, so that the next pass finds an empty scene.
        ASSERT_TRUE(harness.tapAt(engine::Vec2(1024, 576)));
        SoundsHandler::stopAll();
    }
}

TEST_F(WinCelebrationsTest, FrameEventsPlayTheirLayersSoundsOnlyWithSoundsOn) {
    // The order matters: each entry belongs to the count at the same index in the cases below.
    const char* sounds[] = {"WinAnimations_FireworkWhistle_Sound", "WinAnimations_Firework_Sound",
                            "WinAnimations_Firework_Sound2", "All_Wins_Disapear_Sound"};
    const struct {
        const char* layer;
        std::vector<size_t> counts;  // per sound above, with sounds on
    } cases[] = {
        {"big", {0, 0, 0, 1}},
        {"mega", {2, 2, 2, 1}},       // the intro's fireworks, then the change to mega
        {"megarama", {3, 3, 3, 1}},   // and the change to megarama
        {"jackpot", {0, 0, 1, 1}},    // its explosion plays the second firework sound
    };
    for (const auto& c : cases) {
        for (bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.layer) + (on ? " with sounds" : " without sounds"));
            harness.audio().clear();
            AnimationBaseLayer* layer = nullptr;
            const std::string kind = c.layer;
            if (kind == "big") {
                layer = AnimationBigWin::create(1000000, {}, on);
            } else if (kind == "mega") {
                layer = AnimationMegaWin::create(1000000, 100000, {}, on);
            } else if (kind == "megarama") {
                layer = AnimationMegaRamaWin::create(1000000, 100000, 400000, {}, on);
            } else {
                layer = AnimationJackpotWin::create(1000000, {}, on);
            }
            ASSERT_NE(layer, nullptr);
            // Taken before the layer joins the scene, so its parent can still be asked for once it
            // has closed.
            engine::RefPtr<AnimationBaseLayer> held(layer);
            scene->addChild(layer);
            // The first cast takes in big, mega and megarama. Any kind that fails it must be a
            // jackpot layer, because the second cast is used without a null check.
            if (auto* win = dynamic_cast<AnimationBigWin*>(layer)) {
                win->startAnimation();
            } else {
                dynamic_cast<AnimationJackpotWin*>(layer)->startAnimation();
            }
            // Each phase has a second to play its events; then a touch moves on.
            for (int phase = 0; phase < 8 && layer->getParent() != nullptr; ++phase) {
                harness.step(kFramesPerSecond);
                // The step may have closed the layer by itself: the big win's closing range lasts
                // 30 frames, less than the 60 just stepped.
                if (layer->getParent() != nullptr) {
                    harness.tapAt(engine::Vec2(1024, 576));
                }
            }
            harness.step();
            EXPECT_EQ(layer->getParent(), nullptr);
            for (size_t i = 0; i < std::size(sounds); ++i) {
                EXPECT_EQ(playsOf(sounds[i]).size(), on ? c.counts[i] : 0u) << sounds[i];
            }
            if (!on) {
                // Nothing but the jackpot's music, which always plays.
                EXPECT_EQ(soundsPlayed(), kind == "jackpot" ? std::vector<std::string>{"JackPot_Win_Music"}
                                                            : std::vector<std::string>{});
            }
        }
    }
}
