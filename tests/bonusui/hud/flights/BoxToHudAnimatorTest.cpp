/*
 * Checks the journey of a reward from an opened box to its HUD label: a flight, a hit effect on
 * the box, a hit effect at the HUD, or a mix of these. A test fills the shared record, builds the
 * HUD, places a box and launches; the animator then reports the hit and the finish through two
 * callbacks that the fixture counts. Frames are stepped by hand at 60 per second, so delays turn
 * into exact frame counts. The record decides which stages run, so it has to be filled in before
 * the launch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../../boxes/BoxScenes.h"
#include "bonusengine/config/BoxToHudAnimationAssetsConfig.h"
#include "bonusui/hud/BoxToHudAnimator.h"
#include "engine/base/RefPtr.h"

using namespace box_scenes;

namespace {

// Every effect scene plays its "animation" over 30 frames, half a second.
constexpr int kEffectFrames = 30;

// Holds the HUD nodes as plain pointers that the scene tree keeps alive, and the counters that the
// callbacks write to. The counters are not reset between launches, so a test that launches more
// than once has to clear them itself.
class BoxToHudAnimatorTest : public BoxSceneFixture {
protected:
    BoxToHudAnimatorTest() {
        useBoxScene();
        writeEffects();
    }
    void writeEffects() {
        for (const char* file : {"Fly.csb", "HitBox.csb", "HitHud.csb"}) {
            SceneBuilder(SceneNodeSpec("Node", "effect").size(40, 40))
                .animation("animation", 0, kEffectFrames)
                .write(file);
        }
        writeSound("fly_sound");
    }
    // A HUD stand-in at the scene's origin: the amount label with its "rewardFx" beside it.
    void buildHud(const engine::Vec2& labelAt) {
        hud = engine::Node::create();
        scene->addChild(hud);
        label = engine::ui::BitmapText::create("0", "rewards/Rewards.fnt");
        // Centres the label on its position, so the point given to buildHud() is also the middle
        // of the text.
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(labelAt);
        hud->addChild(label);
        rewardFx = engine::Node::create();
        // launch() passes the label but not this node, so the name and the shared parent are what
        // tie the two together.
        rewardFx->setName("rewardFx");
        rewardFx->setContentSize(engine::Size(40, 40));
        hud->addChild(rewardFx);
    }
    // Passes a null from makeBox() on, so tests that use the box afterwards assert on it first.
    PickableBoxElement* boxAt(const engine::Vec2& position, const BonusGameBox& logic = coinsBox()) {
        PickableBoxElement* box = makeBox(logic);
        if (box != nullptr) box->setPosition(position);
        return box;
    }
    static BonusGameBox coinsBox() {
        BonusGameBox logic;
        logic.bonusReward.betMultiplier = 1.5f;
        return logic;
    }
    // Starts the journey; counts what it reports.
    BoxToHudAnimator* launch(BonusRewardType type, PickableBoxElement* box) {
        BoxToHudAnimator* animator = BoxToHudAnimator::create(type, &record, box, label);
        if (animator == nullptr) return nullptr;
        // The animator becomes the HUD's third child, after the label and the effect node. That is
        // why flying() takes a fourth child to be the element in flight. It is attached before the
        // trigger because a journey can finish inside that call.
        hud->addChild(animator);
        animator->triggerRewardAnimation([this] { ++finished; },
                                         [this](BonusRewardType hit) {
                                             hits.push_back(hit);
                                             // Stores how often the finish had been reported when
                                             // the hit arrived; a 0 proves that the hit came
                                             // first.
                                             finishedBeforeHit.push_back(finished);
                                         });
        return animator;
    }
    // The element in flight: the last child of the label's parent, after the label and "rewardFx".
    engine::Node* flying() const { return hud->getChildrenCount() > 3 ? hud->getChildren().back() : nullptr; }
    // Steps until the journey ends; the number of frames it took, or -1.
    int framesUntilFinished(int limit = 120) {
        // Steps before it looks, so a journey already finished inside launch() would also count as
        // 1 frame. The finish counter must be 0 before the launch, or an earlier journey ends the
        // wait at once.
        for (int frame = 1; frame <= limit; ++frame) {
            harness->step();
            if (finished > 0) return frame;
        }
        return -1;
    }

    BoxToHudAnimationAssetsConfig record;
    engine::Node* hud = nullptr;
    engine::ui::BitmapText* label = nullptr;
    engine::Node* rewardFx = nullptr;
    int finished = 0;
    std::vector<BonusRewardType> hits;
    std::vector<int> finishedBeforeHit;
};

TEST_F(BoxToHudAnimatorTest, AFlightTakesItsDurationOrGoesAtTwoThousandPointsASecond) {
    struct Case {
        float duration;
        float distance;
    };
    // 0.1 s before it sets off, then 0.5 s on the way: 36 frames.
    const std::vector<Case> cases = {{0.5f, 300}, {-1.0f, 1000}, {0.0f, 1000}, {0.25f, 1000}};
    // A positive duration is used as it stands, whatever the distance: 300 points take 0.5 s. With
    // -1 or 0 the speed decides: 1000 points at 2000 a second are 0.5 s as well. The last case
    // covers the same 1000 points in 0.25 s, which shows that the duration wins over the speed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        finished = 0;
        record = {};
        record.m_flyAnimation = "Fly.csb";
        record.m_movementDuration = c.duration;
        // The label sits straight above the box, so the length of the flight is exactly the
        // distance of the case.
        buildHud(engine::Vec2(100, 100 + c.distance));
        PickableBoxElement* box = boxAt(engine::Vec2(100, 100));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(launch(BonusRewardType::Coins, box), nullptr);
        ASSERT_NE(flying(), nullptr);
        EXPECT_EQ(flying()->getPosition(), engine::Vec2(100, 100));
        // The short case takes 0.1 s + 0.25 s = 0.35 s, which is 21 frames; the others take 0.6 s,
        // which is 36. One frame either way is allowed below.
        const int expected = c.duration == 0.25f ? 21 : 36;
        const int frames = framesUntilFinished();
        EXPECT_GE(frames, expected - 1);
        EXPECT_LE(frames, expected + 1);
        EXPECT_EQ(hits, std::vector<BonusRewardType>{BonusRewardType::Coins});
        EXPECT_EQ(finishedBeforeHit, std::vector<int>{0});  // the label refreshes first
        // The finish is reported before the nodes have left the tree, so the child count is read
        // one frame later.
        harness->step();
        EXPECT_EQ(hud->getChildrenCount(), 2u);  // element and animator are gone
        EXPECT_EQ(finished, 1);
        hits.clear();
        finishedBeforeHit.clear();
        box->removeFromParent();
        // Each case builds its own HUD, so the old one has to leave the scene first.
        hud->removeFromParent();
    }
}

TEST_F(BoxToHudAnimatorTest, TheFlyingElementPointsAlongItsFlightOnEveryScreen) {
    struct Case {
        engine::Vec2 to;
        float rotation;
    };
    // Angles run clockwise from straight up, starting at (600, 600). A target at (1100, 1100) is
    // 500 right and 500 up, which gives 45; one at (100, 600) is straight left, which gives -90.
    const std::vector<Case> cases = {
        {{600, 1100}, 0}, {{1600, 600}, 90}, {{600, 100}, 180}, {{1100, 1100}, 45}, {{100, 600}, -90}};
    for (const engine::Size frameSize : {engine::Size(2048, 1152), engine::Size(1280, 960)}) {
        start(frameSize);
        // The scenes, the box scene and the effects are written again after each start(), before
        // any box is made.
        writeRewardScenes();
        useBoxScene();
        writeEffects();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.rotation);
            record = {};
            record.m_flyAnimation = "Fly.csb";
            buildHud(c.to);
            hud->setPosition(engine::Vec2(30, 40));  // the flight happens in the label's space
            // With the HUD moved by (30, 40), the box at (630, 640) lies at (600, 600) in the
            // label's space. Start point and angle would both be off if scene coordinates were
            // used.
            PickableBoxElement* box = boxAt(engine::Vec2(630, 640));
            ASSERT_NE(box, nullptr);
            ASSERT_NE(launch(BonusRewardType::Coins, box), nullptr);
            ASSERT_NE(flying(), nullptr);
            EXPECT_EQ(flying()->getPosition(), engine::Vec2(600, 600));
            EXPECT_NEAR(flying()->getRotation(), c.rotation, 1e-3);
            harness->stepSeconds(1);
            EXPECT_EQ(finished, 1);
            finished = 0;
            box->removeFromParent();
            hud->removeFromParent();
        }
    }
}

TEST_F(BoxToHudAnimatorTest, TheFlightSoundComesATenthOfASecondAfterTheStart) {
    record.m_flyAnimation = "Fly.csb";
    record.m_flySfx = "fly_sound";
    buildHud(engine::Vec2(100, 1100));
    ASSERT_NE(launch(BonusRewardType::Coins, boxAt(engine::Vec2(100, 100))), nullptr);
    EXPECT_EQ(timesPlayed("fly_sound"), 0u);
    // Five frames are 0.083 s and seven are 0.117 s, so the two checks enclose the 0.1 s delay.
    harness->step(5);
    EXPECT_EQ(timesPlayed("fly_sound"), 0u);
    harness->step(2);
    EXPECT_EQ(timesPlayed("fly_sound"), 1u);
    // Runs past the end of the flight to show that the sound is not repeated on arrival.
    harness->stepSeconds(1);
    EXPECT_EQ(timesPlayed("fly_sound"), 1u);
}

TEST_F(BoxToHudAnimatorTest, AHitAtTheHudRefreshesTheLabelAFifthOfASecondLater) {
    // Only the HUD effect is set, so the journey skips the flight and the effect is already in
    // place when launch() returns.
    record.m_hitHudAnimation = "HitHud.csb";
    buildHud(engine::Vec2(100, 1100));
    BonusGameBox picks;
    picks.extraPicks = 2;
    ASSERT_NE(launch(BonusRewardType::Picks, boxAt(engine::Vec2(100, 100), picks)), nullptr);
    EXPECT_EQ(flying(), nullptr);  // nothing flies
    ASSERT_EQ(rewardFx->getChildrenCount(), 1u);
    // (20, 20) is the middle of the 40 by 40 effect node.
    EXPECT_EQ(rewardFx->getChildren().front()->getPosition(), engine::Vec2(20, 20));
    harness->step(13);  // 0.217 s
    EXPECT_TRUE(hits.empty());
    harness->step(2);  // 0.25 s
    EXPECT_EQ(hits, std::vector<BonusRewardType>{BonusRewardType::Picks});
    EXPECT_EQ(finished, 1);
    // The effect runs 30 frames from the launch, so it outlasts the hit and is still playing when
    // the finish is reported. By now 45 frames have passed.
    harness->step(kEffectFrames);
    EXPECT_EQ(rewardFx->getChildrenCount(), 0u);  // the effect removed itself

    // Without "rewardFx" the effect is skipped; the label still changes after the same wait.
    hits.clear();
    finished = 0;
    rewardFx->removeFromParent();
    ASSERT_NE(launch(BonusRewardType::Picks, boxAt(engine::Vec2(100, 100), picks)), nullptr);
    harness->step(15);
    EXPECT_EQ(finished, 1);
}

TEST_F(BoxToHudAnimatorTest, OnlyAHitOnTheBoxFinishesAtOnceWhileTheEffectPlaysOn) {
    record.m_hitRewardAnimation = "HitBox.csb";
    buildHud(engine::Vec2(100, 1100));
    PickableBoxElement* box = boxAt(engine::Vec2(100, 100));
    ASSERT_NE(box, nullptr);
    // The box has children of its own, so the effect is detected as one more than this count.
    const size_t boxChildren = box->getChildrenCount();
    ASSERT_NE(launch(BonusRewardType::Coins, box), nullptr);
    // No frame has been stepped yet: with neither a flight nor a HUD effect, both callbacks run
    // inside launch().
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(hits.size(), 1u);
    ASSERT_EQ(box->getChildrenCount(), boxChildren + 1);
    EXPECT_EQ(box->getChildren().back()->getPosition(), engine::Vec2(100, 150));  // the box's middle
    harness->step(kEffectFrames + 1);
    EXPECT_EQ(box->getChildrenCount(), boxChildren);
}

// The element turns by 90 to face its target and the copy inside it by -90; the two cancel out, so
// the amount stays readable in flight.
TEST_F(BoxToHudAnimatorTest, ARewardShownOnTheFlyIsAnUprightCopyOfTheBoxsRewards) {
    record.m_showRewardOnFly = true;
    buildHud(engine::Vec2(1100, 100));  // to the right: the element turns by 90
    PickableBoxElement* box = boxAt(engine::Vec2(100, 100));
    ASSERT_NE(box, nullptr);
    // A colour other than white, so that a copy which took over the colour would be noticed.
    box->getRewardsNode()->setColor(engine::Color3B(10, 20, 30));
    ASSERT_NE(launch(BonusRewardType::Coins, box), nullptr);
    engine::Node* element = flying();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(dynamic_cast<BasicCSBElement*>(element), nullptr);  // an empty node, no scene
    ASSERT_EQ(element->getChildrenCount(), 1u);
    engine::Node* copy = element->getChildren().front();
    EXPECT_EQ(copy->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(copy->getRotation(), -90);
    EXPECT_EQ(copy->getColor(), engine::Color3B::WHITE);  // only the geometry and visibility come along
    EXPECT_EQ(copy->getName(), "");
    std::vector<engine::ui::BitmapText*> texts;
    // A std::function rather than auto, because the lambda calls itself by name to walk the whole
    // tree.
    std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        if (auto* text = dynamic_cast<engine::ui::BitmapText*>(node)) texts.push_back(text);
        for (engine::Node* child : node->getChildren()) collect(child);
    };
    collect(copy);
    ASSERT_EQ(texts.size(), 1u);  // the amount, with its text and font
    EXPECT_EQ(texts[0]->getString(), "1,500");
    EXPECT_EQ(texts[0]->getFntFile(), "rewards/Rewards.fnt");
    harness->stepSeconds(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(BoxToHudAnimatorTest, AFlightWhoseAnimatorWentFirstEndsQuietly) {
    record.m_flyAnimation = "Fly.csb";
    record.m_hitHudAnimation = "HitHud.csb";
    buildHud(engine::Vec2(100, 1100));
    PickableBoxElement* box = boxAt(engine::Vec2(100, 100));
    ASSERT_NE(box, nullptr);
    BoxToHudAnimator* animator = launch(BonusRewardType::Coins, box);
    ASSERT_NE(animator, nullptr);
    // Ten frames are 0.167 s, past the 0.1 s delay, so the element is already on its way.
    harness->step(10);
    // The round tears the HUD's animator and the box down mid-flight; the element flies on.
    animator->removeFromParent();
    box->removeFromParent();
    // Long enough for the element to arrive with nobody left to report to: no callback runs and no
    // HUD effect starts, yet the element still removes itself.
    harness->step(60);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(hud->getChildrenCount(), 2u);  // the element still went
    EXPECT_EQ(rewardFx->getChildrenCount(), 0u);
}

// Each call leaves out one of the three pointers and keeps the other two valid, so every null is
// shown to be refused on its own.
TEST_F(BoxToHudAnimatorTest, AnAnimatorNeedsItsRecordBoxAndLabel) {
    buildHud(engine::Vec2(100, 1100));
    PickableBoxElement* box = boxAt(engine::Vec2(100, 100));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxToHudAnimator::create(BonusRewardType::Coins, nullptr, box, label), nullptr);
    EXPECT_EQ(BoxToHudAnimator::create(BonusRewardType::Coins, &record, nullptr, label), nullptr);
    EXPECT_EQ(BoxToHudAnimator::create(BonusRewardType::Coins, &record, box, nullptr), nullptr);
}

}  // namespace
