#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LaunchTestSupport.h"
#include "commonui/ViewManager.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/KeyValueStore.h"
#include "shell/links/PopupLinkHandlers.h"

namespace shelltest {

// The game past its start-up chain with the lobby up, and the popup links answered through their
// handler seam: every link the queue starts is recorded by name and holds the queue until the
// test answers it (finish), so the queue's order is read from the starts.
class AppEventsTest : public LaunchTest {
protected:
    explicit AppEventsTest(engine::testing::HarnessOptions options = resourcesOptions())
        : LaunchTest(std::move(options)) {
        bindRecordingHandlers();
    }
    ~AppEventsTest() override {
        for (engine::CustomEventListener* listener : m_recorders) {
            dispatcher()->removeEventListener(listener);
        }
        PopupLinkHandlers::reset();
    }

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

    // Launch, the chain, the lobby on screen and its loaded event answered.
    void launchToLobby() {
        launch();
        harness.step(kFramesToLobby + 1);
        ASSERT_TRUE(ViewManager::isMainMenuSceneLoaded());
        ASSERT_FALSE(factory().isLobbyArrivalPending());
    }
    // Another lobby (a return from a game), stepped until its loaded event has been answered.
    void returnToLobby() {
        factory().createMainMenuScene(false);
        harness.step(2);
        ASSERT_TRUE(ViewManager::isMainMenuSceneLoaded());
    }

    // The links started so far, in order.
    const std::vector<std::string>& started() const { return m_started; }
    // Answers the link that runs now, so the queue moves on.
    void finish() {
        ASSERT_FALSE(m_held.empty());
        const std::function<void()> done = m_held.back();
        m_held.pop_back();
        done();
    }
    // Answers links until the queue is empty; the order in which they started is kept.
    void finishAll() {
        for (int guard = 0; guard < 50 && !m_held.empty(); ++guard) {
            finish();
        }
    }
    // The lobby's own greeting answered and forgotten: the test's links start from a quiet queue.
    void settle() {
        finishAll();
        m_started.clear();
    }

    // Records, in the order the dispatches begin, every later dispatch of the named custom
    // events: the recorders hear an event before any listener of the game.
    void recordEvents(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            engine::CustomEventListener* listener = engine::CustomEventListener::create(
                name, [this, name](engine::CustomEvent*) { events.push_back(name); });
            dispatcher()->addEventListenerWithFixedPriority(listener, -1);
            m_recorders.push_back(listener);
        }
    }

    // Names of the analytics custom events posted since the last clear, with their values.
    std::vector<std::string> postedWithValues() const { return analyticsmessages::postedCustomEvents(*javaPart); }
    bool posted(const std::string& name) const {
        const auto names = customEvents();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::vector<std::string> events;

private:
    void hold(const std::string& name, const std::function<void()>& done) {
        m_started.push_back(name);
        m_held.push_back(done);
    }
    void bindRecordingHandlers() {
        PopupLinkHandlers& handlers = PopupLinkHandlers::current();
        handlers.askEmailPermission = [this](const PopupLinkHandlers::Done& done) { hold("FacebookPermissions", done); };
        handlers.showFreeSpinsPopup = [this](engine::Node*, const PopupLinkHandlers::FreeSpinsDone& done, bool forced) {
            hold(forced ? "FreeSpins(forced)" : "FreeSpins", [done] { done(false); });
        };
        handlers.showPlacementAt = [this](const std::string& name, engine::Node*, const PopupLinkHandlers::Done& done) {
            hold("Placement:" + name, done);
        };
        handlers.showUpdateAlert = [this](engine::Node*, const PopupLinkHandlers::Done& done) {
            hold("VersionUpdate", done);
        };
        handlers.getPendingInAppPurchaseItem = [this]() -> const ShopItemModel* {
            m_started.push_back("PendingPurchase");  // nothing pending: the link ends at once
            return nullptr;
        };
        handlers.showSettingsPopup = [this](engine::Node*, const PopupLinkHandlers::Done& done) {
            hold("Settings", done);
        };
        handlers.showLeaderboardPopup = [this](engine::Node*, unsigned int rows,
                                               const PopupLinkHandlers::LeaderboardDataLoadedCallback& onLoaded,
                                               const PopupLinkHandlers::Done& done) {
            leaderboardDialog = onLoaded;
            hold("Leaderboard:" + std::to_string(rows), done);
        };
    }

    std::vector<std::string> m_started;
    std::vector<std::function<void()>> m_held;
    std::vector<engine::CustomEventListener*> m_recorders;

protected:
    PopupLinkHandlers::LeaderboardDataLoadedCallback leaderboardDialog;
};

}  // namespace shelltest
