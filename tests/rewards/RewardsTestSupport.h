#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commonui/LocalizationHandler.h"
#include "core/IEngineDelegate.h"
#include "core/SingletonRegistry.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/config/ParseHandler.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/notifications/LocalNotificationModel.h"

namespace rewardstest {

// A wallet that never changes, for analytics to be set up with.
class StillWallet : public IEngineDelegate {
public:
    void addCredits(long long, bool, bool, bool) override {}
    long long getCurrentCredits() const override { return 0; }
    void addGems(long long, bool, bool, bool) override {}
    long long getCurrentGems() const override { return 0; }
    bool isPayingUser() const override { return false; }
    int getCurrentStars() const override { return 0; }
    engine::Layer* getPopupLayer() const override { return nullptr; }
    long long getPlayerMaxBet() const override { return 0; }
    int getCurrentPlayingLevel() const override { return 0; }
    double getCurrentPlayerXP() const override { return 0; }
};

inline engine::testing::HarnessOptions shippedResources(engine::Size frame = {2048, 1152}) {
    engine::testing::HarnessOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    options.frameSize = frame;
    return options;
}

// The game's scenes, sounds and English texts on the memory store and the manual clock, with
// analytics going to a recording Java part. Every module is back at its start afterwards.
class RewardsTest {
public:
    explicit RewardsTest(engine::Size frame = {2048, 1152}) : harness(shippedResources(frame)) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) {
            files->addSearchPath(folder);
        }
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        platform::JavaPart::install(javaPart);
        AnalyticsHandler::initialize(std::make_shared<StillWallet>());
        // No backend: every table request is answered at once with a failure.
        ParseHandler::initialize("app-id", "rest-key", "");
    }
    ~RewardsTest() {
        SingletonRegistry::destroyAll();
        LocalizationHandler::reset();
        platform::JavaPart::install(nullptr);
    }

    // The registered reminders as "key \"text\" delay[ repeating]".
    static std::vector<std::string> reminders() {
        std::vector<std::string> lines;
        for (const auto& model : LocalNotificationHandler::getInstance()->getNotifications()) {
            lines.push_back(model->getKey() + " \"" + model->getBodyText() + "\" " +
                            std::to_string(static_cast<long long>(model->getDelay())) +
                            (model->getShouldLoop() ? " repeating" : ""));
        }
        return lines;
    }

    std::shared_ptr<platform::RecordingJavaPart> javaPart = std::make_shared<platform::RecordingJavaPart>();
    engine::testing::Harness harness;
};

}  // namespace rewardstest
