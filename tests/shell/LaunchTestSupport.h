#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/AnalyticsMessages.h"
#include "ShellTestSupport.h"
#include "ads/AdsHandler.h"
#include "ads/InstallationDetection/InstallationDetectionHandler.h"
#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "ads/PlacementHandler.h"
#include "ads/RateModule.h"
#include "ads/XPlatformShareHandler.h"
#include "bonusengine/game/BonusGameHandler.h"
#include "commonui/CommonModule.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/VersionUpdateModule.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "hud/taptile/TapATileHandler.h"
#include "level/settings/GameSettingsParseHandler.h"
#include "lobby/LevelBundleAutodownloader.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/scene/MainMenuScene.h"
#include "minigames/blackred/BRGameHandler.h"
#include "minigames/doublewin/Module2xWinHandler.h"
#include "rewards/AchievementsHandler.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "rewards/ConsecutiveXDayBonusHandler.h"
#include "rewards/FreeSpinsHandler.h"
#include "rewards/JackpotSystemHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"
#include "services/http/CHttpManager.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/routes/RouteManager.h"
#include "shell/GameApplication.h"
#include "shell/GameFactory.h"
#include "shell/StartedModules.h"
#include "shell/LoadingSceneWithEngineUI.h"
#include "engine/ui/BitmapText.h"
#include "social/FacebookHandler.h"
#include "social/LeaderboardHandler.h"
#include "store/PurchaseShopHandler.h"
#include "store/SpecialOfferHandler.h"

namespace shelltest {

// The game launched on its own resources with the recording Java part: the application object,
// its factory and every module the start-up chain brings up, all back at their start afterwards.
class LaunchTest : public ShellTest {
protected:
    // The start-up chain: one task a frame from frame 1, the lobby shown in frame 30.
    static constexpr int kFramesToLobby = 31;

    explicit LaunchTest(engine::testing::HarnessOptions options = resourcesOptions()) : ShellTest(std::move(options)) {}
    ~LaunchTest() override {
        // The scenes go first: the lobby still talks to the modules as it leaves.
        harness.runScene(engine::Scene::create());
        harness.step();
        app.reset();
        engine::Director::getInstance()->exitScenes();
        destroyStartedModules();
    }

    GameApplication& launch() {
        if (app == nullptr) {
            app = std::make_unique<GameApplication>();
        }
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        return *app;
    }
    GameFactory& factory() const { return *app->getGameFactory(); }

    std::string caption(LoadingSceneWithEngineUI* scene) const {
        auto* text = harness.findAs<engine::ui::BitmapText>("txtLoadingProgress", scene->getLoadingNode());
        return text != nullptr ? text->getString() : "<no caption>";
    }
    bool calledJava(const std::string& classPath) const {
        const auto calls = javaPart->methodCalls();
        return std::any_of(calls.begin(), calls.end(), [&](const platform::RecordingJavaPart::MethodCall& call) {
            return call.classPath == classPath && call.method == "initialize";
        });
    }
    std::vector<std::string> methodsTo(const std::string& receiver) const {
        std::vector<std::string> methods;
        for (const auto& message : javaPart->messagesTo(receiver)) {
            methods.push_back(message.method);
        }
        return methods;
    }
    size_t countOf(const std::vector<std::string>& texts, const std::string& text) const {
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
    }
    // The names of every analytics custom event posted so far, in order, as the other analytics
    // services receive them (with the value "1").
    std::vector<std::string> customEvents() const {
        std::vector<std::string> names = analyticsmessages::postedCustomEvents(*javaPart);
        for (std::string& name : names) {
            const size_t value = name.find('=');
            name = name.compare(value == std::string::npos ? name.size() : value, std::string::npos, "=1") == 0
                       ? name.substr(0, value)
                       : name.substr(0, value) + "=?";
        }
        return names;
    }

    std::unique_ptr<GameApplication> app;
};

}  // namespace shelltest
