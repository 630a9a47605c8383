#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../support/AnalyticsMessages.h"
#include "../hud/HudTestSupport.h"
#include "SpinCycleTestSupport.h"
#include "ads/AdsHandler.h"
#include "commonui/ViewManager.h"
#include "core/SingletonRegistry.h"
#include "engine/events/Event.h"
#include "engine/scene/Layer.h"
#include "lobby/LevelBundleAutodownloader.h"
#include "lobby/LevelConfigHandler.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "rewards/JackpotSystemHandler.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/routes/RouteManager.h"
#include "social/FacebookHandler.h"
#include "store/SpecialOfferHandler.h"

// The sample level after a losing spin, with the game scene's popup layer, the outcome storage
// told of the level's big-win thresholds, and a recording Java part behind analytics, the app
// events and the crash-report lines. The feature handlers the commands reach are back at their
// start when the test ends.
class AfterSpinPopupTest : public SpinCycleTest {
public:
    AfterSpinPopupTest() {
        platform::JavaPart::install(javaPart);
        AnalyticsHandler::initialize(std::make_shared<hudtest::StillPlayer>());
        FacebookHandler::forwardAnalyticsAppEvents();
        popupLayer = engine::Layer::create();
        scene->addChild(popupLayer, 3, ViewManager::POPUP_LAYER_NAME);
        outcomes.levelSelected(levelAssets.getLevelAssetsData(player.currentLevelIndex).bigWinDataPerRtp, 5);
        outcomes.setCurrentGameMode(manager.getActiveTransitionGameMode());
        spinUntil([&] { return !isWin(); });
        javaPart->clear();
    }
    ~AfterSpinPopupTest() override {
        popupLayer->removeFromParent();
        SingletonRegistry::destroyAll();
        NDKHelper::removeAllSelectors();
        platform::JavaPart::install(nullptr);
    }

    // The spin is replayed as one that won `ratio` times the bet.
    long long winTimesBet(float ratio) {
        const long long bet = player.getPlayerCurrentBet();
        const auto amount = static_cast<long long>(ratio * static_cast<float>(bet));
        outcomes.spinIsStarting(bet);
        WinData win;
        win.reward = 1;
        win.winAmount = amount;
        outcomes.addWin({win});
        states().getWinManager().adjustCurrentSpinWinAmount(amount);
        return amount;
    }

    // Runs the command in a queue of its own, before a command that journals its start; true
    // when the queue went on at once.
    bool runsAtOnce(const std::shared_ptr<Command>& command) {
        journal.clear();
        m_ownQueue = std::make_unique<CommandQueue>();
        m_ownQueue->push(command);
        m_ownQueue->push(instant("after", journal));
        m_ownQueue->start();
        return !journal.empty();
    }

    template <class T>
    std::vector<T*> popupsOf() const {
        std::vector<T*> found;
        for (engine::Node* child : popupLayer->getChildren()) {
            if (auto* popup = dynamic_cast<T*>(child)) {
                found.push_back(popup);
            }
        }
        return found;
    }

    // The reward events posted, as "name amount currency" per reward.
    std::vector<std::string> rewardEvents() const { return analyticsmessages::collectedRewards(*javaPart); }
    // The analytics custom events, as "name=value", in order.
    std::vector<std::string> customEvents() const { return analyticsmessages::loggedCustomEvents(*javaPart); }

    // How often a sound effect of that name (the file's base name) was started.
    size_t countSoundNamed(const std::string& name) {
        size_t count = 0;
        for (const auto& call : harness.audio().calls()) {
            if (call.op == "open") {
                const std::string file = call.file.substr(call.file.find_last_of('/') + 1);
                count += file.substr(0, file.find_last_of('.')) == name ? 1 : 0;
            }
        }
        return count;
    }
    std::vector<std::string> crashLogLinesWith(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : javaPart->crashLogLines()) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::shared_ptr<platform::RecordingJavaPart> javaPart = std::make_shared<platform::RecordingJavaPart>();
    engine::Layer* popupLayer = nullptr;

private:
    std::unique_ptr<CommandQueue> m_ownQueue;
};
