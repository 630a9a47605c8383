/*
 * Runs the win celebrations that AnimationsContainer puts on a scene and checks what a player
 * would see and hear: texts, coins, sounds, touches and the end callback. A test starts a
 * celebration, looks its layer up among the scene's children and then moves time on by hand, one
 * harness step per frame, so lengths are counted in exact frames. The layer takes itself off the
 * scene when it ends, which is why the loops run until it has no parent. The callback adds to a
 * counter shared by the fixture, so an end that comes too early, twice or not at all shows up as a
 * wrong number. The last tests cover scenes that can't be loaded or have no timeline, and the
 * success popup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RewardAnimationTestSupport.h"
#include "commonui/AnimationsContainer.h"
#include "commonui/NodeCreation.h"
#include "commonui/NormalPopup.h"
#include "commonui/NumberAnimator.h"
#include "commonui/celebrations/AnimationBigWin.h"
#include "commonui/celebrations/AnimationFivePlusOfKind.h"
#include "commonui/celebrations/AnimationJackpotWin.h"
#include "commonui/celebrations/AnimationMegaRamaWin.h"
#include "commonui/celebrations/AnimationMegaWin.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ScratchFolder.h"

using commonuitest::RewardAnimationTest;

namespace {

class AnnouncementLayersTest : public RewardAnimationTest {
protected:
    template <class T>
    T* layerOnScene() {
        // Takes the first match, so a test that plays the same celebration several times must get
        // the earlier layer off the scene before it starts the next one.
        std::vector<T*> layers = childrenOf<T>(scene);
        return layers.empty() ? nullptr : layers.front();
    }
    static std::string current(const AnimationJackpotWin* layer) {
        // at() throws on an index outside the sequence, so a wrong index fails the test instead of
        // reading past the end.
        return layer->getAnimationSequence().at(static_cast<size_t>(layer->getSequenceIndex()));
    }
    static size_t fallingCoins(const engine::Node* layer) {
        size_t coins = 0;
        // Looks at direct children only, and a coin that has left the layer no longer counts. The
        // number can therefore go down as well as up from one frame to the next.
        for (const engine::Node* child : layer->getChildren()) {
            coins += child->getName() == "CoinFlipAnimation" ? 1 : 0;
        }
        return coins;
    }
    std::string counterOf(engine::Node* layer) {
        auto* counter = harness.findAs<engine::ui::BitmapText>("**/txtCounter", layer);
        // The placeholder turns a counter that can't be found into a readable mismatch in the
        // comparison, where a null pointer would crash the test.
        return counter != nullptr ? counter->getString() : "<missing>";
    }

    // A count rather than a flag, so that a second call of the callback is noticed. Tests with
    // several cases set it back to 0 for each case.
    int ends = 0;
    AnimationBaseLayer::Callback onEnd = [this] { ++ends; };
};

// A layer on a scene file that is not there.
class MissingSceneLayer : public AnimationBaseLayer {
public:
    bool init() override { return AnimationBaseLayer::init("NoSuchCelebration.csb"); }
};

}  // namespace

TEST_F(AnnouncementLayersTest, FiveOrMoreOfAKindNamesItsSoundByTheNumberAndKeepsTheLettersCentred) {
    // The width of a single digit is the reference for the centring check below: the letters move
    // right by half of what the number is wider than this. If "12" were 40 units wider than "5",
    // the letters would have to stand at x = 20; for "5" itself the shift is 0.
    const float oneDigit = engine::ui::BitmapText::create("5", "fonts/WinAnimations_font.fnt")->getContentSize().width;
    const struct {
        int kind;
        const char* sound;
    } cases[] = {{5, "5_of_a_Kind_Sound"}, {6, "6_of_a_Kind_Sound"}, {12, "12_of_a_Kind_Sound"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        harness.audio().clear();
        // The callback is left empty because this test doesn't wait for the end; it takes the
        // layer down itself at the bottom of the loop.
        AnimationsContainer::playFivePlusOfKindAnimation(scene, {}, c.kind, true);
        AnimationFivePlusOfKind* layer = layerOnScene<AnimationFivePlusOfKind>();
        ASSERT_NE(layer, nullptr);
        engine::Node* letters = harness.find("Layer/centerContainer/popup/separateLetters", layer->getBaseLayer());
        auto* number = harness.findAs<engine::ui::BitmapText>("txtNum", letters);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(c.kind));
        EXPECT_FLOAT_EQ(letters->getPositionX(), (number->getContentSize().width - oneDigit) * 0.5f);
        // Only the sounds there are files for play; a missing one plays nothing.
        const bool hasFile = c.kind < 10;
        EXPECT_EQ(soundsPlayed(), hasFile ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        // Without this the next pass would find this layer again, since the lookup returns the
        // first one on the scene.
        layer->removeFromParent();
    }
}

TEST_F(AnnouncementLayersTest, FiveOrMoreOfAKindPlaysItsTimelineOnceAtDoubleSpeedAndIgnoresTouches) {
    int tapsBehind = 0;
    addButtonBehind(engine::Vec2(1024, 576), engine::Size(400, 400), &tapsBehind);
    AnimationsContainer::playFivePlusOfKindAnimation(scene, onEnd, 6, true);
    // The reference keeps the layer alive after it leaves the scene, so the loop condition can
    // still ask it for its parent.
    engine::RefPtr<AnimationFivePlusOfKind> layer(layerOnScene<AnimationFivePlusOfKind>());
    ASSERT_TRUE(layer);
    EXPECT_FLOAT_EQ(layer->getTimeline()->getSpeed(), 2.0f);
    int frames = 0;
    // The limit of 200 frames makes a layer that never ends fail on the frame count below instead
    // of hanging the run.
    while (layer->getParent() != nullptr && frames < 200) {
        harness.step();
        ++frames;
        // Taps come at frames 20 and 40. The second parent check matters at frame 60, where the
        // step just made may already have removed the layer and a tap would reach the button
        // behind.
        if (frames % 20 == 0 && layer->getParent() != nullptr) {
            EXPECT_TRUE(harness.tapAt(engine::Vec2(1024, 576)));  // taken, and nothing more
            EXPECT_EQ(ends, 0);
        }
    }
    EXPECT_NEAR(frames, 60, 1);  // 120 frames of timeline at twice the speed
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(tapsBehind, 0);  // the layer swallowed them
    harness.step(60);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(harness.tapAt(engine::Vec2(1024, 576)));
    EXPECT_EQ(tapsBehind, 1);  // and lets them through once it has gone
}

TEST_F(AnnouncementLayersTest, TheJackpotRollsItsAmountAndPlaysItsSequenceWithCoinsFallingBetweenIntroAndEnding) {
    // Sixty seconds is longer than the whole celebration of 1161 frames, about 19 s. The coin
    // sound can't run out by itself, so finding it stopped means the layer stopped it.
    harness.audio().setDuration("JackPot_CoinsFall_Sound.ogg", 60);
    AnimationsContainer::playJackpotWinAnimation(scene, 5000000, onEnd);
    engine::RefPtr<AnimationJackpotWin> layer(layerOnScene<AnimationJackpotWin>());
    ASSERT_TRUE(layer);
    EXPECT_EQ(playsOf("JackPot_Win_Music").size(), 1u);
    EXPECT_EQ(counterOf(layer.get()), "0");
    NumberAnimator* animator = layer->getNumberAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->isRolling());
    const std::vector<std::string> expected{"jackpot_start_mid", "jackpot_mid_end", "jackpot_loop", "jackpot_loop",
                                            "jackpot_loop",      "jackpot_loop",    "jackpot_loop", "jackpot_loop",
                                            "jackpot_end"};
    EXPECT_EQ(layer->getAnimationSequence(), expected);

    // Entries are added when the sequence index changes, not when the name does, so the six equal
    // loops in a row are recorded as six entries.
    std::vector<std::string> played{current(layer.get())};
    int lastIndex = layer->getSequenceIndex();
    int frame = 0;
    int totalShownAt = -1;
    int coinSoundAt = -1;
    size_t mostCoins = 0;
    size_t coinsAtEnding = 0;
    bool checkedACoin = false;
    while (layer->getParent() != nullptr && frame < 1400) {
        // Taken before the step, so the checks below can tell whether this one frame added or lost
        // coins.
        const size_t coinsBefore = fallingCoins(layer.get());
        harness.step();
        ++frame;
        if (frame == 1) {
            EXPECT_TRUE(animator->isRolling());  // started on the next frame
        }
        // The final step detaches the layer. The checks below describe a layer on the scene, so
        // they are left out for that frame.
        if (layer->getParent() == nullptr) {
            break;
        }
        if (layer->getSequenceIndex() != lastIndex) {
            lastIndex = layer->getSequenceIndex();
            played.push_back(current(layer.get()));
            if (played.back() == "jackpot_end") {
                // Coins must still be in the air here, as the check after the loop demands.
                // Otherwise the rule that the ending adds none would hold without proving
                // anything.
                coinsAtEnding = fallingCoins(layer.get());
            }
        }
        const size_t coins = fallingCoins(layer.get());
        mostCoins = std::max(mostCoins, coins);
        if (layer->getSequenceIndex() == 0) {
            EXPECT_EQ(coins, 0u) << frame;
        }
        if (layer->isEnding()) {
            EXPECT_LE(coins, coinsBefore) << frame;  // no new coins during the ending
        }
        // More coins than before the step means one was added in it, and a new child is the last
        // in the list. Checking a single coin is enough, so the flag keeps this from running
        // again.
        if (!checkedACoin && coins > coinsBefore) {
            // The newest coin: scale, place and height drawn from the shared generator.
            auto* coin = harness.findAs<engine::Sprite>("Sprite_9", layer->getChildren().back());
            ASSERT_NE(coin, nullptr);
            EXPECT_GE(coin->getScale(), 0.5f);
            EXPECT_LT(coin->getScale(), 1.0f);
            EXPECT_GE(coin->getPositionY(), 1152 - 2 * coin->getContentSize().height);
            checkedACoin = true;
        }
        if (coinSoundAt < 0 && !playsOf("JackPot_CoinsFall_Sound").empty()) {
            coinSoundAt = frame;
        }
        if (totalShownAt < 0 && counterOf(layer.get()) == "5,000,000") {
            totalShownAt = frame;
        }
    }
    EXPECT_EQ(played, expected);
    // The roll lasts 18.33 s, which is 1100 frames at 60 a second. The ending starts at frame 59 +
    // 119 + 6 * 149 = 1072 and lasts until 1161, so the full amount appears while the ending
    // plays.
    EXPECT_NEAR(totalShownAt, 18.33 * 60, 2);
    // An animation from frame a to frame b lasts b - a steps: "jackpot_start_mid" spans 0 to 59.
    EXPECT_EQ(coinSoundAt, 59);  // with "jackpot_mid_end"
    EXPECT_TRUE(wasStopped(playsOf("JackPot_CoinsFall_Sound").at(0)));
    EXPECT_GT(mostCoins, 20u);
    // 1.5 / 0.05 gives 30 coins in the air at once; the 31st allows for one that starts in the
    // frame in which the oldest is due to go.
    EXPECT_LE(mostCoins, 31u);  // each coin falls for 1.5 s, one every 0.05 s
    EXPECT_GT(coinsAtEnding, 0u);
    EXPECT_EQ(frame, 59 + 119 + 6 * 149 + 89);
    EXPECT_EQ(ends, 1);
    harness.step(60);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnnouncementLayersTest, ATouchBeforeTheJackpotsEndingJumpsToItWithTheFullAmount) {
    // The intro ends at frame 59 and the loops begin at 59 + 119 = 178, so frame 30 is before the
    // coins and frame 400 is in the second loop.
    for (int touchAt : {30, 400}) {  // during the intro, during the loops
        SCOPED_TRACE(touchAt);
        ends = 0;
        harness.audio().clear();
        harness.audio().setDuration("JackPot_CoinsFall_Sound.ogg", 60);
        AnimationsContainer::playJackpotWinAnimation(scene, 5000000, onEnd);
        engine::RefPtr<AnimationJackpotWin> layer(layerOnScene<AnimationJackpotWin>());
        harness.step(touchAt);
        const int music = playsOf("JackPot_Win_Music").at(0);
        // Copied before the tap, so that the sounds checked below are those that were running when
        // the touch came. The list is empty for the touch at frame 30.
        const std::vector<int> coinSound = playsOf("JackPot_CoinsFall_Sound");
        EXPECT_EQ(coinSound.empty(), touchAt < 59);
        ASSERT_TRUE(harness.tapAt(engine::Vec2(1024, 576)));
        EXPECT_TRUE(wasStopped(music));
        for (int id : coinSound) {
            EXPECT_TRUE(wasStopped(id));
        }
        EXPECT_EQ(counterOf(layer.get()), "5,000,000");
        EXPECT_TRUE(layer->isEnding());
        EXPECT_EQ(current(layer.get()), "jackpot_end");
        // The touch drops the animator along with the roll. Were it still running, it would
        // overwrite the full amount, which is why the loop below reads the counter again on every
        // frame.
        EXPECT_EQ(layer->getNumberAnimator(), nullptr);
        const size_t coins = fallingCoins(layer.get());
        int frames = 0;
        while (layer->getParent() != nullptr && frames < 200) {
            harness.step();
            ++frames;
            EXPECT_LE(fallingCoins(layer.get()), coins);
            EXPECT_EQ(counterOf(layer.get()), "5,000,000");
        }
        EXPECT_EQ(frames, 89);  // "jackpot_end" spans frames 330 to 419
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(AnnouncementLayersTest, ATouchDuringTheJackpotsEndingClosesItOnTheNextFrame) {
    AnimationsContainer::playJackpotWinAnimation(scene, 1000, onEnd);
    engine::RefPtr<AnimationJackpotWin> layer(layerOnScene<AnimationJackpotWin>());
    harness.step(10);
    // The first touch jumps to the ending; the next one, ten frames later, falls inside its 89
    // frames and asks for the close.
    ASSERT_TRUE(harness.tapAt(engine::Vec2(1024, 576)));
    harness.step(10);
    ASSERT_TRUE(harness.tapAt(engine::Vec2(1024, 576)));
    // The close is put off to the next frame: right after the touch the layer is still on the
    // scene and the callback hasn't run.
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(harness.tapAt(engine::Vec2(1024, 576)));  // a second touch asks for the same close
    harness.step();
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(ends, 1);
    // 120 frames are more than the 89 of the ending, so an ending left running would have called
    // back a second time by now.
    harness.step(120);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnnouncementLayersTest, BrokenScenesStopAtTheirContractChecks) {
    EXPECT_EQ(violationOf([] { NodeCreation::adopt(new MissingSceneLayer())->init(); }),
              "popupLayer should not be null. Maybe file name is incorrect.");

    // With this folder on the search path the coin's scene comes without a timeline. The layer
    // itself starts normally, and the check fails only when the first coin is made at frame 59,
    // well within the 80 steps.
    engine::FileUtils::getInstance()->addSearchPath(std::string(SLOT_TEST_FIXTURES_DIR) + "u3/", true);
    AnimationsContainer::playJackpotWinAnimation(scene, 1000, onEnd);
    // The first coin falls with "jackpot_mid_end", a second after the start.
    EXPECT_EQ(violationOf([&] { harness.step(80); }), "CoinFlipAnimation.csb has no timeline");
}

// Whoever waits for a celebration goes on when its scene has no timeline: the end comes at once,
// once, with one crash-report line naming the scene, and nothing is shown or heard.
TEST_F(AnnouncementLayersTest, ACelebrationWhoseSceneHasNoTimelineEndsAtOnceWithACrashLine) {
    const engine::ScratchFolder untimed("untimedcelebrations");
    // The member scene here is a file name, while scene inside the lambdas is the fixture's scene
    // node.
    const struct Case {
        const char* scene;
        std::function<void()> play;
    } cases[] = {
        {AnimationBigWin::kScene, [&] { AnimationsContainer::playBigWinAnimation(scene, 1000, onEnd, true); }},
        {AnimationMegaWin::kScene, [&] { AnimationsContainer::playMegaWinAnimation(scene, 3000, 1000, onEnd, true); }},
        {AnimationMegaRamaWin::kScene,
         [&] { AnimationsContainer::playMegaRamaWinAnimation(scene, 9000, 1000, 3000, onEnd, true); }},
        {AnimationFivePlusOfKind::kScene,
         [&] { AnimationsContainer::playFivePlusOfKindAnimation(scene, onEnd, 5, true); }},
        {AnimationJackpotWin::kScene, [&] { AnimationsContainer::playJackpotWinAnimation(scene, 1000, onEnd); }},
    };
    // Writes a valid scene with a root node but no timeline under each celebration's file name,
    // and does so for all of them before the folder joins the search path.
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeText(
            untimed.path() + c.scene,
            R"({"format": "scene/1", "root": {"type": "Node", "name": "Untimed", "size": [2048, 1152]}})"));
    }
    engine::FileUtils::getInstance()->addSearchPath(untimed.path(), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ends = 0;
        // Empties the crash lines of the previous case, so that the exact comparison below sees
        // this case's line alone.
        javaPart->clear();
        c.play();
        // Checked before any step, so the callback must have run inside the play call.
        EXPECT_EQ(ends, 1) << "at once";
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        EXPECT_EQ(crashLogLines(), (std::vector<std::string>{std::string("AnimationsContainer: the celebration ") +
                                                             c.scene + " could not be created"}));
        harness.step(10);
        EXPECT_EQ(ends, 1) << "once";
    }
    // The sounds aren't cleared between the cases, so this one check covers the whole loop.
    EXPECT_TRUE(soundsPlayed().empty());
}

TEST_F(AnnouncementLayersTest, TheSuccessMessageIsTheOfferActivatedPopup) {
    AnimationsContainer::showSuccessMessage(scene);
    ASSERT_EQ(childrenOf<NormalPopup>(scene).size(), 1u);
    harness.step(30);
    auto* title = harness.findAs<engine::ui::BitmapText>("**/txtTitle", childrenOf<NormalPopup>(scene).front());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Offer activated");
}
