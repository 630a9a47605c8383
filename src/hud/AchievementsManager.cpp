/*
 * Turns the results of a spin into achievement progress, shows it on the meter and badges, and
 * pays the reward of a completed achievement. Progress itself lives behind AchievementsHandler's
 * static calls. A spin can be counted early by countSpinAtItsStart(); m_spinCountedAtStart then
 * keeps the check after the stop from counting it again. While achievements are enabled, the layer
 * must be set before that check, and achievementCompleted() needs it too.
 */
#include "hud/AchievementsManager.h"

#include <string>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "engine/base/Assert.h"
#include "engine/scene/Layer.h"
#include "level/progress/PlayerProgressManager.h"
#include "rewards/AchievementsHandler.h"
#include "services/analytics/AnalyticsCollector.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {
constexpr int kRewardCoins = AchievementRewardModel::kCoins;
constexpr int kRewardNone = CompletedAchievementData::kClearedRewardType;
constexpr int kRewardOther = 3;  // named by the achievements' reward kinds, pays nothing here
}  // namespace

AchievementsManager::AchievementsManager(PlayerProgressManager& playerProgressManager)
    : m_playerProgressManager(playerProgressManager) {
    AnalyticsHandler::postCrashlyticsCustomLog("AchievementsManager Alloc");
}

AchievementsManager::~AchievementsManager() {
    AnalyticsHandler::postCrashlyticsCustomLog("AchievementsManager Dealloc");
    AchievementsHandler::hideAchievementMeter();
}

void AchievementsManager::initialiseNotificationsLayer(engine::Layer* layer) {
    GAME_ASSERT(layer != nullptr, "Layer can't be null");
    m_achievementsLayer = layer;
    // The meter appears only for an active achievement with the feature enabled, but the badge
    // manager gets the layer in either case.
    if (AchievementsHandler::getActiveAchievementType() != AchievementType::NONE &&
        AchievementsHandler::isAchievementsEnabled()) {
        AchievementsHandler::showAchievementMeter(layer);
        AchievementsHandler::updateAchievementMeterProgress(nullptr, false);
    }
    m_notificationBadgeManager.setLayer(layer);
}

void AchievementsManager::uninitialiseNotificationsLayer() {
    // Both holders of the layer are cleared together, so neither keeps a pointer to it. From here
    // on countSpinAtItsStart() does nothing, while the check after a spin asserts if achievements
    // are enabled.
    m_achievementsLayer = nullptr;
    m_notificationBadgeManager.setLayer(nullptr);
}

void AchievementsManager::updateAchievement(AchievementType type) {
    // Reads and clears the mark in one step: a spin counted at its start adds nothing here, any
    // other adds 1. The meter is refreshed in both cases, because the early count leaves it alone.
    if (!std::exchange(m_spinCountedAtStart, false)) {
        AchievementsHandler::updateAchievementProgressByValue(type, 1);
    }
    AchievementsHandler::updateAchievementMeterProgress(nullptr, false);
}

void AchievementsManager::countSpinAtItsStart(bool hasWin, bool levelHasBonusGameMode) {
    // Drops a mark left by an earlier spin whose check did not use it up; otherwise this spin's
    // step could be lost.
    m_spinCountedAtStart = false;
    if (!AchievementsHandler::isAchievementsEnabled() || m_achievementsLayer == nullptr) {
        return;
    }
    const AchievementType type = AchievementsHandler::getActiveAchievementType();
    // A spin without a win is a sure loss only if the level has no bonus game mode, since the
    // later check also accepts a game-mode win. With such a mode the decision waits.
    if (type == AchievementType::CONSECUTIVE_WIN && !hasWin && !levelHasBonusGameMode) {
        // The check after the stop resets it again, which changes nothing, and empties the meter.
        AchievementsHandler::resetActiveAchievement();
        return;
    }
    // The other types depend on the bet, five of a kind or a big win, none of which is known to
    // this method, so they wait for the check. A plain spin counts whether it wins or not.
    const bool settled = type == AchievementType::SPIN || (type == AchievementType::CONSECUTIVE_WIN && hasWin);
    // A completion also draws the next sequence and announces itself: that stays with the check.
    if (!settled || AchievementsHandler::isActiveAchievementCompletedBy(1)) {
        return;
    }
    AchievementsHandler::updateAchievementProgressByValue(type, 1);
    m_spinCountedAtStart = true;
}

void AchievementsManager::updateAchievementsAfterSpin(const AchievementUpdatingData& data) {
    if (!AchievementsHandler::isAchievementsEnabled()) {
        // Achievements may have been switched off since the spin started, so the mark is dropped
        // here as well.
        m_spinCountedAtStart = false;
        return;
    }
    // Cleared before anything is counted, so a completion left from an earlier spin is not taken
    // for one of this spin.
    AchievementsHandler::resetCompletedAchievementData();
    GAME_ASSERT(m_achievementsLayer != nullptr, "achievementsLayer is null.");
    const AchievementType type = AchievementsHandler::getActiveAchievementType();
    // Credits won so far by the running game mode count as a win, so a spin that pays nothing
    // itself can still keep a streak going.
    const bool won = data.hasWin || data.hasGameModeWin;
    switch (type) {
        case AchievementType::NONE:
            return;
        case AchievementType::SPIN:
            updateAchievement(type);
            break;
        case AchievementType::SPIN_MAX_BET:
            // A spin that misses the condition leaves the progress as it was; only the
            // consecutive-win type loses progress on a miss.
            if (data.isMaxBet) {
                updateAchievement(type);
            }
            break;
        case AchievementType::FIVE_X_KIND_WIN:
            if (data.hasFivePlusOfKind) {
                updateAchievement(type);
            }
            break;
        case AchievementType::BIG_WIN:
            if (data.hasBigWin) {
                updateAchievement(type);
            }
            break;
        case AchievementType::CONSECUTIVE_WIN:
            // A step counted at the start stands: the win that settled it is still the spin's.
            if (won || m_spinCountedAtStart) {
                updateAchievement(type);
            } else {
                // A loss ends the streak, so the progress and the meter that shows it are emptied
                // together.
                AchievementsHandler::resetActiveAchievement();
                AchievementsHandler::emptyAchievementMeter();
            }
            break;
        default:
            GAME_ASSERT(false, "Unknown achievement type");
            return;
    }
    // updateAchievement() has already cleared the mark if it ran. This covers branches that
    // skipped it, for instance when a plain spin was counted at the start and the active type is
    // now a max-bet one whose condition failed.
    m_spinCountedAtStart = false;
    m_notificationBadgeManager.updateAchievementsAfterSpin(!won);
}

bool AchievementsManager::isAchievementCompleted() const { return AchievementsHandler::isCompletedAchievement(); }

void AchievementsManager::displayAchievementProgressNotification() {
    m_notificationBadgeManager.displayAchievementProgressNotification(nullptr);
}

void AchievementsManager::achievementCompleted(bool showNotification, const Callback& callback) {
    GAME_ASSERT(m_achievementsLayer != nullptr, "achievementsLayer is null.");
    // The order matters: the reward is paid from the data calculated here, and the notification
    // shows the same data. Payment does not depend on the notification being shown.
    calculateCompletedAchievementData();
    processAchievementReward();
    if (showNotification) {
        m_notificationBadgeManager.achievementCompleted(m_completedAchievementData, callback);
    } else if (callback) {
        // Without a notification the callback runs at once, before this method returns; an empty
        // one is skipped.
        callback();
    }
}

void AchievementsManager::calculateCompletedAchievementData() {
    // Starts from a fresh record, so a missing model, reward or rule cannot leave values of the
    // previous achievement to be paid or shown again.
    m_completedAchievementData = CompletedAchievementData();
    const std::shared_ptr<AchievementDataModel> model = AchievementsHandler::getCompletedAchievementDataModel();
    if (model == nullptr) {
        return;
    }
    m_completedAchievementData.m_achievementName = model->m_name;
    const int level = AchievementsHandler::getCompletedAchievementLevel();
    if (model->m_reward != nullptr) {
        // The reward grows linearly with the level: value 100 and increment 50 give 100 at level 0
        // and 200 at level 2. The target below follows the same formula with the rule's numbers.
        m_completedAchievementData.m_achievementRewardAmount =
            model->m_reward->value + level * model->m_reward->incrementFactor;
        m_completedAchievementData.m_achievementRewardType = model->m_reward->type;
    }
    if (model->m_rule != nullptr) {
        m_completedAchievementData.m_achievementTarget = model->m_rule->value + level * model->m_rule->incrementFactor;
        m_completedAchievementData.m_achievementType = static_cast<int>(model->m_rule->type);
    }
}

void AchievementsManager::processAchievementReward() {
    // Coins alone lead to a payment. The two other known kinds pass without effect, and an unknown
    // kind stops.
    switch (m_completedAchievementData.m_achievementRewardType) {
        case kRewardCoins:
            addAchievementRewardCoins(true);
            break;
        case kRewardNone:
        case kRewardOther:
            break;
        default:
            GAME_ASSERT(false, "Unknown achievement reward type");
    }
}

void AchievementsManager::addAchievementRewardCoins(bool notify) {
    // Worked out ahead of the assertions so that the log already holds the reward kind if one of
    // them stops.
    const bool isCoins = m_completedAchievementData.m_achievementRewardType == kRewardCoins;
    // The name enters the line as an argument, never as its format.
    AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
        "AchievementsManager::addAchievementRewardCoins [notify : %d] [achievementName : %s]", notify ? 1 : 0,
        m_completedAchievementData.m_achievementName.c_str()));
    AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
        "AchievementsManager::addAchievementRewardCoins [isAchievementRewardTypeCoins : %d]", isCoins ? 1 : 0));
    GAME_ASSERT(isCoins, "Achievement reward tyype should be coins.");
    // Zero is refused as well as a negative amount, so a coin achievement has to pay at least
    // something.
    GAME_ASSERT(m_completedAchievementData.m_achievementRewardAmount > 0, "Reward amount should be greater then 0");
    const auto amount = static_cast<long long>(m_completedAchievementData.m_achievementRewardAmount);
    m_playerProgressManager.rewardCredits("achievement", amount, true, false, notify);
    AnalyticsHandler::postCrashlyticsCustomLog("AchievementsManager::addAchievementRewardCoins end");
    // Reported after the credits were added, with the same amount that was paid.
    AnalyticsCollector::collectBonusCoinsEvent(kRewardSource, amount);
}
