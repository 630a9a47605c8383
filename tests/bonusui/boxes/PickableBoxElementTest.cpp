/*
 * Checks the box a player picks, from its layout to each way it can change. The fixture gives it a
 * scene and four sounds, and the tests step the harness by frame counts taken from that scene's
 * animations. Opening and revealing change the state at the call, before any frame has run, while
 * events keyed in the box's timeline start the rewards' animations later. The listener hears of
 * picks and of the opening, and a completion passed by the caller runs when the box's animation
 * ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../matches/MatchScenes.h"
#include "BoxScenes.h"
#include "bonusui/matches/PlayerMatchesSymbol.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/Layout.h"

using namespace box_scenes;

namespace {

class PickableBoxElementTest : public BoxSceneFixture {
protected:
    PickableBoxElementTest() {
        useBoxScene();
        boxAssets.m_openSfx = "open_box";
        boxAssets.m_revealSfx = "reveal_box";
        boxAssets.m_highlightSfx = "highlight_box";
        boxAssets.m_flashSfx = "flash_box";
        for (const char* sound : {"open_box", "reveal_box", "highlight_box", "flash_box"}) writeSound(sound);
    }
    // Gives two rewards in a fixed order: the coins at index 0 and the completes-round mark at
    // index 1. The tests below rely on these positions.
    static BonusGameBox coinsAndCompletesRound() {
        BonusGameBox logic;
        logic.bonusReward.betMultiplier = 1.0f;
        logic.completesRound = true;
        return logic;
    }
    static int frameOf(BasicCSBElement* element) { return element->getTimeline()->getCurrentFrame(); }
    // Both ends count as inside. A timeline resting on a frame in the range does not pass, because
    // it must also be playing.
    static bool playingWithin(BasicCSBElement* element, int first, int last) {
        return element->getTimeline()->isPlaying() && frameOf(element) >= first && frameOf(element) <= last;
    }
    // Worked out from the panel at the time of the call, so a touch still hits after the box has
    // been moved or the frame size has changed.
    engine::Vec2 panelCentre(PickableBoxElement* box) const {
        engine::ui::Layout* panel = box->getTouchPanel();
        return panel->toWorldSpace(engine::Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2));
    }
};

// The first reward gets the lowest y. With two rewards the weights 1 and 2 split the 300 panel:
// the coins take -150 to -50 with their centre at -100, and the mark takes -50 to 150 with its
// centre at 50 and the scale 200 / 80 = 2.5. Four rewards take 100 each, from -200 to 200, which
// is 50 beyond the panel at either end.
TEST_F(PickableBoxElementTest, RewardsStackOnTheNodeByTheirShareOfTheDesignedSlots) {
    struct Case {
        const char* what;
        BonusGameBox logic;
        std::vector<float> ys;
        std::vector<float> scales;
    };
    BonusGameBox four;
    four.transitionReward.freeSpinCount = 3;
    four.transitionReward.multiplier = 2;
    four.bonusReward.gems = 5;
    four.bonusReward.betMultiplier = 1.0f;
    BonusGameBox fourWithCompletesRound = four;
    // The mark takes the place of the gems, so the count stays at four and only the weight
    // differs. Its slot is 100 here, which gives the scale 100 / 80 = 1.25.
    fourWithCompletesRound.bonusReward.gems = 0;
    fourWithCompletesRound.completesRound = true;
    // A 300 panel designed for 3: slots of 100; the completes-round mark weighs 2, its bound is 80.
    const std::vector<Case> cases = {
        {"two rewards mix by weight", coinsAndCompletesRound(), {-100, 50}, {1, 200.0f / 80}},
        {"four take a slot each", four, {-150, -50, 50, 150}, {1, 1, 1, 1}},
        {"a heavy one among four still takes one slot", fourWithCompletesRound, {-150, -50, 50, 150},
         {1, 1, 1, 100.0f / 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickableBoxElement* box = makeBox(c.logic);
        ASSERT_NE(box, nullptr);
        const auto& rewards = box->getRewardElements();
        ASSERT_EQ(rewards.size(), c.ys.size());
        for (size_t i = 0; i < rewards.size(); ++i) {
            EXPECT_FLOAT_EQ(rewards[i]->getPositionY(), c.ys[i]) << i;
            EXPECT_FLOAT_EQ(rewards[i]->getPositionX(), 0) << i;
            EXPECT_FLOAT_EQ(rewards[i]->getScaleX(), c.scales[i]) << i;
            EXPECT_FLOAT_EQ(rewards[i]->getScaleY(), c.scales[i]) << i;
        }
    }
}

TEST_F(PickableBoxElementTest, ABoxIsAsLargeAsItsTouchPanelWithItsSceneCentred) {
    PickableBoxElement* box = makeBox(BonusGameBox{});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), engine::Size(200, 300));
    EXPECT_EQ(box->getCsbNode()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Half of the 200 x 300 content size; together with the centred anchor this makes the scene
    // fill the box.
    EXPECT_EQ(box->getCsbNode()->getPosition(), engine::Vec2(100, 150));
    EXPECT_EQ(box->getState(), IBoxElement::eBoxState::closed);
    EXPECT_TRUE(box->isPickable());
    // "Idle" ends at frame 10, so 25 steps can leave it playing inside 0 to 10 only if it loops.
    harness->step(25);
    EXPECT_TRUE(playingWithin(box, 0, 10));  // "Idle" loops
}

TEST_F(PickableBoxElementTest, ABoxWhoseSceneOrAssetsLackWhatItNeedsIsNotBuilt) {
    struct Case {
        const char* message;
        BoxSceneParts parts;
        // Zero is refused for this count and for the bound below. In the layout test a slot is 300
        // / 3 and the mark's scale is 200 / 80, so both values act as divisors.
        int32_t designedCount;
        float completesRoundBound;
    };
    // Takes a pointer to one of the flags and switches off that part alone, so each scene lacks
    // exactly one thing.
    auto without = [](bool BoxSceneParts::*part) {
        BoxSceneParts parts;
        parts.*part = false;
        return parts;
    };
    const std::vector<Case> cases = {
        {"'rootNode' is missing", without(&BoxSceneParts::rootNode), 3, 80},
        {"'touchPanel' is missing", without(&BoxSceneParts::touchPanel), 3, 80},
        {"rewardsNode cannot be nullptr here", without(&BoxSceneParts::rewardsNode), 3, 80},
        {"'rewardsPanel' is missing", without(&BoxSceneParts::rewardsPanel), 3, 80},
        {"nDesignedRewardsCount should be greater than 0", {}, 0, 80},
        {"rewardBoundingArea.size.height should be greater than 0", {}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        useBoxScene(c.parts);
        // Set anew for each case, so that the zero of one case does not reach the next.
        boxAssets.m_designedRewardsCount = c.designedCount;
        boxAssets.m_rewardsConfig.m_completesRound.m_csbFile =
            writeRewardScene("CompletesRound" + std::to_string(c.completesRoundBound) + ".csb", c.completesRoundBound);
        engine::testing::LogCapture log;
        // The logic must include the completes-round mark, since the case with a bound of 0 fails
        // on that mark's scene.
        EXPECT_EQ(makeBox(coinsAndCompletesRound()), nullptr);
        EXPECT_EQ(linesWith(log, c.message, boxAssets.m_csbFile), 1u);
        harness->step();
    }
}

TEST_F(PickableBoxElementTest, OnlyATouchEndedOnAClosedPickableBoxPicksIt) {
    struct Case {
        const char* what;
        // Puts the box into the state the case is about, before the touch is made.
        std::function<void(PickableBoxElement*)> prepare;
        std::function<void(PickableBoxElement*)> touch;
        int picks;
    };
    auto tap = [this](PickableBoxElement* box) { harness->tapAt(panelCentre(box)); };
    const std::vector<Case> cases = {
        {"a tap", [](auto*) {}, tap, 1},
        {"a cancelled touch", [](auto*) {},
         [this](PickableBoxElement* box) {
             harness->touchDown(1, panelCentre(box));
             harness->touchCancel(1, panelCentre(box));
         },
         0},
        {"a touch moved off the box", [](auto*) {},
         [this](PickableBoxElement* box) {
             harness->touchDown(2, panelCentre(box));
             // (1500, 1000) is far from a 200 x 300 box placed at (300, 200), so the touch begins
             // on the panel and ends outside it.
             harness->touchMove(2, engine::Vec2(1500, 1000));
             harness->touchUp(2, engine::Vec2(1500, 1000));
         },
         0},
        {"an opened box", [](PickableBoxElement* box) { box->openBox(nullptr, false); }, tap, 0},
        {"picking switched off", [](PickableBoxElement* box) { box->setPickable(false); }, tap, 0},
    };
    for (const engine::Size frameSize : {engine::Size(2048, 1152), engine::Size(1024, 768)}) {
        start(frameSize);
        // The scenes are written again after each start, because the boxes below are built from
        // them.
        writeRewardScenes();
        useBoxScene();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(frameSize.width));
            PickableBoxElement* box = makeBox(BonusGameBox{});
            ASSERT_NE(box, nullptr);
            box->setPosition(engine::Vec2(300, 200));
            // Reset before the box is prepared and touched, so that the count belongs to this
            // case.
            listener = RecordingListener{};
            c.prepare(box);
            c.touch(box);
            EXPECT_EQ(listener.picked, c.picks);
            // Each case puts its box at the same place. One left behind would lie under the next
            // touch and could add a pick of its own.
            box->removeFromParent();
        }
    }
}

TEST_F(PickableBoxElementTest, OpeningShowsTheRewardsReportsAtRewardShownAndRestsOpen) {
    PickableBoxElement* box = makeBox(coinsAndCompletesRound());
    ASSERT_NE(box, nullptr);
    IBoxRewardElement* coins = box->getRewardElements()[0];
    int done = 0;
    box->openBox([&] { ++done; }, false);
    EXPECT_EQ(timesPlayed("open_box"), 1u);
    // The state changes in the call itself, while "Open" has yet to run its frames.
    EXPECT_EQ(box->getState(), IBoxElement::eBoxState::opened);
    EXPECT_FALSE(box->isOpenedWithoutPick());

    // Three steps from frame 11 reach 14, one short of the event at 15 that opens the rewards.
    harness->step(kOpenRewardFrame - kOpenStart - 1);
    EXPECT_TRUE(playingWithin(box, kOpenStart, kOpenRewardFrame - 1));
    EXPECT_LE(frameOf(coins), 10);  // still idle
    // Passes frame 15. The reward then runs on its own timeline, where "Open" is 11 to 20.
    harness->step(2);
    EXPECT_TRUE(playingWithin(coins, 11, 20));  // the reward's own "Open"

    // Eight steps make 13 in all and reach frame 24, one short of the event at 25 that reports the
    // box as opened.
    harness->step(kRewardShownFrame - kOpenRewardFrame - 2);
    EXPECT_EQ(listener.opened, 0);
    harness->step(2);
    EXPECT_EQ(listener.opened, 1);
    // The report comes during the animation and the completion at its end, the reverse of the
    // order in which the auto-pick box does it.
    EXPECT_EQ(done, 0);

    // Six more steps pass the end at 30, where the completion runs and the timeline stops.
    harness->step(kOpenEnd - kRewardShownFrame + 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(box->getTimeline()->isPlaying());
    EXPECT_EQ(frameOf(box), kOpenEnd);
    harness->step(30);
    EXPECT_EQ(frameOf(box), kOpenEnd);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(listener.opened, 1);
}

TEST_F(PickableBoxElementTest, ASceneWithoutRewardShownNeverReportsItsBoxOpened) {
    BoxSceneParts parts;
    parts.rewardShownEvent = false;
    useBoxScene(parts);
    PickableBoxElement* box = makeBox(BonusGameBox{});
    ASSERT_NE(box, nullptr);
    int done = 0;
    box->openBox([&] { ++done; }, false);
    // Sixty steps go far beyond the end of "Open". The completion does not depend on the event,
    // but the listener's report does, so a grid waiting for that report would hear nothing from
    // this scene.
    harness->step(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(listener.opened, 0);
}

TEST_F(PickableBoxElementTest, WhoOpenedTheBoxDecidesTheSymbolsAndTheRewardsAnimation) {
    BonusGameSymbolsAssetsConfig symbol;
    symbol.m_symbolName = bonusui_test::symbolScene(80).write("Gem.csb");
    symbol.m_color = "Red";
    for (const bool byTheGame : {true, false}) {
        SCOPED_TRACE(byTheGame);
        // The symbol is an extra argument of create(), so this box is built here and not through
        // makeBox().
        PickableBoxElement* box =
            show(PickableBoxElement::create(1000, coinsAndCompletesRound(), boxAssets, roundAssets, symbol));
        ASSERT_NE(box, nullptr);
        PlayerMatchesSymbol* shown = box->getSymbol();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getParent(), box);
        // A negative order draws the symbol behind the box's other content.
        EXPECT_EQ(shown->getLocalZOrder(), -1);
        EXPECT_EQ(shown->getPosition(), engine::Vec2(100, 150));
        box->openBox(nullptr, byTheGame);
        EXPECT_EQ(box->isOpenedWithoutPick(), byTheGame);
        // Five steps from frame 11 pass the event at 15, so the rewards have started the animation
        // chosen for them.
        harness->step(kOpenRewardFrame - kOpenStart + 1);
        // A box the game opened shows its completes-round mark with "Reveal" (21-30), else "Open".
        IBoxRewardElement* completesRound = box->getRewardElements()[1];
        EXPECT_TRUE(byTheGame ? playingWithin(completesRound, 21, 30) : playingWithin(completesRound, 11, 20));
        // The symbol comes to life only for a box the player opened; for one the game opened it
        // stays still, with its "Normal" node fully transparent.
        EXPECT_EQ(shown->getTimeline()->isPlaying(), !byTheGame);
        EXPECT_EQ(harness->find("root/Normal", shown)->getOpacity() > 0, !byTheGame);
        box->removeFromParent();
    }
}

TEST_F(PickableBoxElementTest, RevealingLeavesTheBoxRevealedAndUnpickable) {
    PickableBoxElement* box = makeBox(coinsAndCompletesRound());
    ASSERT_NE(box, nullptr);
    int done = 0;
    box->revealReward([&] { ++done; });
    EXPECT_EQ(box->getState(), IBoxElement::eBoxState::revealed);
    EXPECT_FALSE(box->isPickable());
    EXPECT_EQ(timesPlayed("reveal_box"), 1u);
    // "Reveal" begins at 51, so six steps pass its event at 55, which starts the rewards' own
    // "Reveal" at 21.
    harness->step(6);
    EXPECT_TRUE(playingWithin(box->getRewardElements()[0], 21, 30));  // the rewards reveal too
    // Sixteen steps in all outlast 51 to 60, so the completion has run.
    harness->step(10);
    EXPECT_EQ(done, 1);
    // Even with picking switched on again the tap does nothing, because a revealed box is no
    // longer closed.
    box->setPickable(true);
    harness->tapAt(panelCentre(box));
    EXPECT_EQ(listener.picked, 0);
}

TEST_F(PickableBoxElementTest, HighlightAndFlashPlayTheirSoundAndAnimationAndKeepTheState) {
    struct Case {
        const char* sound;
        std::function<void(PickableBoxElement*, std::function<void()>)> play;
        int first;
        int last;
        // The first frame of the reward's animation. The flash has an event at 45 that starts the
        // rewards' "FlashMatched" at 31; the highlight, 31 to 40, has no event in its range.
        int rewardFirst;  // -1: the rewards stay idle
    };
    const std::vector<Case> cases = {
        {"highlight_box", [](auto* box, auto done) { box->highlightBox(std::move(done)); }, 31, 40, -1},
        {"flash_box", [](auto* box, auto done) { box->flashBox(std::move(done)); }, 41, 50, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        PickableBoxElement* box = makeBox(coinsAndCompletesRound());
        ASSERT_NE(box, nullptr);
        int done = 0;
        c.play(box, [&] { ++done; });
        EXPECT_EQ(timesPlayed(c.sound), 1u);
        // Six steps bring the highlight to about frame 37 and the flash to about 47, which is past
        // its event at 45.
        harness->step(6);
        EXPECT_TRUE(playingWithin(box, c.first, c.last));
        if (c.rewardFirst >= 0) {
            // The reward's "FlashMatched" covers 31 to 40, hence the 9 added to its first frame.
            EXPECT_TRUE(playingWithin(box->getRewardElements()[0], c.rewardFirst, c.rewardFirst + 9));
        }
        harness->step(10);
        EXPECT_EQ(done, 1);
        // The box rests on the last frame of the animation and does not go back to "Idle" by
        // itself.
        EXPECT_EQ(frameOf(box), c.last);
        EXPECT_EQ(box->getState(), IBoxElement::eBoxState::closed);
        box->removeFromParent();
    }
}

}  // namespace
