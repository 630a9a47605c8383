#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/View.h"
#include "engine/base/Clock.h"
#include "engine/base/Types.h"

namespace engine::testing {

class RecordingAudioBackend;

namespace detail {
// Read in the test's own translation unit, so each test executable gets its own folder.
inline std::string testFixturesDir() {
#ifdef SLOT_TEST_FIXTURES_DIR
    return SLOT_TEST_FIXTURES_DIR;
#else
    return std::string();
#endif
}
}  // namespace detail

struct HarnessOptions {
    Size frameSize{2048, 1152};
    Size designSize{2048, 1152};
    ResolutionPolicy policy = ResolutionPolicy::FixedHeight;
    float dt = 1.0f / 60.0f;
    std::string resourceRoot;  // "" = the test's fixtures folder
    bool temporaryWritablePath = true;
    bool memoryOnlyStore = true;
    uint32_t seed = 1;
    int64_t startTimeMs = 1700000000000;
    bool advanceClockWithFrames = true;
    bool throwOnAssert = true;
    bool recordAudio = true;
};

// A fresh engine for one test: seams installed, seeds set, frames stepped by hand.
class Harness {
public:
    explicit Harness(HarnessOptions options = {}) : Harness(std::move(options), detail::testFixturesDir()) {}
    // `fixturesDir` stands in for an empty resourceRoot.
    Harness(HarnessOptions options, const std::string& fixturesDir);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void step(int frames = 1);         // mainLoop(dt) per frame, the wall clock advanced first when so configured
    void stepSeconds(double seconds);  // ceil(seconds / dt) frames
    void advanceClock(double seconds);  // wall clock only

    ManualClock& clock() { return *m_clock; }
    RecordingAudioBackend& audio();
    const HarnessOptions& options() const { return m_options; }

    std::vector<std::string> softAssertions() const;
    std::string writablePath() const;

private:
    HarnessOptions m_options;
    std::unique_ptr<ManualClock> m_clock;
    RecordingAudioBackend* m_audio = nullptr;
    std::string m_temporaryDir;
};

}  // namespace engine::testing
