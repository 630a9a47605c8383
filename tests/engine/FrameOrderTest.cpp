/*
 * Runs a single frame with a probe attached to each of four stages and compares the order in which
 * they write to one shared log. The probes reach that local log by pointer or reference, so they
 * must fire before the test returns, which the first step brings about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "engine/audio/AudioEngine.h"
#include "engine/testing/RecordingAudioBackend.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

class Recorder : public Ref {
public:
    ENGINE_CREATE_FUNC(Recorder);
    bool init() { return true; }
    Log* log = nullptr;
    // create() leaves the object to the autorelease pool, so this entry marks the moment the pool
    // drains.
    ~Recorder() override {
        if (log != nullptr) log->push_back("pool");
    }
};

class FrameOrderTest : public engine::testing::EngineTest {};

}  // namespace

// One frame sees, in this order: the main-thread queue, the scheduler, audio ends, the pool.
TEST_F(FrameOrderTest, ProbeRecordsTheStepsInFrameOrder) {
    Log log;
    Director* director = Director::getInstance();
    int target = 0;
    // Registered in the reverse of the expected order, so registration order cannot explain the result.
    Recorder::create()->log = &log;
    std::string sound = harness.writablePath() + "probe.ogg";
    ASSERT_TRUE(FileUtils::getInstance()->writeText(sound, "not really audio"));
    // Ten milliseconds is shorter than one frame, so the sound runs out within the first step and
    // its finish callback lands in the same frame as the other probes.
    harness.audio().setDuration("probe.ogg", 0.01);
    int id = AudioEngine::play2d(sound);
    ASSERT_NE(id, AudioEngine::kInvalidAudioId);
    AudioEngine::setFinishCallback(id, [&](int, const std::string&) { log.push_back("audio"); });
    director->getScheduler()->schedule([&](float) { log.push_back("timer"); }, &target, 0, 0, 0, false, "probe");
    director->getScheduler()->performFunctionInMainThread([&] { log.push_back("queue"); });
    EXPECT_TRUE(log.empty());
    harness.step();
    EXPECT_EQ(log, (Log{"queue", "timer", "audio", "pool"}));
    harness.step();
    EXPECT_EQ(log.size(), 4u) << "each ran exactly once";
}
