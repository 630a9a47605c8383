/*
 * Presents a level-up: it gathers the reward, the newly unlocked level and a possible bonus offer
 * into the popup data, shows the popup and completes when the popup reports its end. An offer that
 * is already active pays its extra credits before the popup opens. One that the player must still
 * take pays later through multiplyLevelUpBonusAmount, reached from onAdClosed after a rewarded
 * video or from onSpecialOfferResult after an activation. The level-up reward is reset only at the
 * end of the sequence, because the steps before it read it.
 */
#include "commands/celebrations/LevelUpCommand.h"

#include <utility>

#include "ads/AdsHandler.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/SoundsHandler.h"
#include "commonui/ViewManager.h"
#include "commonui/popups/LevelUpPopup.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "hud/HudLayer.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "lobby/LevelBundleAutodownloader.h"
#include "lobby/LevelConfigHandler.h"
#include "services/analytics/AnalyticsCollector.h"
#include "services/analytics/AnalyticsHandler.h"
#include "store/SpecialOfferDataModel.h"
#include "store/SpecialOfferHandler.h"
#include "store/sOfferResponseData.h"

LevelUpCommand::LevelUpCommand(PlayerProgressManager& playerProgressManager, const GameModeManager& gameModeManager,
                               int starsBeforeSpin, CollectCallback collectCallback,
                               const LevelCallback& levelCallback)
    : m_playerProgressManager(playerProgressManager),
      m_gameModeManager(gameModeManager),
      m_starsBeforeSpin(starsBeforeSpin),
      m_collectCallback(std::move(collectCallback)),
      m_levelCallback(levelCallback) {
    GAME_ASSERT(starsBeforeSpin >= 0, "starsBeforeSpin can not be negative.");
    // Listening begins with construction, not with the start, so a result may arrive while the
    // command still waits in its queue.
    SpecialOfferHandler::registerListener(this);
}

LevelUpCommand::~LevelUpCommand() {
    AnalyticsHandler::postCrashlyticsCustomLog("LevelUpCommand Destructor Called");
    // A command dropped before its sequence ended must not be told of results any more.
    SpecialOfferHandler::unregisterListener(this);
    stopListeningForAds();
}

void LevelUpCommand::virtualStart() {
    m_popupData.onOfferClicked = m_guard.wrap([this] { specialOfferClickedCallback(); });
    m_popupData.onCollect = m_collectCallback;
    const int currentStars = m_playerProgressManager.getCurrentStars();
    // The star count doubles as the level number.
    m_popupData.newLevel = currentStars;

    if (currentStars == kAchievedLevelEventStars) {
        AnalyticsHandler::Params params{{"event_name", engine::Value("level_achieved")},
                                        {"level", engine::Value(kAchievedLevelEventStars)}};
        AnalyticsHandler::postBusinessEvent(params, true);
    }
    m_popupData.unlockedGameIndex = findUnlockedLevelIndex(currentStars);

    const LevelUpReward& reward = m_playerProgressManager.getLevelUpReward();
    m_popupData.levelUpBonus = reward.bonusCredits;
    m_popupData.maxBet = reward.newMaxBet;
    m_popupData.onPlayUnlockedGame = m_levelCallback;
    // The unlocked game can be entered from the popup only when the default mode is active, no
    // triggered transition is pending, and the game is not the one already being played.
    m_popupData.canPlayUnlockedGame =
        m_gameModeManager.getActiveTransitionGameMode()->getName() == GameMode::getDefaultGameModeName() &&
        m_gameModeManager.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().empty() &&
        m_popupData.unlockedGameIndex != m_playerProgressManager.currentLevelIndex;

    // Needs levelUpBonus from above, and has to run before the popup is created, because it fills
    // in the multiplier and the time left and chooses m_activationType.
    presentOffer();
    m_popupData.offerActivationType = m_activationType;
    m_popupData.onFinished = m_guard.wrap([this] { onLevelUpSequenceComplete(); });

    LevelBundleAutodownloader::getInstance()->setScanNeeded();
    LevelUpPopup* popup = LevelUpPopup::create(m_popupData);
    if (popup == nullptr) {
        // Nothing on screen could end the sequence: it ends now, so the queue goes on.
        onLevelUpSequenceComplete();
        return;
    }
    // Set before the popup is shown, because the ad and offer handlers reach it through this
    // member and take null to mean that there is no popup.
    m_levelUpPopup.reset(popup);
    ViewManager::getPopupLayer()->addChild(popup);
    SoundsHandler::stopAllMusics(false);
    popup->show();
}

// Compares each level's unlock status at the star count before the spin with its status now. Going
// from 4 stars to 6, a level that unlocks at 5 and one that unlocks at 6 both qualify, and the one
// later in getLevelIds order is returned. The result is 0 when nothing was unlocked.
int LevelUpCommand::findUnlockedLevelIndex(int currentStars) const {
    if (currentStars < 1) {
        return 0;
    }
    GAME_ASSERT(m_starsBeforeSpin <= currentStars, "m_starsBeforeSpin shouldn't be greater than currentStarCount.");
    int unlocked = 0;
    for (const int level : LevelConfigHandler::getLevelIds()) {
        if (LevelConfigHandler::getLevelUnlockStatus(level, m_starsBeforeSpin) != LevelUnlockStatus::Unlocked &&
            LevelConfigHandler::getLevelUnlockStatus(level, currentStars) == LevelUnlockStatus::Unlocked) {
            unlocked = level;
        }
    }
    return unlocked;
}

// An active offer pays at once, while an inactive one within its limits is only put before the
// player. When the offer is disabled or its limits are used up, m_activationType is left as it
// was.
void LevelUpCommand::presentOffer() {
    if (!SpecialOfferHandler::isOfferEnabled(m_offerType)) {
        return;
    }
    m_popupData.multiplier = SpecialOfferHandler::getMultiplier(m_offerType);
    if (SpecialOfferHandler::isOfferActive(m_offerType)) {
        // Only the part on top of the plain bonus is credited: a bonus of 1000 with a multiplier
        // of 3 adds 2000, and a multiplier of 1 adds nothing.
        const long long amount = m_popupData.levelUpBonus * (m_popupData.multiplier - 1);
        m_playerProgressManager.rewardCredits("levelupoffer", amount, false, false, false);
        m_activationType = LevelUpOfferActivationType::OfferActive;
        m_popupData.offerTimeLeft = SpecialOfferHandler::getOfferTimeLeft(m_offerType);
        AnalyticsCollector::collectBonusCoinsEvent("LevelUpReward", amount);
    } else if (SpecialOfferHandler::checkOfferLimits(m_offerType)) {
        const SpecialOfferActivationMethod method = SpecialOfferHandler::getOfferActivationMethodByType(m_offerType);
        m_activationType = getLevelUpActivationType(method);
        // An offer taken by video has no time left to show, so the field is not set for it.
        if (m_activationType == LevelUpOfferActivationType::OfferBySpecialOffer) {
            m_popupData.offerTimeLeft = SpecialOfferHandler::getOfferTimeLeft(m_offerType);
        }
        SpecialOfferHandler::postOfferAppearanceEvent(m_offerType, method);
    }
}

LevelUpOfferActivationType LevelUpCommand::getLevelUpActivationType(SpecialOfferActivationMethod method) const {
    switch (method) {
        case SpecialOfferActivationMethod::VIDEO_AD:
            return LevelUpOfferActivationType::OfferByVideo;
        // Both methods are settled in the same offer dialog, so the popup needs only one type for
        // them.
        case SpecialOfferActivationMethod::SECONDARY_CURRENCY:
        case SpecialOfferActivationMethod::IAP:
            return LevelUpOfferActivationType::OfferBySpecialOffer;
        case SpecialOfferActivationMethod::NONE:
            break;
    }
    // Reached with NONE: an offer that is enabled and within its limits is expected to have a way
    // to activate it.
    GAME_ASSERT(false, "No such activation type");
    return LevelUpOfferActivationType::NoOffer;
}

// Only opens the video or the dialog; the credits follow when its result is reported to this
// command.
void LevelUpCommand::specialOfferClickedCallback() {
    switch (m_activationType) {
        case LevelUpOfferActivationType::OfferByVideo:
            // The flag and the registration precede the video, so a close or failure reported from
            // inside showVideoAd still arrives here and ends the listening.
            m_isAdListener = true;
            AdsHandler::getInstance()->registerListener(this);
            AdsHandler::getInstance()->showVideoAd();
            return;
        case LevelUpOfferActivationType::OfferBySpecialOffer:
            SpecialOfferHandler::showOfferDialog(ViewManager::getPopupLayer(), m_offerType, false);
            return;
        case LevelUpOfferActivationType::NoOffer:
        case LevelUpOfferActivationType::OfferActive:
            break;
    }
    // With no offer, or with one already paid, there is nothing to take, so a click is a
    // programming error.
    GAME_ASSERT(false, "Unhandled activation type case");
}

void LevelUpCommand::stopListeningForAds() {
    // The flag lets the close, the failure and the destructor all call this: after a registration,
    // only the first call reaches the ads handler.
    if (m_isAdListener) {
        m_isAdListener = false;
        AdsHandler::getInstance()->unregisterListener(this);
    }
}

void LevelUpCommand::onAdStarted(unsigned /*adType*/) {}

void LevelUpCommand::onAdClosed(unsigned /*adType*/, bool giveReward) {
    // The listening ends before any reward is given, so that one video is not credited twice.
    // Another click registers again.
    stopListeningForAds();
    if (giveReward) {
        multiplyLevelUpBonusAmount();
        SpecialOfferHandler::postOfferActivationEvent(m_offerType, SpecialOfferActivationMethod::VIDEO_AD);
    }
}

void LevelUpCommand::onAdFailed(unsigned /*adType*/, unsigned /*failSubevent*/) {
    stopListeningForAds();
    LevelUpPopup* popup = m_levelUpPopup.get();
    // With no popup there is nothing to hide or bring back, so the failure message is not shown
    // either.
    if (popup == nullptr) {
        return;
    }
    // The failure message stands alone while the level-up popup steps aside, then it comes back.
    popup->playDisappearAnimation(m_guard.wrap([this] {
        // The inner callback captures a copy of the popup holder instead of this command, so it
        // does not depend on the command still existing when the message closes.
        AdsHandler::getInstance()->showAdsFailPopUp([popup = m_levelUpPopup] {
            if (LevelUpPopup* levelUpPopup = popup.get()) {
                levelUpPopup->playAppearAnimation();
            }
        });
    }));
}

// The offer type is checked because results for other offers may arrive here too. Unlike a
// rewarded video, an activation posts no activation event from here.
void LevelUpCommand::onSpecialOfferResult(const sOfferResponseData& result) {
    // Only a popup on screen can show the multiplied bonus; results before the start or after
    // the popup has gone concern another presentation.
    if (result.m_offerData != nullptr && result.m_offerData->m_type == m_offerType &&
        result.m_responseCode == sOfferResponseData::eResponseCode::ACTIVATED && m_levelUpPopup) {
        multiplyLevelUpBonusAmount();
    }
}

void LevelUpCommand::multiplyLevelUpBonusAmount() {
    AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
        "LevelUpCommand multiplyLevelUpBonusAmount Called with Credits: %lld multiplier: %d newMaxBet: %lld "
        "currentStars: %d",
        m_popupData.levelUpBonus, m_popupData.multiplier, m_playerProgressManager.getLevelUpReward().newMaxBet,
        m_playerProgressManager.getCurrentStars()));
    // Same arithmetic as for an active offer: a bonus of 500 with a multiplier of 2 credits
    // another 500. The stored bonus itself stays unchanged.
    const long long amount = m_popupData.levelUpBonus * (m_popupData.multiplier - 1);
    m_playerProgressManager.rewardCredits("levelupoffer", amount, false, false, false);
    // The credits are granted even when the popup has gone; only the display update is skipped.
    if (LevelUpPopup* popup = m_levelUpPopup.get()) {
        popup->multiplyLevelUpBonusAmount();
    }
    AnalyticsCollector::collectBonusCoinsEvent("MultiplyLevelUpBonusReward", amount);
}

void LevelUpCommand::onLevelUpSequenceComplete() {
    m_playerProgressManager.resetLevelUpReward();
    // Sent after the reset, so a listener that looks up the level-up reward finds it already
    // cleared.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HudLayer::kBetChangedEvent);
    SpecialOfferHandler::unregisterListener(this);
    // Counts each presentation that still had an offer to take, whether or not the player took it,
    // and even when the popup could not be created. An offer that was already active does not
    // count against the limits.
    if (m_activationType == LevelUpOfferActivationType::OfferByVideo ||
        m_activationType == LevelUpOfferActivationType::OfferBySpecialOffer) {
        SpecialOfferHandler::updateOfferLimitsBy(m_offerType, 1);
    }
    // Last, because completing removes this command from its queue and may destroy it; no member
    // may be used afterwards.
    complete();
}
