#include "engine/app/EngineReset.h"

#include "engine/app/Director.h"
#include "engine/editor/SceneLoader.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/text/FontCache.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"

#include "engine/audio/AudioEngine.h"

namespace engine {

void resetEngine() {
    // The Director first: its scene, actions, timers and listeners may hold cached objects.
    Director::destroyInstance();
    SceneLoader::destroyInstance();
    SkeletonDataCache::destroyInstance();

    // Caches, in order.
    FontCache::destroyInstance();
    SpriteFrameCache::destroyInstance();  // before the textures its frames hold
    TextureCache::destroyInstance();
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
