/*
 * Presents a completed achievement and lets the player double its coins by watching a video.
 * Starting copies the manager's record into m_completedAchievement, which the later steps read for
 * the text and the amount. From the popup, control either ends the command or goes to the ads
 * handler, whose closed and failed events come back here as listener calls. Both events stop the
 * listening first, then lead to the collect popup, the failure message or completion.
 */
#include "commands/promotions/AchievementCompletePopupCommand.h"

#include "ads/AdsHandler.h"
#include "commonui/CollectPopup.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "hud/AchievementsManager.h"
#include "hud/HudLayer.h"
#include "rewards/AchievementCompletePopup.h"
#include "services/analytics/AnalyticsHandler.h"

AchievementCompletePopupCommand::AchievementCompletePopupCommand(AchievementsManager& achievementsManager,
                                                                 HudLayer* hudLayer)
    : m_achievementsManager(achievementsManager), m_hudLayer(hudLayer) {}

AchievementCompletePopupCommand::~AchievementCompletePopupCommand() {
    // A command dropped while its video ran must not hear how the video ended.
    stopListeningForAds();
}

void AchievementCompletePopupCommand::virtualStart() {
    initCompletedAchievementData();
    showAchievementCompletePopupAndDoubleReward();
}

void AchievementCompletePopupCommand::initCompletedAchievementData() {
    const CompletedAchievementData data = m_achievementsManager.getCompletedAchievementData();
    // Starts from defaults so that nothing from an earlier setCompletedAchievement survives, in
    // particular the completed-text flag, which the copies below do not touch.
    m_completedAchievement = CompletedAchievement();
    m_completedAchievement.m_achievementName = data.m_achievementName;
    m_completedAchievement.m_achievementNumber = data.m_achievementTarget;
    m_completedAchievement.m_achievementRewardAmount = data.m_achievementRewardAmount;
    m_completedAchievement.m_achievementRewardType = data.m_achievementRewardType;
}

void AchievementCompletePopupCommand::showAchievementCompletePopupAndDoubleReward() {
    // Runs before the shown event is posted, so that event counts coin achievements only. A
    // default CompletedAchievement has reward type 1 and also ends here.
    if (m_completedAchievement.m_achievementRewardType != kCoinsRewardType) {
        complete();
        return;
    }
    AnalyticsHandler::postCustomEvent(kShownEvent, "1", true);
    // Exactly one of the two callbacks is meant to carry the command on: the first ends it, the
    // second starts the video and leaves completion to the ad events.
    AchievementCompletePopup* popup = AchievementCompletePopup::create(
        ViewManager::getPopupLayer(), getDescriptionText(), m_completedAchievement.m_achievementRewardAmount,
        m_guard.wrap([this] { complete(); }), m_guard.wrap([this] { showVideoAdAndDoubleReward(); }));
    if (popup == nullptr) {
        // Nothing on screen could end the command: it ends now.
        complete();
        return;
    }
    popup->show();
}

void AchievementCompletePopupCommand::showVideoAdAndDoubleReward() {
    // Set before the handler is called, so an ad event that arrives inside showVideoAd already
    // finds the flag up and can unregister.
    m_isAdListener = true;
    AdsHandler::getInstance()->registerListener(this);
    AdsHandler::getInstance()->showVideoAd();
}

void AchievementCompletePopupCommand::stopListeningForAds() {
    // The flag makes repeated calls harmless: after an ad event has unregistered the command, the
    // destructor's call does nothing.
    if (m_isAdListener) {
        m_isAdListener = false;
        AdsHandler::getInstance()->unregisterListener(this);
    }
}

void AchievementCompletePopupCommand::onAdStarted(unsigned /*adType*/) {}

void AchievementCompletePopupCommand::onAdClosed(unsigned /*adType*/, bool giveReward) {
    // Comes before any complete(), which may drop the command while the handler would still list
    // it.
    stopListeningForAds();
    if (!giveReward) {
        complete();
        return;
    }
    AnalyticsHandler::postCustomEvent(kActivatedEvent, "1", true);
    showCollectPopup();
}

void AchievementCompletePopupCommand::onAdFailed(unsigned /*adType*/, unsigned /*failSubevent*/) {
    stopListeningForAds();
    // The command stays open behind the failure message and completes when that message calls
    // back.
    AdsHandler::getInstance()->showAdsFailPopUp(m_guard.wrap([this] { complete(); }));
}

void AchievementCompletePopupCommand::showCollectPopup() {
    CollectPopup* popup = CollectPopup::create(
        ViewManager::getPopupLayer(), "shop_success", "PURCHASE_POPUP_MESSAGE_AFTER_ACHIEVEMENT_COMPLETE",
        static_cast<long long>(m_completedAchievement.m_achievementRewardAmount), Currency::COINS,
        m_guard.wrap([this](Currency, long long) {
            // The second payment, without the credits event: the HUD is told right after.
            m_achievementsManager.addAchievementRewardCoins(false);
            // The HUD must be updated before complete(), since the command and its m_hudLayer may
            // be gone afterwards.
            m_hudLayer->onCreditsUpdated(true);
            complete();
        }));
    if (popup == nullptr) {
        complete();
    }
}

std::string AchievementCompletePopupCommand::getDescriptionText() const {
    const std::string completed =
        m_completedAchievement.m_completedTextFlag == kCompletedTextFlag
            ? CommonModuleUtils::getStdStringWithFormat(
                  "%s ", LocalizationHandler::getLocalizedValue("ACHIEVEMENT_COMPLETE_POPUP_COMPLETED", 0).c_str())
            : std::string();
    // A target of 1 is left out. With the flag at 0, target 1 and name "Big wins" give "BIG WINS",
    // while target 5 gives " 5 BIG WINS", the leading space coming from the number's own format.
    const std::string number = m_completedAchievement.m_achievementNumber >= 2
                                   ? CommonModuleUtils::getStdStringWithFormat(
                                         " %d ", m_completedAchievement.m_achievementNumber)
                                   : std::string();
    // Upper case is applied after joining, so the localized completed text is converted along with
    // the name.
    return CommonModuleUtils::toUpper(CommonModuleUtils::getStdStringWithFormat(
        "%s%s%s", completed.c_str(), number.c_str(), m_completedAchievement.m_achievementName.c_str()));
}
