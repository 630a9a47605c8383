#include "engine/app/EngineReset.h"

#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/services/FileUtils.h"

#include "engine/audio/AudioEngine.h"
#include "engine/services/KeyValueStore.h"

namespace engine {

void resetEngine() {
    // The Director first: its scene, actions, timers and listeners may hold cached objects.
    Director::destroyInstance();

    // Caches, in order; each is destroyed here once its module exists:
    // scene loader, skeleton data, fonts, sprite frames, textures, shaders.

    AudioEngine::end();  // also restores the headless backend
    KeyValueStore::destroyInstance();
    FileUtils::destroyInstance();

    // Seams.
    Clock::setSource({});
    Random::setDeviceSeedSource({});
    Random::reset();
    setAssertionHandler({});
    clearSoftAssertionRecord();
    setLogSink({});
}

}  // namespace engine
