/*
 * Drives a SkeletonNode frame by frame on a running scene and checks which listener calls arrive
 * in which frame. The fixture's listeners write into one shared list, each entry stamped with the
 * frame counter that stepFrames advances, and the tests compare that list or the frames of one
 * entry with expected numbers. The numbers follow from 60 steps per second: a moment at 0.5 s
 * falls in frame 30. Other tests cover creation from files, caching, and listeners that change the
 * node while it is calling them.
 */
#include <gtest/gtest.h>

#include "EditorTest.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;
using editor_test::EditorTest;
using editor_test::LogCapture;

namespace {

// A hero skeleton on the running scene; listeners record what they see with the frame number.
class SkeletonTest : public EditorTest {
protected:
    // A failed ASSERT here also keeps the test body from running, so tests may use hero without a
    // null check. The listeners are set before any animation, so the first frame is already
    // recorded.
    void SetUp() override {
        EditorTest::SetUp();
        scene = harness.runScene();
        hero = SkeletonNode::createFromFiles("skeletons/hero.json", "skeletons/hero.atlas");
        ASSERT_NE(hero, nullptr);
        scene->addChild(hero);
        hero->setStartListener([this](SkeletonTrack* t) { record("start", t->animation); });
        hero->setCompleteListener([this](SkeletonTrack* t) { record("complete", t->animation); });
        hero->setEndListener([this](SkeletonTrack* t) { record("end", t->animation); });
        hero->setEventListener([this](SkeletonTrack*, const SkeletonEvent& e) { record("event", e.name); });
    }

    void record(const std::string& kind, const std::string& what) { seen.push_back({frame, kind + " " + what}); }

    // The counter goes up before the step, so a listener called during the step records the frame
    // it runs in. The first frame is therefore 1, and calls made between steps carry the number of
    // the last finished frame.
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            harness.step();
        }
    }

    // Compares the whole entry, kind and name together, such as "complete idle". A frame appears
    // twice if the entry was recorded twice in it.
    std::vector<int> framesOf(const std::string& entry) const {
        std::vector<int> frames;
        for (const auto& [f, what] : seen) {
            if (what == entry) frames.push_back(f);
        }
        return frames;
    }

    Scene* scene = nullptr;
    SkeletonNode* hero = nullptr;
    int frame = 0;
    std::vector<std::pair<int, std::string>> seen;
};

using Seen = std::vector<std::pair<int, std::string>>;

}  // namespace

TEST_F(SkeletonTest, FilesAndDescription) {
    EXPECT_EQ(hero->getContentSize(), Size(120, 200));
    EXPECT_EQ(hero->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(hero->getJsonFile(), "skeletons/hero.json");
    EXPECT_TRUE(hero->hasAnimation("win"));
    EXPECT_FALSE(hero->hasAnimation("Win"));
    EXPECT_DOUBLE_EQ(hero->getAnimationDuration("win"), 1.5);
    // -1 marks an unknown animation; 0 could not, as zero-length animations are valid.
    EXPECT_DOUBLE_EQ(hero->getAnimationDuration("none"), -1);
    EXPECT_NE(hero->getSkeletonData()->getPageTexture(), nullptr);
    // An unknown name returns null from both calls and leaves the track empty.
    EXPECT_EQ(hero->setAnimation(0, "none", true), nullptr);
    EXPECT_EQ(hero->addAnimation(0, "none", true), nullptr);
    EXPECT_EQ(hero->getCurrent(0), nullptr);

    // One parse per file pair; a scale scales the size.
    SkeletonNode* twice = SkeletonNode::createFromFiles("skeletons/hero.json", "skeletons/hero.atlas", 0.5f);
    ASSERT_NE(twice, nullptr);
    // Both nodes share one data object although their scales differ: the scale belongs to the
    // node, so 120 x 200 becomes 60 x 100 while the cache still holds one entry.
    EXPECT_EQ(twice->getSkeletonData(), hero->getSkeletonData());
    EXPECT_EQ(twice->getContentSize(), Size(60, 100));
    EXPECT_EQ(SkeletonDataCache::getInstance()->size(), 1u);
}

TEST_F(SkeletonTest, UnusableFilesGiveNullWithALogLineAndNoAssertion) {
    struct Case {
        const char* json;
        const char* atlas;
        const char* reason;
    };
    const Case cases[] = {
        {"skeletons/nowhere.json", "skeletons/hero.atlas", "file not found"},
        {"skeletons/noatlas.json", "skeletons/noatlas.atlas", "atlas not found"},
        {"skeletons/broken.json", "skeletons/broken.atlas", "needs a duration"},
        {"skeletons/hero.atlas", "skeletons/hero.atlas", "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture capture;
        EXPECT_EQ(SkeletonNode::createFromFiles(c.json, c.atlas), nullptr);
        // One failure gives one log line, which must name the reason. The ASSERT guards the index
        // below.
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_NE(capture.lines[0].find(c.reason), std::string::npos) << capture.lines[0];
    }
    EXPECT_TRUE(harness.softAssertions().empty());

    // A missing page image is only a soft assertion.
    EXPECT_NE(SkeletonNode::createFromFiles("skeletons/noimage.json", "skeletons/noimage.atlas"), nullptr);
    // The list was empty just before this call, so its single entry belongs to the missing image.
    ASSERT_EQ(harness.softAssertions().size(), 1u);
    EXPECT_NE(harness.softAssertions()[0].find("missing_page.png"), std::string::npos);
}

TEST_F(SkeletonTest, EventsFireAtTheirTimesInOrder) {
    std::vector<SkeletonEvent> payloads;
    // Replaces the fixture's event listener, so it has to call record itself or the events would
    // be absent from seen.
    hero->setEventListener([&](SkeletonTrack*, const SkeletonEvent& e) {
        record("event", e.name);
        payloads.push_back(e);
    });
    SkeletonTrack* track = hero->setAnimation(0, "pop", false);  // 0.6 s
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(hero->getCurrent(0), track);
    EXPECT_TRUE(seen.empty());  // nothing runs inside setAnimation
    stepFrames(40);
    // Frame is time times 60: 0.6 s is frame 36, where the last event precedes the completion. The
    // event at time 0 comes in frame 1, after the start. Two events share frame 24 and must keep
    // this order.
    const Seen expected = {
        {1, "start pop"},       {1, "event atStart"},          {12, "event removeTile"}, {24, "event dropStart"},
        {24, "event sameTimeFirst"}, {36, "event atEnd"},      {36, "complete pop"},
    };
    EXPECT_EQ(seen, expected);
    // The payloads follow the order above: index 0 is atStart, 1 is removeTile, 2 is dropStart.
    EXPECT_EQ(payloads[2].intValue, 3);
    EXPECT_FLOAT_EQ(payloads[2].floatValue, 0.5f);
    EXPECT_EQ(payloads[2].stringValue, "left");
    EXPECT_EQ(payloads[1].intValue, 0);
    EXPECT_EQ(payloads[1].stringValue, "");
    EXPECT_DOUBLE_EQ(track->time, 0.6);  // resting at its end
}

TEST_F(SkeletonTest, CompletionOncePerLoopAndOnceWithoutLoop) {
    hero->setAnimation(0, "idle", true);   // 1.0 s
    hero->setAnimation(1, "win", false);   // 1.5 s
    stepFrames(200);
    // Over 200 frames the 60-frame loop completes three times and is 20 frames into its fourth
    // round, hence 20/60 s below. The 90-frame animation completes once and then stays at exactly
    // 1.5 s.
    EXPECT_EQ(framesOf("complete idle"), (std::vector<int>{60, 120, 180}));
    EXPECT_EQ(framesOf("complete win"), std::vector<int>{90});
    EXPECT_EQ(framesOf("event NextAnimationEvent"), std::vector<int>{30});
    EXPECT_DOUBLE_EQ(hero->getCurrent(1)->time, 1.5);
    EXPECT_NEAR(hero->getCurrent(0)->time, 20.0 / 60.0, 1e-5);
}

TEST_F(SkeletonTest, TimeScaleTwoHalvesTheTime) {
    hero->setTimeScale(2);
    hero->setAnimation(0, "win", false);
    stepFrames(60);
    // At scale 2 each frame covers 2/60 s, so the event at 0.5 s moves from frame 30 to 15 and the
    // end at 1.5 s from 90 to 45.
    EXPECT_EQ(framesOf("event NextAnimationEvent"), std::vector<int>{15});
    EXPECT_EQ(framesOf("complete win"), std::vector<int>{45});
}

TEST_F(SkeletonTest, ZeroLengthAnimationCompletesInItsFirstUpdate) {
    hero->setAnimation(0, "blink", false);
    stepFrames(5);
    EXPECT_EQ(framesOf("complete blink"), std::vector<int>{1});
    hero->setAnimation(0, "blink", true);
    stepFrames(3);
    // Without loop it completes in frame 1 and is silent in frames 2 to 5. With loop it completes
    // once in each update, not endlessly within one: frames 6, 7 and 8.
    EXPECT_EQ(framesOf("complete blink"), (std::vector<int>{1, 6, 7, 8}));
}

TEST_F(SkeletonTest, ListenerThatClearsItself) {
    hero->setCompleteListener([this](SkeletonTrack* t) {
        record("complete", t->animation);
        // Clears the listener while it is being called. Nothing after this line may use the
        // captures. The loop's next completion in frame 120 must go unrecorded.
        hero->setCompleteListener({});
    });
    hero->setAnimation(0, "idle", true);
    stepFrames(130);
    EXPECT_EQ(framesOf("complete idle"), std::vector<int>{60});
}

TEST_F(SkeletonTest, SetAnimationInsideTheCompleteListener) {
    hero->setCompleteListener([this](SkeletonTrack* t) {
        record("complete", t->animation);
        // The name check matters: the listener also hears win complete, and without it win would
        // restart itself. Counting from frame 36, win's event comes 30 frames later in 66 and its
        // completion 90 frames later in 126.
        if (t->animation == "pop") hero->setAnimation(0, "win", false);
    });
    hero->setAnimation(0, "pop", false);
    stepFrames(130);
    // The old entry ends inside the call; the new one starts and fires from the next update.
    const std::vector<int> complete = framesOf("complete pop");
    EXPECT_EQ(complete, std::vector<int>{36});
    EXPECT_EQ(framesOf("end pop"), std::vector<int>{36});
    EXPECT_EQ(framesOf("start win"), std::vector<int>{37});
    EXPECT_EQ(framesOf("event NextAnimationEvent"), std::vector<int>{66});
    EXPECT_EQ(framesOf("complete win"), std::vector<int>{126});
}

TEST_F(SkeletonTest, EndListenerRunsInsideTheReplacingCall) {
    hero->setAnimation(0, "idle", true);
    stepFrames(2);
    hero->setAnimation(0, "win", false);
    // No step lies between the call and this check, so the entry, still stamped with frame 2, must
    // have been made inside setAnimation.
    EXPECT_EQ(seen.back(), (std::pair<int, std::string>{2, "end idle"}));
    hero->clearTrack(0);
    EXPECT_EQ(seen.back(), (std::pair<int, std::string>{2, "end win"}));
    EXPECT_EQ(hero->getCurrent(0), nullptr);
    stepFrames(2);
    // win was cleared before its first update: it gets an end but never a start.
    EXPECT_EQ(framesOf("start win"), std::vector<int>{});
}

TEST_F(SkeletonTest, QueuedAnimationStartsItsDelayAfterTheCurrentCompletes) {
    hero->setAnimation(0, "pop", false);  // completes in frame 36
    // The delay counts from the completion of pop, not from this call: frame 36 plus 0.5 s, or 30
    // frames, gives the start in frame 66.
    SkeletonTrack* next = hero->addAnimation(0, "idle", true, 0.5f);
    ASSERT_NE(next, nullptr);
    stepFrames(70);
    EXPECT_EQ(framesOf("end pop"), std::vector<int>{36});
    EXPECT_EQ(hero->getCurrent(0), next);
    EXPECT_EQ(framesOf("start idle"), std::vector<int>{66});

    // On an empty track an added animation is current at once.
    SkeletonTrack* other = hero->addAnimation(2, "win", false);
    EXPECT_EQ(hero->getCurrent(2), other);
}

TEST_F(SkeletonTest, ListenerThatRemovesTheNode) {
    // Removal from the parent drops the scene's reference; this one keeps the node valid for the
    // listener's second call and the checks at the end.
    RefPtr<SkeletonNode> keep(hero);
    hero->setEventListener([this](SkeletonTrack*, const SkeletonEvent& e) {
        record("event", e.name);
        // Both calls happen while the node is delivering its first event. The rest of pop's events
        // must not follow, and its end is reported once, in the same frame.
        hero->removeFromParent();
        hero->clearTracks();
    });
    hero->setAnimation(0, "pop", false);
    stepFrames(40);
    EXPECT_EQ(framesOf("event atStart"), std::vector<int>{1});
    EXPECT_EQ(framesOf("end pop"), std::vector<int>{1});
    EXPECT_TRUE(framesOf("event removeTile").empty());
    EXPECT_EQ(keep->getParent(), nullptr);
}
