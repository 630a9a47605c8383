#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../support/AnalyticsMessages.h"
#include "../support/BundledSettingsPath.h"
#include "commonui/CommonModule.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "core/SingletonRegistry.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "social/FacebookHandler.h"

using engine::testing::expectViolation;

// A fresh engine (temporary writable path, in-memory key-value store, manual clock, throwing
// contract checks), the recording Java part behind analytics, and a player on the bundled
// settings with the bet ladder 100, 5000, 50000. Log lines are collected.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        platform::JavaPart::install(javaPart);
        FacebookHandler::forwardAnalyticsAppEvents();
        engine::setLogSink([this](engine::LogLevel, const std::string& tag, const std::string& message) {
            logLines.push_back(tag + ": " + message);
        });
        settings = std::make_unique<GameSettingsManager>(std::make_shared<BundledSettingsPath>());
        experience = AbstractExperienceManager::create(*settings);
        storage = std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance());
        player = std::make_unique<PlayerProgressManager>(*settings, experience, storage, true);
        player->updatePlayerValidBetsAndNotify({100, 5000, 50000});
        player->setPlayerCurrentBetIndex(0);
    }
    ~PlayerTest() override {
        player.reset();
        SingletonRegistry::destroyAll();
        platform::JavaPart::install(nullptr);
    }

    engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }

    // The custom analytics events as "name=value", in order (the Facebook app events always
    // carry them, analytics set up or not).
    std::vector<std::string> customEvents() const { return analyticsmessages::loggedCustomEvents(*javaPart); }

    void setCredits(long long credits) {
        player->changeCreditsBy(credits - player->getCurrentCredits(), false, false, false);
    }

    std::vector<std::string> logLines;  // outlives the harness, which resets the log sink
    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart = std::make_shared<platform::RecordingJavaPart>();
    std::unique_ptr<GameSettingsManager> settings;
    std::shared_ptr<AbstractExperienceManager> experience;
    std::shared_ptr<UserDefaultsDataStorageManager> storage;
    std::unique_ptr<PlayerProgressManager> player;
};
