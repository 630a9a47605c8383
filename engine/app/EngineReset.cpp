#include "engine/app/EngineReset.h"

#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/text/FontCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"

#include "engine/audio/AudioEngine.h"

namespace engine {

void resetEngine() {
    // The Director first: its scene, actions, timers and listeners may hold cached objects.
    Director::destroyInstance();

    // Caches, in order.
    // TODO(frame): scene loader and skeleton data before the fonts; sprite frames and textures
    // after them; each once its module is on main.
    FontCache::destroyInstance();
    ShaderCache::destroyInstance();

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
