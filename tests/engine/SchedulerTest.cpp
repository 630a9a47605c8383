/*
 * Pins down in which frame, in what order and with what delta time the Scheduler calls timers and
 * updates, and how it treats targets that are paused, unscheduled or destroyed. Callbacks record
 * frame numbers, deltas or names into local variables, harness.step() runs frames of 1/60 s, and
 * the tests compare the records with what is expected. Timers are told apart by target address and
 * key, while a target has one update with a priority. Because callbacks hold references to locals,
 * a loop that makes new locals each round unschedules them before the round ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class Target : public Ref {
public:
    ENGINE_CREATE_FUNC(Target);
    bool init() { return true; }
    static int alive;
    Target() { ++alive; }
    ~Target() override { --alive; }
};
int Target::alive = 0;

class SchedulerTest : public engine::testing::EngineTest {
public:
    // Plain targets are not Refs, so their owner unschedules them before they die.
    ~SchedulerTest() override {
        // The destructor body runs while a, b and the base class still exist, so the scheduler is
        // not left with the address of a dead member.
        scheduler()->unscheduleAllForTarget(&a);
        scheduler()->unscheduleAllForTarget(&b);
    }
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
    uint64_t frame() { return Director::getInstance()->getFrameCount(); }
    // Records the frame of every call into `calls`.
    SchedulerCallback recorder(std::vector<uint64_t>& calls) {
        // The vector is captured by reference and must outlive the timer. Inside a callback
        // frame() already gives the number of the frame being run, so a call in the very first
        // step records 1.
        return [this, &calls](float) { calls.push_back(frame()); };
    }
    // Only their addresses matter: they stand for two different targets, and the values are not
    // read.
    int a = 0, b = 0;  // plain targets
};

std::vector<uint64_t> range(uint64_t from, uint64_t to) {
    std::vector<uint64_t> out;
    for (uint64_t f = from; f <= to; ++f) out.push_back(f);
    return out;
}

struct TimingCase {
    const char* name;
    int frames;
    // Sets up timers on the scheduler before the first frame; returns nothing, records into calls.
    std::function<void(SchedulerTest&, Scheduler*, std::vector<uint64_t>&)> setup;
    std::vector<uint64_t> expected;
};

}  // namespace

TEST_F(SchedulerTest, TimingTableAtSixtyFramesPerSecond) {
    // The short form of schedule() takes interval, paused flag and key, and repeats until
    // unscheduled. The long form puts a repeat count and a delay behind the interval; the count is
    // of calls after the first, so 0 means a single call.
    const TimingCase cases[] = {
        {"every frame starts in the next frame", 3,
         [](SchedulerTest& t, Scheduler* s, auto& calls) { s->schedule(t.recorder(calls), &t.a, 0, false, "k"); },
         {1, 2, 3}},
        {"scheduled inside a callback waits a frame", 4,
         [](SchedulerTest& t, Scheduler* s, auto& calls) {
             // Outer runs once in frame 1 and adds a timer for another target during the timer
             // pass; that one must not join the pass under way, so its calls start in frame 2.
             s->schedule([&t, s, &calls](float) { s->schedule(t.recorder(calls), &t.b, 0, false, "inner"); }, &t.a,
                         0, 0, 0, false, "outer");
         },
         {2, 3, 4}},
        {"once after 1.0 s by delay fires in frame 60", 80,
         [](SchedulerTest& t, Scheduler* s, auto& calls) { s->schedule(t.recorder(calls), &t.a, 0, 0, 1.0f, false, "k"); },
         {60}},
        {"once after 1.0 s by interval fires in frame 60", 80,
         [](SchedulerTest& t, Scheduler* s, auto& calls) { s->schedule(t.recorder(calls), &t.a, 1.0f, 0, 0, false, "k"); },
         {60}},
        {"once in the next frame", 5,
         [](SchedulerTest& t, Scheduler* s, auto& calls) { s->schedule(t.recorder(calls), &t.a, 0, 0, 0, false, "k"); },
         {1}},
        {"repeat 2 fires three times", 60,
         [](SchedulerTest& t, Scheduler* s, auto& calls) { s->schedule(t.recorder(calls), &t.a, 0.1f, 2, 0, false, "k"); },
         {6, 12, 18}},
        {"delay then interval", 40,
         [](SchedulerTest& t, Scheduler* s, auto& calls) {
             // The delay of 0.1 s takes 6 frames and replaces the first interval; two repeats
             // follow at 0.25 s, or 15 frames: 6, 21, 36.
             s->schedule(t.recorder(calls), &t.a, 0.25f, 2, 0.1f, false, "k");
         },
         {6, 21, 36}},
        {"unscheduled from its own callback", 5,
         [](SchedulerTest& t, Scheduler* s, auto& calls) {
             s->schedule([&t, s, &calls](float) { calls.push_back(t.frame()); s->unschedule("k", &t.a); }, &t.a, 0,
                         false, "k");
         },
         {1}},
        {"unscheduled by an earlier callback of the same pass", 5,
         [](SchedulerTest& t, Scheduler* s, auto& calls) {
             // Timers run in scheduling order, so the killer comes first and the victim is dropped
             // within the pass before its turn.
             s->schedule([&t, s](float) { s->unschedule("victim", &t.b); }, &t.a, 0, 0, 0, false, "killer");
             s->schedule(t.recorder(calls), &t.b, 0, false, "victim");
         },
         {}},
        {"unscheduled by a later callback after running once", 5,
         [](SchedulerTest& t, Scheduler* s, auto& calls) {
             s->schedule(t.recorder(calls), &t.b, 0, false, "victim");
             s->schedule([&t, s](float) { s->unschedule("victim", &t.b); }, &t.a, 0, 0, 0, false, "killer");
         },
         {1}},
        {"scheduled anew from its own last call", 8,
         [](SchedulerTest& t, Scheduler* s, auto& calls) {
             s->schedule(
                 [&t, s, &calls](float) {
                     calls.push_back(t.frame());
                     // The key is taken again while its single-shot timer is finishing; the ending
                     // of the old timer must not remove the new one. 0.05 s is 3 frames, so 1 + 3
                     // = 4.
                     s->schedule(t.recorder(calls), &t.a, 0.05f, 0, 0, false, "k");
                 },
                 &t.a, 0, 0, 0, false, "k");
         },
         {1, 4}},
        {"replaced from inside its own callback, not called again that frame", 8,
         [](SchedulerTest& t, Scheduler* s, auto& calls) {
             s->schedule(
                 [&t, s, &calls](float) {
                     calls.push_back(t.frame());
                     // Only the first call replaces the timer; the recorder put in its place
                     // counts 3 frames per interval from frame 1, giving 4 and 7, while 10 lies
                     // beyond the 8 frames run.
                     s->schedule(t.recorder(calls), &t.a, 0.05f, false, "k");
                 },
                 &t.a, 0, false, "k");
         },
         {1, 4, 7}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint64_t> calls;
        c.setup(*this, scheduler(), calls);
        // The frame counter runs on from case to case, so expected frames are shifted: if 80
        // frames have passed, a 6 becomes 86.
        uint64_t start = frame();
        std::vector<uint64_t> expected;
        for (uint64_t f : c.expected) expected.push_back(start + f);
        harness.step(c.frames);
        EXPECT_EQ(calls, expected);
        // Clears timers that still repeat: they refer to this round's calls vector and would also
        // run in the next case.
        scheduler()->unscheduleAllForTarget(&a);
        scheduler()->unscheduleAllForTarget(&b);
    }
}

TEST_F(SchedulerTest, IntervalKeepsItsAverageCadenceWithoutBursts) {
    std::vector<uint64_t> calls;
    std::vector<float> deltas;
    scheduler()->schedule(
        [&](float dt) {
            calls.push_back(frame());
            deltas.push_back(dt);
        },
        &a, 0.09f, false, "k");
    harness.step(100);
    // 100 frames of 1/60 s hold 18.5 intervals of 0.09 s.
    ASSERT_EQ(calls.size(), 18u);
    for (size_t i = 1; i < calls.size(); ++i) {
        // 0.09 s is 5.4 frames, so calls fall due at 5.4, 10.8 and 16.2 and run in frames 6, 11
        // and 17. If each interval were counted afresh from the last call, all gaps would be 6 and
        // 100 frames would hold just 16 calls.
        uint64_t gap = calls[i] - calls[i - 1];
        EXPECT_TRUE(gap == 5 || gap == 6) << "gap " << gap << " at call " << i;
    }
    // Each call receives the time since its previous call.
    EXPECT_NEAR(deltas[0], 6.0 / 60.0, 1e-6);
    for (size_t i = 1; i < calls.size(); ++i) {
        EXPECT_NEAR(deltas[i], (calls[i] - calls[i - 1]) / 60.0, 1e-5);
    }
}

TEST_F(SchedulerTest, ReschedulingAPendingDelayRestartsIt) {
    std::vector<uint64_t> calls;
    scheduler()->schedule(recorder(calls), &a, 0, 0, 10.0f, false, "k");
    harness.step(300);  // 5 s
    // Replaces the 10 s delay at frame 300, so the call comes at 300 + 60 = 360. The 900 further
    // frames go past frame 600, where the first delay would have ended, to show that it is gone.
    scheduler()->schedule(recorder(calls), &a, 0, 0, 1.0f, false, "k");
    harness.step(900);
    EXPECT_EQ(calls, std::vector<uint64_t>{360});
}

TEST_F(SchedulerTest, ReplacedKeyKeepsItsPlaceInTheRunOrder) {
    std::vector<std::string> order;
    scheduler()->schedule([&](float) { order.push_back("first"); }, &a, 0, false, "first");
    scheduler()->schedule([&](float) { order.push_back("second"); }, &a, 0, false, "second");
    harness.step();
    scheduler()->schedule([&](float) { order.push_back("first again"); }, &a, 0, false, "first");
    harness.step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first again", "second"}));
}

// Unscheduled keys leave the run order however many go at once; scheduled again, they count as
// new keys and run after the others.
TEST_F(SchedulerTest, KeysScheduledAgainRunAfterTheOthers) {
    struct Case {
        std::vector<int> unscheduled;
        std::vector<int> again;  // in scheduling order
        std::vector<int> expected;
    };
    // In the second case six of ten timers go and two return: 6 to 9 keep their order, then 4 and
    // 2 follow in the order they were scheduled again.
    const Case cases[] = {
        {{0}, {0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {{0, 1, 2, 3, 4, 5}, {4, 2}, {6, 7, 8, 9, 4, 2}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 2, 6}, {9, 2, 6}},
        {{1, 3, 5, 7, 9}, {}, {0, 2, 4, 6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.unscheduled));
        std::vector<int> order;
        auto key = [](int i) { return "k" + std::to_string(i); };
        auto note = [&order](int i) { return [&order, i](float) { order.push_back(i); }; };
        for (int i = 0; i < 10; ++i) scheduler()->schedule(note(i), &a, 0, false, key(i));
        harness.step();
        for (int i : c.unscheduled) scheduler()->unschedule(key(i), &a);
        for (int i : c.again) scheduler()->schedule(note(i), &a, 0, false, key(i));
        order.clear();
        harness.step();
        EXPECT_EQ(order, c.expected);
        EXPECT_EQ(scheduler()->getTimerCount(), c.expected.size());
        scheduler()->unscheduleAllForTarget(&a);
    }
}

// What a callback captures goes with it: at the end of the pass when it is unscheduled inside
// one, at once when between frames.
TEST_F(SchedulerTest, UnscheduledCallbacksLetGoOfWhatTheyCapture) {
    Target::alive = 0;
    {
        RefPtr<Target> inside = Target::create();
        RefPtr<Target> between = Target::create();
        // The lambdas copy the RefPtr, so once the block ends the captures and the pool alone hold
        // the two objects.
        scheduler()->schedule([this, inside](float) { scheduler()->unschedule("inside", &b); }, &b, 0, false,
                              "inside");
        scheduler()->schedule([between](float) {}, &a, 0, false, "between");
    }
    harness.step();  // also drains the pool's references
    EXPECT_EQ(Target::alive, 1) << "the capture of the timer that unscheduled itself is gone";
    // No step follows, so the capture has to be released inside unschedule() itself.
    scheduler()->unschedule("between", &a);
    EXPECT_EQ(Target::alive, 0);
}

TEST_F(SchedulerTest, SameKeyOnTwoTargetsIsTwoTimers) {
    std::vector<uint64_t> onA, onB;
    scheduler()->schedule(recorder(onA), &a, 0, false, "tick");
    scheduler()->schedule(recorder(onB), &b, 0, false, "tick");
    harness.step(2);
    scheduler()->unschedule("tick", &a);
    EXPECT_FALSE(scheduler()->isScheduled("tick", &a));
    EXPECT_TRUE(scheduler()->isScheduled("tick", &b));
    harness.step(2);
    // Absolute frame numbers work here because the test starts with a frame count of 0.
    EXPECT_EQ(onA, range(1, 2));
    EXPECT_EQ(onB, range(1, 4));
}

TEST_F(SchedulerTest, PausedTargetDoesNotAdvance) {
    std::vector<uint64_t> calls;
    scheduler()->schedule(recorder(calls), &a, 0.5f, false, "k");  // 30 frames
    scheduler()->scheduleUpdate(recorder(calls), &b, 0, true);     // paused from the start
    harness.step(15);
    scheduler()->pauseTarget(&a);
    EXPECT_TRUE(scheduler()->isTargetPaused(&a));
    EXPECT_TRUE(scheduler()->isTargetPaused(&b));
    harness.step(100);
    EXPECT_TRUE(calls.empty());
    // Time served before the pause counts: 15 frames before it and 15 after resuming make the 30
    // of the interval, with 100 paused between, hence frame 130.
    scheduler()->resumeTarget(&a);
    harness.step(15);
    EXPECT_EQ(calls, std::vector<uint64_t>{130});
}

TEST_F(SchedulerTest, TargetsAtNearbyAddressesKeepTheirOwnWork) {
    // Thousands of neighbouring addresses, many more than the scheduler tells apart at a glance:
    // dropping, pausing or resuming one leaves every other as it was.
    constexpr size_t kCount = 3000;
    std::vector<char> area(kCount * 16);
    auto target = [&area](size_t i) -> const void* { return &area[i * 16]; };
    std::vector<int> calls(kCount, 0);
    for (size_t i = 0; i < kCount; ++i) {
        scheduler()->schedule([&calls, i](float) { ++calls[i]; }, target(i), 0, false, "k");
        if (i % 2 == 0) scheduler()->scheduleUpdate([&calls, i](float) { ++calls[i]; }, target(i), 0, false);
    }
    for (size_t i = 0; i < kCount; ++i) {
        if (i % 3 == 0) scheduler()->unscheduleAllForTarget(target(i));
        if (i % 3 == 1) scheduler()->pauseTarget(target(i));
    }
    harness.step();
    // i has remainder 1, so i + 1 has remainder 2 and is a running target; the last is 2998 + 1 =
    // 2999, still in range.
    for (size_t i = 1; i < kCount; i += 3) scheduler()->resumeTarget(target(i + 1));  // running: nothing changes
    harness.step();
    for (size_t i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        const int perFrame = i % 2 == 0 ? 2 : 1;
        // Two steps have run: index 2 has 2 * 2 = 4 calls, index 5 has 2, and dropped or paused
        // targets have none.
        EXPECT_EQ(calls[i], i % 3 == 2 ? 2 * perFrame : 0);
        EXPECT_EQ(scheduler()->isTargetPaused(target(i)), i % 3 == 1);
        EXPECT_EQ(scheduler()->isScheduled("k", target(i)), i % 3 != 0);
    }
    // (3000 + 2) / 3 rounds up to the 1000 dropped targets, leaving 2000. Updates aren't part of
    // this count.
    EXPECT_EQ(scheduler()->getTimerCount(), kCount - (kCount + 2) / 3);
    for (size_t i = 0; i < kCount; ++i) scheduler()->unscheduleAllForTarget(target(i));
    EXPECT_EQ(scheduler()->getTimerCount(), 0u);
    for (size_t i = 0; i < kCount; ++i) EXPECT_FALSE(scheduler()->isScheduled("k", target(i)));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationBeforeTimers) {
    std::vector<std::string> order;
    int c = 0, d = 0;
    // Registered before all the updates and still expected last: timers run after the whole update
    // pass.
    scheduler()->schedule([&](float) { order.push_back("timer"); }, &d, 0, false, "k");
    scheduler()->scheduleUpdate([&](float) { order.push_back("+1"); }, &a, 1, false);
    scheduler()->scheduleUpdate([&](float) { order.push_back("-1"); }, &b, -1, false);
    scheduler()->scheduleUpdate([&](float) { order.push_back("0"); }, &c, 0, false);
    scheduler()->scheduleUpdate([&](float) { order.push_back("0 later"); }, &d, 0, false);
    harness.step();
    EXPECT_EQ(order, (std::vector<std::string>{"-1", "0", "0 later", "+1", "timer"}));

    // A second registration keeps one entry and takes the new priority.
    order.clear();
    scheduler()->scheduleUpdate([&](float) { order.push_back("+1 moved to -2"); }, &a, -2, false);
    harness.step();
    EXPECT_EQ(order, (std::vector<std::string>{"+1 moved to -2", "-1", "0", "0 later", "timer"}));
    // c and d are locals that the fixture's destructor doesn't know, so they are unscheduled
    // before they go out of scope.
    scheduler()->unscheduleAllForTarget(&c);
    scheduler()->unscheduleAllForTarget(&d);
}

TEST_F(SchedulerTest, UpdateScheduledDuringUpdateStartsNextFrameWithFullDelta) {
    std::vector<std::pair<uint64_t, float>> calls;
    scheduler()->scheduleUpdate(
        [&](float) {
            // Priority -5 would come before a's 0, but the pass is already under way, so the first
            // of b's two calls is in frame 2.
            scheduler()->scheduleUpdate([&](float dt) { calls.emplace_back(frame(), dt); }, &b, -5, false);
            scheduler()->unscheduleUpdate(&a);
        },
        &a, 0, false);
    harness.step(3);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, 2u);
    EXPECT_FLOAT_EQ(calls[0].second, 1.0f / 60.0f);
}

TEST_F(SchedulerTest, DestroyedRefTargetIsNeverCalled) {
    int calls = 0;
    Target::alive = 0;
    {
        RefPtr<Target> doomed = Target::create();
        scheduler()->schedule([&](float) { ++calls; }, doomed.get(), 0, false, "k");
        scheduler()->scheduleUpdate([&](float) { ++calls; }, doomed.get(), 0, false);
        harness.step();  // drains the pool; the RefPtr still holds it
        EXPECT_EQ(calls, 2);
    }
    EXPECT_EQ(Target::alive, 0);
    EXPECT_EQ(scheduler()->getTimerCount(), 0u);
    harness.step(3);
    EXPECT_EQ(calls, 2);

    // Destroyed by an earlier callback of the same pass.
    Target* victim = Target::create();
    victim->retain();
    harness.step();  // pool drained; victim held by our retain only
    scheduler()->scheduleUpdate(
        [&](float) {
            // Updates run before timers, so the victim dies ahead of its own timer in the same
            // frame, and calls stays at 2. The unscheduling below keeps the release from happening
            // twice.
            victim->release();
            scheduler()->unscheduleUpdate(&a);
        },
        &a, 0, false);
    scheduler()->schedule([&](float) { ++calls; }, victim, 0, false, "k");
    harness.step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Target::alive, 0);
}

TEST_F(SchedulerTest, RefTargetSurvivesReleasingItselfInItsCallback) {
    Target::alive = 0;
    Target* self = Target::create();
    self->retain();
    // Empties the pool, so that our retain() is the only reference left and the release in the
    // callback is really the last.
    harness.step();
    bool sawItAlive = false;
    scheduler()->schedule(
        [&](float) {
            self->release();                  // the last outside reference
            sawItAlive = Target::alive == 1;  // kept for the duration of the call
        },
        self, 0, false, "k");
    harness.step();
    EXPECT_TRUE(sawItAlive);
    EXPECT_EQ(Target::alive, 0);
    EXPECT_EQ(scheduler()->getTimerCount(), 0u);
}

// Updates itself through scheduleOwnUpdate; may drop the last outside reference while it runs.
class SelfUpdating : public Target {
public:
    ENGINE_CREATE_FUNC(SelfUpdating);
    void update(float dt) {
        deltas->push_back(dt);
        if (releaseInUpdate) {
            // Cleared before release() so that the reference is given up once. The line after
            // release() still reads a member, which works since the scheduler holds the target
            // during the call.
            releaseInUpdate = false;
            release();
            *aliveAfterRelease = Target::alive;
        }
    }
    std::vector<float>* deltas = nullptr;  // outlives it
    bool releaseInUpdate = false;
    int* aliveAfterRelease = nullptr;
};

TEST_F(SchedulerTest, OwnUpdateRunsInPriorityOrderAndKeepsItsTargetThroughTheCall) {
    Target::alive = 0;
    std::vector<std::string> order;
    std::vector<float> deltas;
    auto* self = SelfUpdating::create();
    self->deltas = &deltas;
    self->retain();
    harness.step();  // pool drained: our reference is the last
    scheduler()->scheduleUpdate([&](float) { order.push_back("-1"); }, &a, -1, false);
    scheduler()->scheduleOwnUpdate(self, 0, false);
    // The number of deltas recorded so far shows that the target's own update ran before this one.
    scheduler()->scheduleUpdate(
        [&](float) { order.push_back("+1 saw " + std::to_string(deltas.size())); }, &b, 1, false);
    harness.step();
    EXPECT_EQ(order, (std::vector<std::string>{"-1", "+1 saw 1"}));
    EXPECT_EQ(deltas, std::vector<float>{1.0f / 60.0f});

    // A callback takes the entry over and gives it back, the target's place kept.
    scheduler()->scheduleUpdate([&](float) { order.push_back("callback"); }, self, 0, false);
    harness.step();
    scheduler()->scheduleOwnUpdate(self, 0, false);
    harness.step();
    EXPECT_EQ(deltas.size(), 2u);
    EXPECT_EQ(order,
              (std::vector<std::string>{"-1", "+1 saw 1", "-1", "callback", "+1 saw 1", "-1", "+1 saw 2"}));
    // One entry each for a, self and b; switching self between its two forms adds none.
    EXPECT_EQ(scheduler()->getUpdateCount(), 3u);

    int aliveAfterRelease = -1;
    self->aliveAfterRelease = &aliveAfterRelease;
    self->releaseInUpdate = true;
    // The last outside reference goes during this update, so self dangles after the step and isn't
    // used again.
    harness.step();
    EXPECT_EQ(aliveAfterRelease, 1) << "held for the duration of its update";
    EXPECT_EQ(Target::alive, 0);
    EXPECT_EQ(scheduler()->getUpdateCount(), 2u) << "its entry went with it";
}

TEST_F(SchedulerTest, MissingCallbackOrKeyIsAContractViolation) {
    try {
        // A default-constructed callback has nothing to call; it is refused when scheduled, not
        // when its turn comes.
        scheduler()->schedule(SchedulerCallback(), &a, 0, false, "k");
        FAIL() << "must throw";
    } catch (const ContractViolation& violation) {
        EXPECT_STREQ(violation.what(), "Scheduler: schedule needs a callback");
    }
    EXPECT_THROW(scheduler()->schedule([](float) {}, &a, 0, false, ""), ContractViolation);
}
