#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/services/FileUtils.h"

#include "engine/audio/AudioEngine.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/services/KeyValueStore.h"

namespace engine::testing {

namespace {

std::string makeTemporaryDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "slotgame-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        log(LogLevel::Error, "engine", "Harness: cannot create a temporary folder from %s", pattern.c_str());
        return std::string();
    }
    return std::string(buffer.data()) + "/";
}

}  // namespace

Harness::Harness(HarnessOptions options, const std::string& fixturesDir) : m_options(std::move(options)) {
    resetEngine();
    if (m_options.throwOnAssert) {
        installThrowingAssertionHandler();
    }
    m_clock = std::make_unique<ManualClock>(m_options.startTimeMs);
    Random::seed(m_options.seed);
    // Code that seeds generators of its own gets a fixed sequence derived from the seed.
    auto deviceSeeds = std::make_shared<std::mt19937>(m_options.seed ^ 0x9e3779b9u);
    Random::setDeviceSeedSource([deviceSeeds] { return static_cast<uint32_t>((*deviceSeeds)()); });
    srand48(static_cast<long>(m_options.seed));

    std::string root = m_options.resourceRoot.empty() ? fixturesDir : m_options.resourceRoot;
    if (!root.empty()) {
        FileUtils::getInstance()->setResourceRoot(root);
    }
    if (m_options.temporaryWritablePath) {
        m_temporaryDir = makeTemporaryDir();
        if (!m_temporaryDir.empty()) {
            FileUtils::getInstance()->setWritablePath(m_temporaryDir);
        }
    }
    KeyValueStore::useMemoryOnly(m_options.memoryOnlyStore);
    if (m_options.recordAudio) {
        auto backend = std::make_unique<RecordingAudioBackend>();
        m_audio = backend.get();
        AudioEngine::setBackend(std::move(backend));
    }

    View* view = View::create("Harness");
    view->setFrameSize(m_options.frameSize.width, m_options.frameSize.height);
    view->setDesignResolutionSize(m_options.designSize.width, m_options.designSize.height, m_options.policy);
    Director::getInstance()->setView(view);
}

Harness::~Harness() {
    try {
        AutoreleasePool::current()->drain();
        resetEngine();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "engine teardown failed: " << error.what();
    }
    m_audio = nullptr;
    m_clock.reset();
    Clock::setSource({});
    if (!m_temporaryDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_temporaryDir, ignored);
    }
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (m_options.advanceClockWithFrames) {
            m_clock->advance(m_options.dt);
        }
        Director::getInstance()->mainLoop(m_options.dt);
    }
}

void Harness::stepSeconds(double seconds) {
    // A sliver of tolerance so that float steps do not add a frame (1.0 s at 1/60 s is 60 frames).
    double frames = std::ceil(seconds / static_cast<double>(m_options.dt) - 1e-4);
    step(frames > 0 ? static_cast<int>(frames) : 0);
}

void Harness::advanceClock(double seconds) { m_clock->advance(seconds); }

RecordingAudioBackend& Harness::audio() {
    GAME_ASSERT(m_audio != nullptr, "Harness: audio recording is off");
    return *m_audio;
}

std::vector<std::string> Harness::softAssertions() const { return softAssertionRecord(); }

std::string Harness::writablePath() const { return FileUtils::getInstance()->getWritablePath(); }

}  // namespace engine::testing
