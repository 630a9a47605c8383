#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/AnalyticsMessages.h"
#include "../commonui/PopupTestSupport.h"
#include "../spin/support/BundledSettingsPath.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "commonui/ViewManager.h"
#include "core/IEngineDelegate.h"
#include "engine/app/Director.h"
#include "engine/editor/SceneLoader.h"
#include "engine/events/Event.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/Layout.h"
#include "hud/PopupLayer.h"
#include "hud/topbar/TopBar.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "platform/Device.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "social/FacebookHandler.h"
#include "store/PurchaseShopHandler.h"
#include "store/SpecialOfferHandler.h"

namespace hudtest {

using engine::testing::expectViolation;

// Experience limits that grow in a straight line: level n completes at 1000 × (n + 1).
class LinearLimits : public AbstractExperienceManager {
public:
    using AbstractExperienceManager::AbstractExperienceManager;
    double getXpPerSpin(long long betAmount) const override { return static_cast<double>(betAmount); }
    double getXpLimitForStar(int stars) const override { return 1000.0 * (stars + 1); }
};

// The player that analytics events describe.
class StillPlayer : public IEngineDelegate {
public:
    void addCredits(long long, bool, bool, bool) override {}
    long long getCurrentCredits() const override { return 0; }
    void addGems(long long, bool, bool, bool) override {}
    long long getCurrentGems() const override { return 0; }
    bool isPayingUser() const override { return false; }
    int getCurrentStars() const override { return 3; }
    engine::Layer* getPopupLayer() const override { return nullptr; }
    long long getPlayerMaxBet() const override { return 0; }
    int getCurrentPlayingLevel() const override { return 0; }
    double getCurrentPlayerXP() const override { return 0; }
};

// The common UI's running scene on the game's resources, with the recording Java part behind
// analytics and the app events, a player on the bundled settings with straight-line experience limits, and
// the game scene's popup layer. Every shared state is back at its start when the test ends.
class HudTest : public commonuitest::PopupTest {
protected:
    explicit HudTest(engine::testing::HarnessOptions options = commonuitest::resourcesOptions())
        : PopupTest(std::move(options)) {
        FacebookHandler::forwardAnalyticsAppEvents();
        AnalyticsHandler::initialize(std::make_shared<StillPlayer>());
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("CommonResource8.plist");
        settings = std::make_unique<GameSettingsManager>(std::make_shared<BundledSettingsPath>());
        experience = std::make_shared<LinearLimits>(*settings);
        player = std::make_unique<PlayerProgressManager>(
            *settings, experience,
            std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()), true);
        // The bars start empty: the bundled settings' head start toward the first star is theirs.
        player->m_playerData.xp = 0;
        popupLayer = PopupLayer::create();
        scene->addChild(popupLayer, 3, ViewManager::POPUP_LAYER_NAME);
        javaPart->clear();
    }
    ~HudTest() override {
        PurchaseShopHandler::destroyInstance();
        SpecialOfferHandler::destroyInstance();
        NDKHelper::removeAllSelectors();
    }

    // The owner's "topPanel" holding the top-bar scene, across the top of the screen: 2048 × 140
    // scaled to the visible width, as the HUD and the lobby scale theirs.
    engine::ui::Layout* addTopPanel() {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const float scale = visible.width / 2048;
        engine::ui::Layout* panel = engine::ui::Layout::create();
        panel->setName("topPanel");
        panel->setContentSize(engine::Size(2048, 140));
        panel->setScale(scale);
        panel->setPosition(engine::Vec2(0, visible.height - 140 * scale));
        engine::Node* topBarScene = engine::SceneLoader::createNode(TopBar::kSceneFile);
        EXPECT_NE(topBarScene, nullptr);
        panel->addChild(topBarScene);
        scene->addChild(panel, 2);
        return panel;
    }
    TopBar* addTopBar(TopBarType kind = TopBarType::InGame) {
        topPanel = addTopPanel();
        return TopBar::create(topPanel, *player, experience, kind);
    }
    template <class T>
    T* find(const std::string& path) const {
        return harness.findAs<T>("**/" + path);
    }

    void setCredits(long long credits, bool animate, bool showParticles) {
        player->changeCreditsBy(credits - player->getCurrentCredits(), animate, showParticles, true);
    }

    // The analytics custom events, as "name=value", in order.
    std::vector<std::string> customEvents() const { return analyticsmessages::loggedCustomEvents(*javaPart); }
    // The UI analytics events, as "name/location/type/action", in order.
    std::vector<std::string> uiEvents() const { return analyticsmessages::uiInteractions(*javaPart); }
    std::unique_ptr<GameSettingsManager> settings;
    std::shared_ptr<LinearLimits> experience;
    std::unique_ptr<PlayerProgressManager> player;
    PopupLayer* popupLayer = nullptr;
    engine::ui::Layout* topPanel = nullptr;
};

}  // namespace hudtest
