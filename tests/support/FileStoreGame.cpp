#include "support/FileStoreGame.h"

#include <random>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridStatus.h"
#include "spin/random/NumberUtils.h"
#include "spin/random/RandomNumberGenerator.h"
#include "support/SpinBoundary.h"

namespace gamescenetest {

namespace {

engine::testing::HarnessOptions fileStoreOptions() {
    engine::testing::HarnessOptions options = GameSceneTest::options();
    options.memoryOnlyStore = false;
    options.temporaryWritablePath = false;  // the folder is the caller's, and a killed process leaves it
    return options;
}

void postSpinPressed() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HudLayer::kSpinPressedEvent);
}

}  // namespace

FileStoreGame::FileStoreGame(const std::string& folder)
    : m_folder(folder.empty() || folder.back() == '/' ? folder : folder + "/"), harness(fileStoreOptions()) {
    // Before anything uses the store, so that it reads and writes the file in the folder.
    engine::FileUtils::getInstance()->setWritablePath(m_folder);
    // The spin engine's own device seeds come from a fixed sequence, and its shared generator is
    // seeded before the parts are made (the rigging draws its spin ranges when it is built): every
    // process that plays this game plays the same spins.
    auto seeds = std::make_shared<std::mt19937>(harness.options().seed);
    RandomNumberGenerator::setDeviceSeedSource([seeds] { return static_cast<uint32_t>((*seeds)()); });
    RandomNumberGenerator::seed(harness.options().seed);
    NumberUtils::seed(harness.options().seed);
    harness.runScene();
    parts = std::make_unique<GameSceneParts>(harness);
    scene = parts->createScene();
    if (scene != nullptr) {
        harness.runScene(scene.get());
        settle();  // the opening's commands play out before the first press
    }
}

FileStoreGame::~FileStoreGame() {
    if (scene != nullptr) {
        GameScene* leaving = scene.get();
        harness.runScene();
        leaving->getCommandQueue().clear();
        scene = nullptr;
        harness.step();
    }
    parts.reset();
    RandomNumberGenerator::setDeviceSeedSource(nullptr);
}

void FileStoreGame::press(bool insideFrame) {
    if (!insideFrame) {
        postSpinPressed();
        return;
    }
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(postSpinPressed);
    harness.step();
}

bool FileStoreGame::isIdle() const {
    return scene->getCommandQueue().isEmpty() &&
           scene->getGridProvider().getGridLayer()->getGridStatus() == GridStatus::Stopped;
}

bool FileStoreGame::settle(const std::function<void()>& afterFrame, int maxFrames) {
    for (int frame = 0; frame < maxFrames && !isIdle(); ++frame) {
        harness.step();
        if (afterFrame) {
            afterFrame();
        }
    }
    return isIdle();
}

std::string FileStoreGame::record() const { return spin_boundary::recordLine(*engine::KeyValueStore::getInstance()); }

}  // namespace gamescenetest
