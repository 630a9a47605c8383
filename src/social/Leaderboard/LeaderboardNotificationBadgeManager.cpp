/*
 * Decides when the rank banner appears during play and where it sits. Spin counters tell the
 * caller when a new rank check is due; the loaded rank then comes in through playerRankLoaded,
 * which compares it with the previous one and may show a banner in the open scene. A listener
 * registered for the manager's whole life keeps m_isNoticeShown in step with the banner.
 */
#include "social/Leaderboard/LeaderboardNotificationBadgeManager.h"

#include <algorithm>

#include "commonui/BasicNotification.h"
#include "commonui/CommonModule.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Random.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "gamescene/GameScene.h"
#include "hud/meters/MeterUI.h"
#include "hud/meters/MeterUIManager.h"
#include "rewards/AchievementsHandler.h"
#include "social/Leaderboard/LeaderboardNotificationRank.h"

namespace {
constexpr const char* kRankNotifyConfig = "rankNotify";
}

LeaderboardNotificationBadgeManager::LeaderboardNotificationBadgeManager() {
    // The callback captures this, so the listener has to leave the dispatcher before the manager
    // is gone.
    engine::CustomEventListener* listener =
        engine::CustomEventListener::create(BasicNotification::kBadgeEvent, [this](engine::CustomEvent* event) {
            auto* notification = static_cast<BasicNotification*>(event->getUserData());
            // The badge event can carry other notifications too; only the rank banner's may change
            // the flag.
            if (notification != nullptr && notification->getNotificationName() == LeaderboardNotificationRank::kName) {
                m_isNoticeShown = notification->m_isShown;
            }
        });
    listener->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    m_listener = listener;
}

LeaderboardNotificationBadgeManager::~LeaderboardNotificationBadgeManager() {
    // Listeners of an engine that is gone were dropped with it; ours stays valid until released.
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
    }
    m_listener->release();
}

void LeaderboardNotificationBadgeManager::enterGameScene(GameScene* scene) {
    GAME_ASSERT(scene != nullptr, "GameScene can't be nullptr here");
    // The scene is held as a bare pointer, so leaveGameScene must run before the scene is
    // destroyed.
    m_gameScene = scene;
    resetSpinCounters();
}

void LeaderboardNotificationBadgeManager::leaveGameScene() {
    // A flag left true by a banner that never posted its hiding would block banners in the next
    // scene.
    m_isNoticeShown = false;
    m_gameScene = nullptr;
}

// A check is due only once the count exceeds the drawn number: a draw of 5 needs 6 spins. Loading
// a rank does not reset the counters, so the caller does it.
void LeaderboardNotificationBadgeManager::resetSpinCounters() {
    m_spinsSinceLastCheck = 0;
    m_spinsBeforeNextCheck = getRandomSpinCountbeforeNextNotification();
}

int LeaderboardNotificationBadgeManager::getRandomSpinCountbeforeNextNotification() const {
    // The engine's generator, not the spin engine's: a spin's draws must replay from its seed
    // whatever the leaderboard does between spins.
    const int low = CommonModule::getRankSystemSpinCountMin();
    return engine::Random::randomInt(low, std::max(low, CommonModule::getRankSystemSpinCountMax()));
}

// The order matters, as the banner test needs the old rank. A first rank of 50 is stored and
// matches itself, so nothing shows; a later 42 differs and shows the banner. If a banner is
// already up, 42 is still stored and that change is not announced later.
void LeaderboardNotificationBadgeManager::playerRankLoaded(int64_t rank) {
    initialisePreviousRankIfNecessary(rank);
    showRandomNotification(rank);
    m_previousRank = rank;
}

void LeaderboardNotificationBadgeManager::initialisePreviousRankIfNecessary(int64_t rank) {
    // Zero stands for no rank known yet.
    if (m_previousRank == 0) {
        m_previousRank = rank;
    }
}

void LeaderboardNotificationBadgeManager::showRandomNotification(int64_t rank) {
    if (!m_isNoticeShown && m_gameScene != nullptr && rank != m_previousRank) {
        showUpdateRankNotification(rank);
    }
}

void LeaderboardNotificationBadgeManager::showUpdateRankNotification(int64_t rank) {
    LeaderboardNotificationRank* notice = LeaderboardNotificationRank::create(rank);
    if (notice == nullptr || m_gameScene == nullptr) {
        return;
    }
    engine::Vec2 position(0, 0);
    if (AchievementsHandler::isAchievementsEnabled()) {
        position.y = -AchievementsHandler::getAchievementMeterSize().height;
    }
    const MeterUIManager::MeterUIs& meters = m_gameScene->getMeterUIManager().getMeterUIs();
    // Only the first meter counts, and only while shown. With an achievement meter 80 high and a
    // configured offset of (10, -20), the position becomes (10, -100).
    if (!meters.empty() && meters.front() && meters.front()->isShown()) {
        const MeterWidgetConfig offset = meters.front()->getConfig(kRankNotifyConfig);
        position += engine::Vec2(offset.x, offset.y);
    }
    notice->displayAtParent(m_gameScene->getNotificationsLayer(), nullptr, position, true);
}
