/*
 * Counts spins toward the next reminder and turns reminders and completions into calls on the
 * achievement meter. The per-spin update ends in a flash of the meter once enough spins have
 * passed; a completion fills the meter, adds a banner and starts the count anew. Both paths share
 * the spin counter and the drawn spacing, which are reset together. A layer has to be set before
 * banners or delayed callbacks can appear.
 */
#include "hud/AchievementsNotificationBadgeManager.h"

#include "commonui/LocalizationHandler.h"
#include "commonui/NotificationMessage.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Layer.h"
#include "rewards/AchievementsHandler.h"
#include "spin/random/RandomNumberGenerator.h"

AchievementsNotificationBadgeManager::AchievementsNotificationBadgeManager()
    : m_spinsBeforeNotification(getRandomSpinCountbeforeNextNotification()) {}

int AchievementsNotificationBadgeManager::getRandomSpinCountbeforeNextNotification() const {
    return RandomNumberGenerator::getRandomInteger(kMinSpinsBeforeNotification, kMaxSpinsBeforeNotification);
}

void AchievementsNotificationBadgeManager::resetSpinCountAfterNotificationUpdate() {
    m_spinCount = 0;
    m_spinsBeforeNotification = getRandomSpinCountbeforeNextNotification();
}

void AchievementsNotificationBadgeManager::updateAchievementsAfterSpin(bool noWin) {
    // The test uses the count before this spin: with a spacing of 5 the first five spins return,
    // and the sixth, with previous at 5, is the first that can flash.
    const int previous = m_spinCount++;
    // A winning spin at the reminder's turn only goes on counting.
    if (!noWin || previous < m_spinsBeforeNotification) {
        return;
    }
    // Without an active goal there is nothing to flash, yet the count below still restarts with a
    // new spacing.
    if (AchievementsHandler::getActiveAchievementDataModel() != nullptr) {
        AchievementsHandler::flashAchievementMeter(nullptr);
    }
    resetSpinCountAfterNotificationUpdate();
}

void AchievementsNotificationBadgeManager::displayAchievementProgressNotification(const Callback& callback) {
    if (AchievementsHandler::getActiveAchievementDataModel() != nullptr) {
        AchievementsHandler::flashAchievementMeter(callback);
    } else if (callback) {
        // With no goal to flash the callback runs at once, so a caller waiting for it still goes
        // on.
        callback();
    }
}

void AchievementsNotificationBadgeManager::achievementCompleted(const CompletedAchievementData& data,
                                                                const Callback& callback) {
    displayAchievementCompletedNotification(data, callback);
    resetSpinCountAfterNotificationUpdate();
}

void AchievementsNotificationBadgeManager::displayAchievementCompletedNotification(const CompletedAchievementData& data,
                                                                                   const Callback& callback) {
    AchievementMeter::DisplayData display;
    display.name = data.m_achievementName;
    // Progress equals target, so the meter shows the completed goal as full.
    display.progress = data.m_achievementTarget;
    display.target = data.m_achievementTarget;
    display.reward = static_cast<long long>(data.m_achievementRewardAmount);
    AchievementsHandler::displayAchievementMeterWithData(
        display, [callback] { AchievementsHandler::updateAchievementMeterProgress(callback, true); },
        kCompletedDisplayDuration);

    NotificationMessage* banner =
        NotificationMessage::create(LocalizationHandler::getLocalizedValue(kCompletedTextKey, 0), kCompletedIcon);
    if (banner != nullptr && m_layer != nullptr) {
        banner->displayAtParent(m_layer, nullptr, engine::Vec2(0, 0), true);
    }
}

void AchievementsNotificationBadgeManager::delayedCallback(const Callback& callback) {
    // Without a layer there is nothing to run the delay on, and the callback is dropped rather
    // than run early.
    if (!callback || m_layer == nullptr) {
        return;
    }
    m_layer->runAction(engine::Sequence::create(engine::Delay::create(kCallbackDelay),
                                                engine::CallFunction::create(callback)));
}
