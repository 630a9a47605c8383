#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/AnalyticsMessages.h"
#include "DownloadTestSupport.h"
#include "LobbyParts.h"
#include "TileTestSupport.h"
#include "ads/AdsHandler.h"
#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "ads/XPlatformShareHandler.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/SoundsHandler.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/textures/SpriteFrameCache.h"
#include "lobby/LevelBundleAutodownloader.h"
#include "lobby/tiles/MainMenuLevelButton.h"
#include "lobby/scene/MainMenuLayer.h"
#include "lobby/scene/MainMenuScene.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "rewards/ConsecutiveXDayBonusHandler.h"
#include "rewards/JackpotSystemHandler.h"
#include "social/FacebookHandler.h"
#include "store/PurchaseShopHandler.h"

namespace lobbytest {

using namespace cataloguetest;

// The wheel as a player finds it: 0 never spun; 1 an hour running, no offer loaded; 2 the same
// with the shipped speed-up offer; 3 a wheel showing on `parent`.
inline void putWheelInStatus(int status, engine::Node* parent) {
    BonusGameWheelSpinHandler::destroyInstance();
    engine::KeyValueStore::getInstance()->remove(BonusGameWheelSpinHandler::kPreSpinTimeKey);
    if (status == 1 || status == 2) {
        BonusGameWheelSpinHandler::setWheelPreSpinTime(static_cast<double>(engine::Clock::nowTime()));
    }
    if (status == 2) {
        BonusGameWheelSpinHandler::getInstance()->loadLocalParseData(BonusGameWheelSpinHandler::kOffersTable);
    }
    if (status == 3) {
        BonusGameWheelSpinHandler::performWheelSpinAction(parent, nullptr, {});
    }
}

// Every custom event of the given names, in order, with a copy of the user data the lobby sends
// (a level id, a trigger name) where it has one.
class EventLog {
public:
    struct Entry {
        std::string name;
        int levelId = -1;
        std::string text;
        void* userData = nullptr;
    };
    explicit EventLog(std::vector<std::string> names) {
        for (const std::string& name : names) {
            m_listeners.push_back(dispatcher()->addCustomEventListener(name, [this, name](engine::CustomEvent* event) {
                Entry entry{name, -1, "", event->getUserData()};
                if ((name == EventNames::OPEN_INGAME_SCENE || name == EventNames::OPEN_DOWNLOAD_FAILURE_POPUP) &&
                    event->getUserData() != nullptr) {
                    entry.levelId = *static_cast<const int32_t*>(event->getUserData());
                } else if (name == MainMenuLayer::kStartPlacementEvent && event->getUserData() != nullptr) {
                    entry.text = *static_cast<const std::string*>(event->getUserData());
                }
                entries.push_back(entry);
            }));
        }
    }
    ~EventLog() {
        for (engine::EventListener* listener : m_listeners) {
            dispatcher()->removeEventListener(listener);
        }
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const Entry& entry : entries) {
            all.push_back(entry.text.empty() ? entry.name : entry.name + ":" + entry.text);
        }
        return all;
    }
    size_t count(const std::string& name) const {
        size_t found = 0;
        for (const Entry& entry : entries) {
            found += entry.name == name ? 1 : 0;
        }
        return found;
    }
    std::vector<Entry> entries;

private:
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    std::vector<engine::EventListener*> m_listeners;
};

// The lobby on a catalogue fixture: the app's scenes, pictures, sounds and English texts, the
// shell's collaborators, analytics on, and every feature stand-in back at its start afterwards.
template <class Base>
class LobbyFixture : public Base {
protected:
    template <class... Args>
    explicit LobbyFixture(Args&&... args) : Base(std::forward<Args>(args)...) {
        tiletest::addAppResources();
        Base::files()->addSearchPath(std::string(SLOT_RESOURCES_DIR) + "sfx/");
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        AnalyticsHandler::initialize(std::make_shared<hudtest::StillPlayer>());
        // The common module loads the common sheet at start-up.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("CommonResource8.plist");
        parts = std::make_unique<LobbyParts>();
    }
    ~LobbyFixture() override {
        // The lobby goes first: its layer still talks to the stand-ins as it leaves.
        this->harness.runScene(engine::Scene::create());
        this->harness.step();
        FacebookHandler::destroyInstance();
        ConsecutiveXDayBonusHandler::destroyInstance();
        parts.reset();
    }

    // The shell's lobby for a launch (true) or a return from a game, running after one frame.
    MainMenuScene* openLobby(bool isAppLaunch = true) {
        MainMenuScene* scene = MainMenuScene::create(parts->player, parts->bundleManager, parts->soundEngine,
                                                     parts->experience, isAppLaunch);
        EXPECT_NE(scene, nullptr);
        this->harness.runScene(scene);
        return scene;
    }
    MainMenuLayer* layerOf(MainMenuScene* scene) const { return scene->getMainMenuLayer(); }
    engine::ui::ScrollView* scroller(MainMenuScene* scene) const { return layerOf(scene)->getLevelButtonScroller(); }
    float rowX(MainMenuScene* scene) const { return scroller(scene)->getInnerContainerPosition().x; }
    // The row's tiles, left to right.
    std::vector<engine::Node*> tiles(MainMenuScene* scene) const {
        std::vector<engine::Node*> all;
        for (engine::Node* child : scroller(scene)->getInnerContainer()->getChildren()) {
            if (child->getName() != "levelButton0Placeholder") {
                all.push_back(child);
            }
        }
        return all;
    }
    MainMenuLevelButton* tileOf(MainMenuScene* scene, int levelId) const {
        return dynamic_cast<MainMenuLevelButton*>(scroller(scene)->getChildByTag(levelId));
    }

    size_t clicks() {
        size_t count = 0;
        for (const auto& call : this->harness.audio().calls()) {
            count += call.op == "open" && call.file.find("btn-click") != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // The UI analytics events, as "name/location/type/action", in order.
    std::vector<std::string> uiEvents() const { return analyticsmessages::uiInteractions(*this->javaPart); }
    static void post(const std::string& event, void* userData = nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, userData);
    }

    std::unique_ptr<LobbyParts> parts;
};

// The lobby over the catalogue's fixtures and a scripted file server.
class LobbyTest : public LobbyFixture<DownloadTest> {
protected:
    using LobbyFixture<DownloadTest>::LobbyFixture;

    // A game of the app's own bundle (level 1's definition and picture are shipped).
    static Value localRow(int level, ValueMap extra = {}) {
        extra["isResourceLocal"] = Value(true);
        return cataloguetest::row(level, std::move(extra));
    }
};

}  // namespace lobbytest
