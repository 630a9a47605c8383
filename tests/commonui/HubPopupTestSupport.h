#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RewardPopupTestSupport.h"
#include "ads/XPlatformShareHandler.h"
#include "commonui/ResolutionSelector.h"
#include "core/IEngineDelegate.h"
#include "engine/scene/Layer.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ParseHandler.h"

namespace commonuitest {

// The player as the hub popups (free coins, settings) see it: every credit recorded, a popup
// layer on the running scene.
class HubPlayer : public IEngineDelegate {
public:
    struct Credit {
        long long amount;
        bool animate, particles, notify;
        bool operator==(const Credit&) const = default;
    };
    void addCredits(long long amount, bool animate, bool particles, bool notify) override {
        credits.push_back({amount, animate, particles, notify});
    }
    long long getCurrentCredits() const override { return 0; }
    void addGems(long long, bool, bool, bool) override {}
    long long getCurrentGems() const override { return 0; }
    bool isPayingUser() const override { return false; }
    int getCurrentStars() const override { return 0; }
    engine::Layer* getPopupLayer() const override { return popupLayer; }
    long long getPlayerMaxBet() const override { return 0; }
    int getCurrentPlayingLevel() const override { return 0; }
    double getCurrentPlayerXP() const override { return 0; }

    std::vector<Credit> credits;
    engine::Layer* popupLayer = nullptr;
};

// The popup test with what the hubs' neighbours need at start-up: the backend client (it answers
// no table), analytics, the share sheet's module, and the player's popup layer.
class HubPopupTest : public RewardPopupTest {
protected:
    explicit HubPopupTest(engine::testing::HarnessOptions options = resourcesOptions())
        : RewardPopupTest(std::move(options)) {
        ParseHandler::initialize("app-id", "rest-key", "");
        AnalyticsHandler::initialize(player);
        player->popupLayer = engine::Layer::create();
        scene->addChild(player->popupLayer);
        ResolutionSelector::setResolution();
        XPlatformShareHandler::initialize();
    }
    ~HubPopupTest() override { NDKHelper::removeAllSelectors(); }

    size_t sent(const std::string& method) const { return javaPart->messagesNamed(method).size(); }

    std::shared_ptr<HubPlayer> player = std::make_shared<HubPlayer>();
};

}  // namespace commonuitest
