/*
 * Drives the grid's animation manager on a live scene: repeating effects on a node, the bounce
 * when a reel stops, and the link from spin items to their skeletal animations. The manager is set
 * to a grid scale of 0.5 before each test, and the expected scales follow from it. Timed tests
 * advance the harness by frames and sample the node at chosen moments. The mapping tests create
 * animations on the scene, map them to an item and look them up, then either stop them, which
 * removes them, or clear the mapping, which leaves them in place.
 */
#include <functional>
#include <string>
#include <vector>

#include "AnimationBankTestSupport.h"
#include "engine/actions/Action.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/testing/ContractAssertions.h"
#include "levelassets/GridAnimationManager.h"

namespace {

using engine::testing::expectViolation;

// A grid at half scale, as the grid provider sets it for a small grid.
class GridAnimationManagerTest : public AnimationBankTest {
protected:
    // The constructor body runs after the members are initialised, so the manager can be used here
    // although it is declared further down.
    GridAnimationManagerTest() { manager.setAnimationScale(0.5f); }

    engine::Node* node() {
        engine::Node* result = engine::Node::create();
        // Starts at the manager's scale, so an effect that comes to rest at the grid scale ends
        // where it began.
        result->setScale(0.5f);
        scene->addChild(result);
        return result;
    }
    // Steps through two periods of an effect, checking each sample at its time in both.
    template <class Sample, class Check>
    void everyPeriod(const std::vector<Sample>& samples, Check check) {
        // One frame counter serves both periods, so the samples must be listed by rising time and
        // stay within one second. A sample at 0.15 is checked at 0.15 s and again at 1.15 s.
        int frame = 0;
        for (int period = 0; period < 2; ++period) {
            for (const Sample& sample : samples) {
                SCOPED_TRACE(sample.seconds + period);
                stepTo(sample.seconds + period, frame);
                check(sample);
            }
        }
    }
    engine::SkeletonNode* animation() {
        // The node is a child of the scene, so the returned pointer is only good while the scene
        // or a RefPtr keeps the node.
        return manager.createSkeletonAnimation(file, engine::Vec2(10, 20), scene, 0, "loop", true);
    }

    GridAnimationManager manager;
    // The base fixture is complete before this initialiser runs, so its writeSkeleton can be
    // called here.
    std::string file = writeSkeleton("Wild", {"loop"});
};

TEST_F(GridAnimationManagerTest, ScaleEffectPulsesThreeTimesASecondAndRestsAtTheGridScale) {
    engine::Node* target = node();
    manager.playAnimationEffectById(target, ProgrammaticAnimationId::Scale);
    struct Sample {
        double seconds;
        float scale;
    };
    // One pulse takes 0.3 s: down to 0.9 of the grid scale at its middle, 0.5 * 0.9 = 0.45, and
    // back to 0.5. Three pulses fill 0.9 s with low points at 0.15, 0.45 and 0.75, and the node
    // then rests until 1.0.
    everyPeriod(std::vector<Sample>{{0.15, 0.45f}, {0.3, 0.5f}, {0.45, 0.45f}, {0.75, 0.45f}, {0.9, 0.5f}, {1.0, 0.5f}},
                [&](const Sample& sample) { EXPECT_NEAR(target->getScale(), sample.scale, 1e-4); });
}

TEST_F(GridAnimationManagerTest, BlinkEffectTogglesEvery024SecondsAndIsVisibleAtEachPeriodsEnd) {
    engine::Node* target = node();
    manager.playAnimationEffectById(target, ProgrammaticAnimationId::Blink);
    struct Sample {
        double seconds;
        bool visible;
    };
    // The node is hidden up to 0.24 s, visible up to 0.48, hidden up to 0.72 and visible from then
    // on. The samples 0.95 and 0.98 lie on both sides of 0.96, where one more toggle would hide
    // it.
    everyPeriod(std::vector<Sample>{{0.1, false}, {0.3, true}, {0.5, false}, {0.75, true}, {0.95, true}, {0.98, true}},
                [&](const Sample& sample) { EXPECT_EQ(target->isVisible(), sample.visible); });
}

TEST_F(GridAnimationManagerTest, FlashEffectTurnsGrayAndWhiteTwiceASecondAndEndsWhite) {
    engine::Node* target = node();
    manager.playAnimationEffectById(target, ProgrammaticAnimationId::Flash);
    const engine::Color3B gray(166, 166, 166);
    struct Sample {
        double seconds;
        engine::Color3B color;
    };
    // Colours are compared exactly, so each sample has to fall where the node holds one of the two
    // colours.
    everyPeriod(std::vector<Sample>{{0.2, gray},
                                    {0.3, engine::Color3B::WHITE},
                                    {0.5, gray},
                                    {0.8, engine::Color3B::WHITE},
                                    {0.98, engine::Color3B::WHITE}},
                [&](const Sample& sample) { EXPECT_EQ(target->getColor(), sample.color); });
}

TEST_F(GridAnimationManagerTest, NoEffectLeavesTheNodeAloneAndAnUnknownOneIsRefused) {
    engine::Node* target = node();
    manager.playAnimationEffectById(target, ProgrammaticAnimationId::None);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    harness.step(30);
    EXPECT_EQ(target->getScale(), 0.5f);
    // The cast makes an id that has no effect. The refusal comes before any action is started,
    // which the count below confirms.
    expectViolation([&] { manager.playAnimationEffectById(target, static_cast<ProgrammaticAnimationId>(4)); },
                    "Animation for this effect is not defined.");
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
}

TEST_F(GridAnimationManagerTest, AStoppedReelsSymbolsBounceTogetherAndThenTheCallbackRuns) {
    const std::vector<SpinItem*> items = {spinItem(SlotTileView()), spinItem(SlotTileView())};
    for (SpinItem* item : items) {
        item->setScale(0.5f);
    }
    int calls = 0;
    // The manager only builds the action; it does nothing until a node runs it. One action run by
    // the scene moves all the items.
    scene->runAction(manager.getReelStopScaleAnimation(items, [&] { ++calls; }));
    harness.step(12);  // 0.2 s
    // At the middle of the bounce the items are at 1.3 times the grid scale, 0.5 * 1.3 = 0.65.
    for (SpinItem* item : items) {
        EXPECT_NEAR(item->getScale(), 0.65f, 1e-4);
    }
    // 12 + 11 = 23 frames, one short of the 24 that make 0.4 s, so the callback must still be
    // waiting.
    harness.step(11);
    EXPECT_EQ(calls, 0);
    harness.step();  // 0.4 s
    EXPECT_EQ(calls, 1);
    for (SpinItem* item : items) {
        EXPECT_NEAR(item->getScale(), 0.5f, 1e-4);
    }
}

TEST_F(GridAnimationManagerTest, WithoutSymbolsTheReelStopActionOnlyCallsBack) {
    int calls = 0;
    // With nothing to scale there is no 0.4 s wait: the callback runs in the first frame, so code
    // that waits for it still goes on.
    scene->runAction(manager.getReelStopScaleAnimation({}, [&] { ++calls; }));
    harness.step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
}

TEST_F(GridAnimationManagerTest, SkeletalAnimationsAreMadeAtTheGridScale) {
    engine::SkeletonNode* made = animation();
    // The scale is not an argument of the creating call; it comes from setAnimationScale.
    EXPECT_EQ(made->getScale(), 0.5f);
    EXPECT_EQ(made->getParent(), scene);
    EXPECT_EQ(made->getCurrent(0)->animation, "loop");
}

TEST_F(GridAnimationManagerTest, ASpinItemKeepsEveryAnimationMappedToItUntilItIsStopped) {
    SpinItem* item = spinItem(SlotTileView());
    SpinItem* other = spinItem(SlotTileView());
    engine::SkeletonNode* first = animation();
    engine::SkeletonNode* second = animation();
    EXPECT_FALSE(manager.isSpinItemMapped(item));
    manager.mapSpinItemToSpineAnimations(item, {first});
    // An empty list still counts as a mapping: the item's lookup gives an empty result, where an
    // unmapped item would be refused.
    manager.mapSpinItemToSpineAnimations(other, {});
    EXPECT_EQ(manager.getSpineAnimationForSpinItem(item), first);
    EXPECT_TRUE(manager.getSpineAnimationsForSpinItem(other).empty());

    // Mapping an item again adds to its animations and does not replace them; the earlier one
    // stays in front.
    manager.mapSpinItemToSpineAnimations(item, {second});
    EXPECT_EQ(manager.getSpineAnimationsForSpinItem(item), (GridAnimationManager::SkeletonAnimations{first, second}));
    // Now `item` has two animations and `other` has none, the two ways to miss the exactly one
    // that the single lookup needs.
    for (SpinItem* spinItem : {item, other}) {
        expectViolation([&] { manager.getSpineAnimationForSpinItem(spinItem); },
                        "Attempting to get the single animation when there is none or more then one");
    }

    // Stopping hides, stops and removes the animations; the node lives while the test holds it.
    engine::RefPtr<engine::SkeletonNode> held(first);
    manager.stopSpineAnimationsOfSpinItem(item);
    EXPECT_FALSE(manager.isSpinItemMapped(item));
    EXPECT_FALSE(held->isVisible());
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(held->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(manager.isSpinItemMapped(other));
}

TEST_F(GridAnimationManagerTest, ClearingForgetsTheMappingAndLeavesTheAnimations) {
    SpinItem* item = spinItem(SlotTileView());
    engine::SkeletonNode* shown = animation();
    manager.mapSpinItemToSpineAnimations(item, {shown});
    // Drops only the link. The animation stays visible on the scene, but the item no longer leads
    // to it.
    manager.clearSpinItemToSpineAnimationMapping();
    EXPECT_FALSE(manager.isSpinItemMapped(item));
    EXPECT_EQ(shown->getParent(), scene);
    EXPECT_TRUE(shown->isVisible());
}

TEST_F(GridAnimationManagerTest, BadMappingsAndLookupsAreRefusedNamingTheCallerFirst) {
    SpinItem* item = spinItem(SlotTileView());
    SpinItem* unmapped = spinItem(SlotTileView());
    expectViolation([&] { manager.mapSpinItemToSpineAnimations(nullptr, {}); }, "spinItem should not be NULL");
    expectViolation([&] { manager.mapSpinItemToSpineAnimations(item, {nullptr}); }, "node should not be NULL");
    expectViolation([&] { manager.getSpineAnimationsForSpinItem(unmapped); }, "spinItem doesn't exist in container");
    // The three refusals above write no crash line, unlike the calls with a null item below.
    EXPECT_TRUE(crashLines().empty());

    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> lines;
    };
    // Stopping goes through the lookup, so a null item leaves two lines there, the one from the
    // stop first and then the one from the lookup.
    const std::vector<Case> cases = {
        {"lookup", [&] { manager.getSpineAnimationsForSpinItem(nullptr); },
         {"GridAnimationManager::getSpineAnimationForSpinItem spinItem is null"}},
        {"stop", [&] { manager.stopSpineAnimationsOfSpinItem(nullptr); },
         {"GridAnimationManager::stopSpineAnimationsOfSpinItem spinItem is null",
          "GridAnimationManager::getSpineAnimationForSpinItem spinItem is null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Crash lines add up over the cases, so only those after this count belong to the current
        // call.
        const size_t before = crashLines().size();
        expectViolation(c.call, "SpinItem should not be nullptr.");
        const std::vector<std::string> lines = crashLines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()), c.lines);
    }
}

TEST_F(GridAnimationManagerTest, AnAnimationWithAnImpossibleReferenceCountIsRefusedOnMappingAndOnLookup) {
    SpinItem* item = spinItem(SlotTileView());
    engine::SkeletonNode* shown = animation();
    manager.mapSpinItemToSpineAnimations(item, {shown});
    // Taken after the mapping, so the references held by then are part of the count and the
    // releases below stop before touching them.
    const unsigned start = shown->getReferenceCount();
    // Ends with the count one below the limit, the highest value that is accepted.
    for (unsigned count = start; count < GridAnimationManager::m_maxValidReferenceCount - 1; ++count) {
        shown->retain();
    }
    EXPECT_EQ(manager.getSpineAnimationForSpinItem(item), shown);  // 49999 still passes
    // The count now equals the limit, 49999 + 1 = 50000, and that is already refused.
    shown->retain();
    expectViolation([&] { manager.getSpineAnimationsForSpinItem(item); }, "Ref count is not correct.");
    expectViolation([&] { manager.mapSpinItemToSpineAnimations(item, {shown}); }, "Ref count is not correct.");
    // Gives back only the references the test added, which also brings the count into the valid
    // range for the last lookup.
    while (shown->getReferenceCount() > start) {
        shown->release();
    }
    EXPECT_EQ(manager.getSpineAnimationsForSpinItem(item).size(), 1u);  // the refused one was not added
}

}  // namespace
