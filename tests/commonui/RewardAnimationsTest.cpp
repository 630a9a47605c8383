/*
 * Checks the static play functions of AnimationsContainer by stepping a test harness and noting
 * the frames in which icons, coins and number labels show and leave. The flight tests share one
 * path: play() starts the flight, fills the flights list and zeroes the frame counter, then fly()
 * steps on and writes into that list, so play() has to run first. Finished animations take their
 * own nodes out of the scene, so the tests hold references to the nodes they read afterwards. The
 * fountain tests run with a shorter frame than the flights.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RewardAnimationTestSupport.h"
#include "commonui/AnimationsContainer.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "commonui/IconFlyAnimationEvent.h"

using commonuitest::RewardAnimationTest;

namespace {

// Where each flying icon was seen: the frame it showed and the frame it had gone.
struct Flight {
    // The reference keeps the sprite alive after it leaves its parent, so a null getParent() and
    // the final position can still be read.
    engine::RefPtr<engine::Sprite> icon;
    int shownAt = -1;
    int goneAt = -1;
};

class CollectAnimationTest : public RewardAnimationTest {
protected:
    // Starts the flight of `event` on the scene and returns the container and the icons.
    AnimationsContainer* play(const IconFlyAnimationEvent& event, engine::Node* parent = nullptr) {
        parent = parent != nullptr ? parent : scene;
        // One test passes a temporary event, which is destroyed soon after play() returns, so the
        // flight can rely on this pointer only during the call.
        AnimationsContainer::playCollectAnimation(parent, &event);
        flights.clear();
        frame = 0;
        // Every sprite found on the parent is taken for an icon, so the parent must have no
        // sprites of its own when a flight starts.
        for (engine::Sprite* icon : childrenOf<engine::Sprite>(parent)) {
            flights.push_back({icon});
        }
        auto containers = childrenOf<AnimationsContainer>(parent);
        // The result is null when the container has already removed itself during the call, as
        // happens with an icon count of zero or less.
        return containers.empty() ? nullptr : containers.front();
    }

    // Steps until every icon has gone (at most `limit` frames more), noting the frames of each,
    // counted from the start of the flight.
    void fly(int limit = 300) {
        // The limit counts from the current frame, not from the start: a test that has already
        // stepped to frame 37 may go on to frame 337.
        for (int stop = frame + limit; frame < stop;) {
            ++frame;
            harness.step();
            bool allGone = true;
            for (Flight& flight : flights) {
                if (flight.shownAt < 0 && flight.icon->isVisible()) {
                    flight.shownAt = frame;
                }
                if (flight.goneAt < 0 && flight.icon->getParent() == nullptr) {
                    flight.goneAt = frame;
                }
                // goneAt is set just above in the same pass, so the loop ends on the frame of the
                // last arrival. With no flights the flag stays true and a single step is made.
                allGone = allGone && flight.goneAt >= 0;
            }
            if (allGone) {
                break;
            }
        }
    }

    IconFlyAnimationEvent coinsTo(const engine::Vec2& end) {
        IconFlyAnimationEvent event(IconFlyAnimationEvent::COINS, engine::Vec2(200, 150));
        event.m_endPosition = end;
        return event;
    }

    std::vector<Flight> flights;
    int frame = 0;  // frames stepped since the flight started
};

}  // namespace

TEST_F(RewardAnimationTest, AFlightRecordTakesItsIconByTypeAndStartsWithTheDefaults) {
    const struct {
        int type;
        const char* frame;
    } cases[] = {{0, "Common_Coin.png"}, {1, "Common_Gem.png"}, {7, "Common_Gem.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const IconFlyAnimationEvent event(static_cast<IconFlyAnimationEvent::AnimationType>(c.type),
                                          engine::Vec2(10, 20));
        EXPECT_EQ(event.m_iconSpriteFrame.get(), engine::SpriteFrameCache::getInstance()->getSpriteFrame(c.frame));
        // Two failed lookups would both give null and compare equal above, so null is ruled out
        // separately.
        EXPECT_NE(event.m_iconSpriteFrame.get(), nullptr);
        EXPECT_EQ(event.m_startPosition, engine::Vec2(10, 20));
        EXPECT_EQ(event.m_endPosition, engine::Vec2(0, 0));
        EXPECT_EQ(event.m_iconCount, 20);
        EXPECT_FLOAT_EQ(event.m_flightDuration, 0.6f);
        EXPECT_FALSE(event.m_isWideSpread);
        EXPECT_TRUE(event.m_playIconSound);
        EXPECT_FALSE(event.m_onComplete);
    }
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSheetLoaded("CommonResource8.plist"));
}

// At 60 frames a second icon i shows at frame 3 * i, so the last, icon 19, leaves at frame 57 and
// arrives near frame 93. The first lands near frame 37, when 13 icons have shown and ticked.
TEST_F(CollectAnimationTest, TwentyIconsLeaveInTurnTickingAndFlyToTheCounterWhereTheGlowWaitsForThem) {
    int completions = 0;
    IconFlyAnimationEvent event = coinsTo(engine::Vec2(1800, 1000));
    event.m_onComplete = [&] { ++completions; };
    AnimationsContainer* container = play(event);
    ASSERT_NE(container, nullptr);
    // The container leaves the scene at the last arrival; this reference and the one to the glow
    // keep both readable for the checks at the end.
    engine::RefPtr<AnimationsContainer> keep(container);
    engine::RefPtr<engine::ParticleSystem> glow(container->getGlowParticles());
    ASSERT_TRUE(glow);
    ASSERT_EQ(flights.size(), 20u);
    EXPECT_EQ(glow->getPosition(), engine::Vec2(1800, 1000));
    EXPECT_FALSE(glow->isVisible());
    for (const Flight& flight : flights) {
        EXPECT_FALSE(flight.icon->isVisible());
        EXPECT_GE(flight.icon->getScale(), 0.28f - 1e-6f);
        EXPECT_LE(flight.icon->getScale(), 0.35f);
        EXPECT_GE(flight.icon->getPositionX(), 200);  // spread 10 to the right of the start
        EXPECT_LT(flight.icon->getPositionX(), 210);
        EXPECT_EQ(flight.icon->getPositionY(), 150);
    }

    // Frame by frame up to the first arrival: the icons shown so far and the ticks played.
    int firstArrival = -1;
    // Stepped by hand rather than by fly(), because ticks and glow are compared on each frame. The
    // shared counter advances in the same way, so fly() can carry on from here with the numbering
    // intact.
    while (firstArrival < 0 && frame < 100) {
        harness.step();
        ++frame;
        size_t shown = 0;
        for (Flight& flight : flights) {
            if (flight.shownAt < 0 && flight.icon->isVisible()) {
                flight.shownAt = frame;
            }
            shown += flight.shownAt >= 0 ? 1 : 0;
            if (flight.icon->getParent() == nullptr) {
                flight.goneAt = frame;
                firstArrival = frame;
            }
        }
        EXPECT_EQ(countSound("fx-bee"), shown) << frame;
        EXPECT_EQ(glow->isVisible(), firstArrival >= 0) << frame;
    }
    EXPECT_EQ(glow->getResetCount(), 1u);
    fly();

    for (size_t i = 0; i < flights.size(); ++i) {
        SCOPED_TRACE(i);
        // 0.05 s apart at 60 frames a second, the first at the first frame; 0.6 s each.
        EXPECT_EQ(flights[i].shownAt, std::max<int>(1, static_cast<int>(3 * i)));
        // 0.6 s at 60 frames a second is 36 frames; the allowance of one frame covers rounding in
        // the summed frame times.
        EXPECT_NEAR(flights[i].goneAt - flights[i].shownAt, 36, 1);
        // The removed sprites keep their last position, which has a sideways offset below 10 at
        // the end as it had at the start.
        EXPECT_EQ(flights[i].icon->getPositionY(), 1000);
        EXPECT_GE(flights[i].icon->getPositionX(), 1800);
        EXPECT_LT(flights[i].icon->getPositionX(), 1810);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_EQ(glow->getParent(), container);
    EXPECT_EQ(glow->getResetCount(), 1u);  // restarted by the first arrival only
    EXPECT_EQ(countSound("fx-bee"), 20u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CollectAnimationTest, TheContainerStaysUntilTheLastArrivalAndTheCallbackComesWithIt) {
    int completions = 0;
    IconFlyAnimationEvent event = coinsTo(engine::Vec2(1800, 1000));
    event.m_onComplete = [&] { ++completions; };
    engine::RefPtr<AnimationsContainer> container(play(event));
    // Both checks run before each step, while the last icon is still attached. The step that
    // detaches it must also remove the container and call back, because no further step follows
    // the loop.
    for (; frame < 200 && flights.back().icon->getParent() != nullptr; ++frame) {
        EXPECT_EQ(container->getParent(), scene) << frame;
        EXPECT_EQ(completions, 0) << frame;
        harness.step();
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_EQ(container->getCollectArrivals(), 20);
}

// A tenth of a second is 6 frames, so icon 4 shows at frame 24. The sideways offset may reach up
// to 100 here instead of 10.
TEST_F(CollectAnimationTest, TheWideArcSpreadsTheIconsAndLetsThemLeaveATenthOfASecondApart) {
    IconFlyAnimationEvent event = coinsTo(engine::Vec2(1800, 1000));
    event.m_isWideSpread = true;
    event.m_iconCount = 5;
    event.m_playIconSound = false;
    play(event);
    for (const Flight& flight : flights) {
        EXPECT_GE(flight.icon->getPositionX(), 200);
        EXPECT_LT(flight.icon->getPositionX(), 300);
    }
    fly();
    for (size_t i = 0; i < flights.size(); ++i) {
        EXPECT_EQ(flights[i].shownAt, std::max<int>(1, static_cast<int>(6 * i))) << i;
        EXPECT_GE(flights[i].icon->getPositionX(), 1800);
        EXPECT_LT(flights[i].icon->getPositionX(), 1900);
    }
    EXPECT_EQ(countSound("fx-bee"), 0u);  // the tick follows the event's flag
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CollectAnimationTest, OneIconOrNoneStillEndsTheFlightAndCallsBack) {
    for (int count : {1, 0, -3}) {
        SCOPED_TRACE(count);
        int completions = 0;
        IconFlyAnimationEvent event = coinsTo(engine::Vec2(1000, 900));
        event.m_iconCount = count;
        event.m_onComplete = [&] { ++completions; };
        engine::RefPtr<AnimationsContainer> container(play(event));
        ASSERT_TRUE(container || count <= 0);
        if (count <= 0) {
            // Nothing flies: the container is gone at once and the caller hears so.
            EXPECT_EQ(completions, 1);
            EXPECT_TRUE(childrenOf<AnimationsContainer>(scene).empty());
            continue;
        }
        engine::RefPtr<engine::ParticleSystem> glow(container->getGlowParticles());
        fly();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(container->getParent(), nullptr);
        // With a single icon the first arrival is also the last, so the glow is shown and reset in
        // the step that takes the container away.
        EXPECT_TRUE(glow->isVisible());
        EXPECT_EQ(glow->getResetCount(), 1u);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

TEST_F(CollectAnimationTest, AWideArcOverAParentWithoutHeightFliesAtItsLowestControlHeight) {
    engine::Node* flat = engine::Node::create();  // content height 0: no span of control heights
    scene->addChild(flat);
    IconFlyAnimationEvent event = coinsTo(engine::Vec2(900, 300));
    event.m_isWideSpread = true;
    event.m_iconCount = 3;
    int completions = 0;
    event.m_onComplete = [&] { ++completions; };
    play(event, flat);
    fly();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(flat->getChildrenCount(), 0u);
}

TEST_F(CollectAnimationTest, IconsOfAContainerRemovedEarlyStillRemoveThemselves) {
    AnimationsContainer* container = play(coinsTo(engine::Vec2(1000, 900)));
    // After 5 frames only icons 0 and 1, due at frames 1 and 3, have shown, so 18 are still
    // waiting when the container goes. These steps bypass the frame counter, which does not matter
    // because only the parents are checked.
    harness.step(5);
    container->removeFromParent();
    fly();
    for (const Flight& flight : flights) {
        EXPECT_EQ(flight.icon->getParent(), nullptr);
    }
}

namespace {

// A hundredth of a second per frame, so that the fountain's 0.04 s and 1.3 s are whole frames.
engine::testing::HarnessOptions hundredthFrames() {
    engine::testing::HarnessOptions options = commonuitest::resourcesOptions();
    // At 60 frames a second 0.04 s would be 2.4 frames; with this step it is 4, and 1.3 s is 130.
    options.dt = 0.01f;
    return options;
}

class FountainAnimationTest : public RewardAnimationTest {
protected:
    FountainAnimationTest() : RewardAnimationTest(hundredthFrames()) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("CommonResource8.plist");
        coinFrame = engine::SpriteFrameCache::getInstance()->getSpriteFrame("Common_Coin.png");
    }
    engine::SpriteFrame* coinFrame = nullptr;
};

}  // namespace

// Coin 39 starts at frame 156 and needs 130 frames, so the fountain ends near frame 286, inside
// the loop's bound of 300.
TEST_F(FountainAnimationTest, FortyCoinsRiseInTurnAndFallBelowTheBottomThenTheCallbackEndsTheFountain) {
    int finished = 0;
    // Declared before the call so that the callback can capture it by reference. It is filled only
    // after the call returns, which works because the callback runs during later steps.
    engine::RefPtr<AnimationsContainer> container;
    AnimationsContainer::playFountainAnimation(
        scene,
        [&] {
            ++finished;
            // The count is still 40 inside the callback and 0 after the fountain has ended, so it
            // must not be cleared before the callback has run.
            EXPECT_EQ(container->getFountainArrivals(), 40);
        },
        coinFrame, engine::Vec2(1000, 300), nullptr, true);
    container = childrenOf<AnimationsContainer>(scene).front();
    std::vector<Flight> coins;
    for (engine::Sprite* coin : childrenOf<engine::Sprite>(scene)) {
        coins.push_back({coin});
        EXPECT_EQ(coin->getPosition(), engine::Vec2(1000, 300));
        EXPECT_GE(coin->getScale(), 0.5f);
        EXPECT_LT(coin->getScale(), 1.0f);
    }
    ASSERT_EQ(coins.size(), 40u);
    // One sound covers the whole fountain: the count is 1 at the start and still 1 after forty
    // coins have fallen.
    EXPECT_EQ(countSound("fx-coin-add"), 1u);

    for (int frame = 1; frame <= 300 && finished == 0; ++frame) {
        harness.step();
        for (Flight& coin : coins) {
            if (coin.shownAt < 0 && coin.icon->isVisible()) {
                coin.shownAt = frame;
            }
            if (coin.goneAt < 0 && coin.icon->getParent() == nullptr) {
                coin.goneAt = frame;
            }
        }
    }
    for (size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(coins[i].shownAt, std::max<int>(1, static_cast<int>(4 * i)));
        EXPECT_NEAR(coins[i].goneAt - coins[i].shownAt, 130, 1);
        EXPECT_FLOAT_EQ(coins[i].icon->getPositionY(), -coins[i].icon->getContentSize().height);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(container->getParent(), nullptr);
    EXPECT_EQ(container->getFountainArrivals(), 0);
    EXPECT_EQ(countSound("fx-coin-add"), 1u);
}

TEST_F(FountainAnimationTest, WithoutACallbackTheContainerStaysAndWithoutSoundNothingPlays) {
    AnimationsContainer::playFountainAnimation(scene, {}, coinFrame, engine::Vec2(500, 200), nullptr, false);
    engine::RefPtr<AnimationsContainer> container(childrenOf<AnimationsContainer>(scene).front());
    // These 300 frames are enough for the last coin, due at about 2.86 s. With no callback the
    // container is not removed, and its count stays at 40 instead of being cleared.
    harness.stepSeconds(3.0);
    EXPECT_EQ(container->getParent(), scene);
    EXPECT_EQ(container->getFountainArrivals(), 40);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(countSound("fx-coin-add"), 0u);
}

namespace {

class NumberSwapTest : public RewardAnimationTest {};

}  // namespace

TEST_F(NumberSwapTest, OldAndNewNumbersSwapInTheSceneWhileTheRealLabelWaitsHidden) {
    const struct {
        float speed;
        int frames;  // the 30-frame timeline at this speed
    } cases[] = {{1.0f, 30}, {2.0f, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        engine::ui::BitmapText* label = addLabel("1,000");
        engine::Node* holder = label->getParent();
        // The old text has to be taken over before the label changes, because the label already
        // holds the new number when the call returns while the swap still shows both.
        AnimationsContainer::playNumberUpdateAnimation(label, 25000, "NumberUpdateAnimation.csb", c.speed);
        engine::Node* swap = holder->getChildByName("NumberUpdateAnimation");
        ASSERT_NE(swap, nullptr);
        EXPECT_EQ(swap->getPosition(), label->getPosition());
        auto* oldNumber = harness.findAs<engine::ui::BitmapText>("nodeFrom/txtCoins", swap);
        auto* newNumber = harness.findAs<engine::ui::BitmapText>("nodeTo/txtCoins", swap);
        ASSERT_NE(oldNumber, nullptr);
        ASSERT_NE(newNumber, nullptr);
        EXPECT_EQ(oldNumber->getString(), "1,000");
        EXPECT_EQ(newNumber->getString(), "25,000");
        EXPECT_EQ(oldNumber->getPosition(), engine::Vec2(0, 0));
        EXPECT_EQ(label->getString(), "25,000");
        EXPECT_FALSE(label->isVisible());

        // One frame short of the end the label must still be hidden; the next step must remove the
        // swap and show it. At speed 2 that is 14 steps and then the 15th.
        harness.step(c.frames - 1);
        EXPECT_FALSE(label->isVisible());
        EXPECT_EQ(swap->getParent(), holder);
        harness.step();
        EXPECT_TRUE(label->isVisible());
        // The node is looked up by name again, since the raw pointer holds no reference and may
        // dangle once the swap is removed.
        EXPECT_EQ(holder->getChildByName("NumberUpdateAnimation"), nullptr);
        EXPECT_EQ(label->getString(), "25,000");
        holder->removeFromParent();
    }
}

TEST_F(NumberSwapTest, TheNewNumberIsFittedIntoTheLabelsBounds) {
    engine::ui::BitmapText* label = addLabel("9", engine::Size(300, 100));
    AnimationsContainer::playNumberUpdateAnimation(label, 123456789, "NumberUpdateAnimation.csb", 1.0f);
    EXPECT_EQ(label->getString(), "123,456,789");
    // The bounding box includes the label's scale, so this checks the width as drawn. No step is
    // made, so the fitting must happen during the call.
    EXPECT_NEAR(label->getBoundingBox().size.width, 300, 0.5);
}

TEST_F(NumberSwapTest, ALabelWithoutParentStopsAtItsContractCheck) {
    // With no parent to own it, the label needs this reference to live through the call.
    engine::RefPtr<engine::ui::BitmapText> label(engine::ui::BitmapText::create("1", "fonts/WinAnimations_font.fnt"));
    EXPECT_EQ(violationOf([&] {
                  AnimationsContainer::playNumberUpdateAnimation(label.get(), 5, "NumberUpdateAnimation.csb", 1.0f);
              }),
              "Label should have parent");
}
