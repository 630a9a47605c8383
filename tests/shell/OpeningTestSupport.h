#pragma once

#include <functional>
#include <string>
#include <vector>

#include "LaunchTestSupport.h"
#include "commonui/ViewManager.h"
#include "core/EventNames.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "gamescene/GameScene.h"
#include "level/progress/PlayerProgressManager.h"
#include "shell/GameSceneFactory.h"
#include "shell/LoadingChain.h"
#include "support/HttpTestSupport.h"

namespace shelltest {

// The launched game in its lobby, with its one game scene factory and a loopback server that
// answers 404 until a test scripts it. The custom events the factory and the deferred actions
// post are recorded in order in `events` ("NAME" or "NAME:<level>"); every assertion the code
// reaches, which would stop the app, is recorded in `stops` and thrown.
class OpeningTest : public LaunchTest {
protected:
    void SetUp() override {
        engine::setAssertionHandler([this](const engine::AssertionInfo& info) {
            stops.push_back(info.message);
            throw engine::ContractViolation(info);
        });
        launch();
        harness.step(kFramesToLobby);
        ASSERT_TRUE(ViewManager::isMainMenuSceneLoaded());
        server.setScript([](const http_test::RecordedRequest&) { return http_test::reply(404, "missing"); });
        for (const char* name : {EventNames::OPEN_MAIN_MENU_SCENE, GameSceneFactory::kDownloadFailureEvent,
                                 EventNames::UNSUPPORTED_LEVEL_SELECTED}) {
            record(name, [name](engine::CustomEvent* event) {
                std::string text = name;
                if (event->getUserData() != nullptr) {
                    text += ":" + std::to_string(*static_cast<int*>(event->getUserData()));
                }
                return text;
            });
        }
    }
    void TearDown() override {
        for (engine::EventListener* recorder : m_recorders) {
            dispatcher()->removeEventListener(recorder);
        }
        scenes().getLoadingChain().abort();
        // A level's opening sequence may still wait; its commands would keep the scene.
        runningLevel();
        server.release();
        EXPECT_TRUE(http_test::pumpUntilDelivered(harness));
        engine::setAssertionHandler({});
    }

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    GameSceneFactory& scenes() const { return factory().getGameSceneFactory(); }
    PlayerProgressManager& player() const { return scenes().getPlayerProgressManager(); }

    // Records the event as the text `describe` makes of it.
    void record(const char* name, std::function<std::string(engine::CustomEvent*)> describe) {
        m_recorders.push_back(dispatcher()->addCustomEventListener(
            name, [this, describe = std::move(describe)](engine::CustomEvent* event) {
                events.push_back(describe(event));
            }));
    }

    // The running game scene, its opening sequence dropped so that it can leave.
    static GameScene* runningLevel() {
        auto* level = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
        if (level != nullptr) {
            level->getCommandQueue().clear();
        }
        return level;
    }

    std::vector<std::string> events;
    std::vector<std::string> stops;
    http_test::TestServer server;

private:
    std::vector<engine::EventListener*> m_recorders;
};

}  // namespace shelltest
