#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../spin/support/BundledSettingsPath.h"
#include "LevelAssetsParserSupport.h"
#include "commonui/SoundsHandler.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundEngine.h"
#include "support/PlayedSounds.h"

using engine::testing::RecordingAudioBackend;

// The sound engine of a player on level 1, on the manual clock with the recording audio backend.
// The fixtures' "sfx/" folder holds empty ".ogg" files (built-in names, Sound_A/B/C, Track_1..3,
// the animation sounds); every play lasts 10 s unless a test says otherwise.
class SoundEngineTest : public ::testing::Test {
protected:
    static constexpr int kLevel = 1;

    explicit SoundEngineTest(engine::testing::HarnessOptions options = {}) : harness(std::move(options)) {
        audio().setDuration(".ogg", 10.0);
        player.currentLevelIndex = kLevel;
        scene = harness.runScene();
    }
    ~SoundEngineTest() override {
        // A pause still pending on the music would outlive the test in the sound manager.
        soundEngine.getReelSpinMusic()->clear();
        SoundsHandler::destroyInstance();
    }

    // Loads a presentation file of these top-level members as the player's level.
    void loadLevel(const std::string& members) {
        const std::string path = harness.writablePath() + "LevelAssetsConfig.json";
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeText(path, withTileViews(members)));
        levelAssets.removeLevelAssetData(kLevel);
        levelAssets.load(path, kLevel);
    }

    RecordingAudioBackend& audio() { return harness.audio(); }

    // The files opened for playing, by name without folder and extension, in order.
    std::vector<std::string> played() {
        return test_support::playedSounds(harness.audio());
    }
    std::vector<RecordingAudioBackend::Call> callsOf(const std::string& op) {
        std::vector<RecordingAudioBackend::Call> found;
        for (const auto& call : harness.audio().calls()) {
            if (call.op == op) {
                found.push_back(call);
            }
        }
        return found;
    }
    static std::string baseName(const std::string& file) { return test_support::soundName(file); }

    engine::testing::Harness harness;  // throwing contract handler, fixtures folder, lrand48 seeded
    // Before the engine exists: it looks its built-in spin music track up at construction.
    bool sfxSearchPath = [] {
        engine::FileUtils::getInstance()->addSearchPath("sfx");
        return true;
    }();
    GameSettingsManager settings{std::make_shared<BundledSettingsPath>()};
    PlayerProgressManager player{settings, AbstractExperienceManager::create(settings), nullptr, false};
    LevelAssetsManager levelAssets{gameWideSettings()};
    SoundEngine soundEngine{levelAssets, player};
    engine::Scene* scene = nullptr;
};
