#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/View.h"
#include "engine/base/Clock.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Scene;
class ScratchFolder;
}

namespace engine::testing {

class RecordingAudioBackend;

// What the Director's scheduler, action manager and event dispatcher still hold. Once the
// scene is cleaned up every count is zero, unless something forgot to unregister.
struct Registrations {
    size_t timers = 0;
    size_t updates = 0;
    size_t actions = 0;
    size_t listeners = 0;

    bool empty() const { return timers == 0 && updates == 0 && actions == 0 && listeners == 0; }
    std::string describe() const;  // "2 timers, 0 update callbacks, 1 action, 0 listeners"
};
Registrations engineRegistrations();  // all zero without a Director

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

// A fresh engine for one test: seams installed, seeds set, frames stepped by hand. At the end
// the running scene exits and is cleaned up, and the test fails if anything is still
// registered with the scheduler, the action manager or the event dispatcher.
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

    // Runs `scene` (a new Scene when null) and steps one frame so that it is the running scene.
    Scene* runScene(Scene* scene = nullptr);

    // Node lookup by name path (see NodePath.h); root defaults to the running scene.
    Node* find(const std::string& path, Node* root = nullptr) const;
    template <class T>
    T* findAs(const std::string& path, Node* root = nullptr) const {
        return dynamic_cast<T*>(find(path, root));
    }

    // Input, delivered at once between frames, in world coordinates.
    bool tap(Node* node);  // Began and Ended at the node's world centre; true if a listener claimed it
    bool tapAt(const Vec2& world);
    void drag(Node* node, const Vec2& delta, int moves = 5);  // Began, `moves` Moved one frame apart, Ended
    bool touchDown(int id, const Vec2& world);
    void touchMove(int id, const Vec2& world);
    void touchUp(int id, const Vec2& world);
    void touchCancel(int id, const Vec2& world);
    void pressBack();  // KeyCode::Back pressed and released

    ManualClock& clock() { return *m_clock; }
    RecordingAudioBackend& audio();
    const HarnessOptions& options() const { return m_options; }

    std::vector<std::string> softAssertions() const;
    std::string writablePath() const;
    Registrations registrations() const { return engineRegistrations(); }

private:
    HarnessOptions m_options;
    std::unique_ptr<ManualClock> m_clock;
    RecordingAudioBackend* m_audio = nullptr;
    std::unique_ptr<ScratchFolder> m_temporaryDir;  // the writable path, when the options ask for one
    int m_nextTouchId = 1000;  // taps and drags use ids of their own
};

}  // namespace engine::testing
