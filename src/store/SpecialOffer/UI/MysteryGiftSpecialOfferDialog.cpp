/*
 * Runs the mystery gift from the offer of a video to the credited reward. After showDialog finds a
 * video available, the collect button starts the hide animation, whose callback registers the
 * dialog with AdsHandler and shows the video. The ad callbacks then decide the path: a completed
 * video goes to showCollectPopup, which draws the reward, and a video left early or a failure
 * leads to hide with its own code. Closing the collect popup credits the amount and ends the
 * dialog with ACTIVATED. The dialog is an ad listener only between showVideoSequence and the first
 * close or failure.
 */
#include "store/SpecialOffer/UI/MysteryGiftSpecialOfferDialog.h"

#include "ads/AdsHandler.h"
#include "commonui/CollectPopup.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/Currency.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "core/IEngineDelegate.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/random/RandomNumberGenerator.h"
#include "store/SpecialOfferDataModel.h"

namespace {

using TouchEventType = engine::ui::Widget::TouchEventType;

void log(const std::string& line) { AnalyticsHandler::postCrashlyticsCustomLog(line); }

// Accepts a null parent and then returns null, so lookups can be nested without a check between
// the levels.
template <class T>
T* find(const engine::Node* parent, const std::string& name) {
    return parent != nullptr ? UIChildCaster::findChildByNameRecursively<T>(parent, name) : nullptr;
}

// A label missing from the scene is skipped, and the dialog still opens without that text.
void setLocalized(const engine::Node* parent, const char* name, const char* key) {
    if (auto* label = find<engine::ui::BitmapText>(parent, name)) {
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(label, key, true);
    }
}

}  // namespace

MysteryGiftSpecialOfferDialog* MysteryGiftSpecialOfferDialog::create(const SpecialOfferDataModel& offer) {
    auto* dialog = new MysteryGiftSpecialOfferDialog(offer);
    // The constructor only stores the offer, so an object whose init failed has no other owner and
    // is deleted here. On success the autorelease pool holds it, and a caller that wants to keep
    // it must retain it.
    if (dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

// The dialog can be destroyed while its video is still pending, and AdsHandler must not keep a
// pointer to it. This also runs for a dialog that never registered, such as one whose init failed.
MysteryGiftSpecialOfferDialog::~MysteryGiftSpecialOfferDialog() {
    if (AdsHandler::hasInstance()) {
        AdsHandler::getInstance()->unregisterListener(this);
    }
}

bool MysteryGiftSpecialOfferDialog::init() {
    if (!AbstractSpecialOfferDialog::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    // If "centerContainer" is missing, the inner lookup gives null and so does the outer one. The
    // texts and the collect button are then skipped, and the check below guards initCloseButton.
    engine::Node* popup = find<engine::Node>(find<engine::Node>(m_popupLayer, "centerContainer"), "popup");
    setLocalized(popup, "txtTitle", "MYSTERY_GIFT_DIALOG_TITLE");
    setLocalized(popup, "txtCongratulations", "MYSTERY_GIFT_DIALOG_DESCRIPTION");
    setLocalized(popup, "txtWatchVideo", "MYSTERY_GIFT_DIALOG_WATCH_VIDEO");
    if (auto* collect = find<engine::ui::Button>(popup, "collectButton")) {
        CommonModuleUtils::setButtonLocalizedLabel(collect, "MYSTERY_GIFT_DIALOG_BUTTON_COLLECT");
        collect->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onCollectButton(sender, type); });
    }
    if (popup != nullptr) {
        initCloseButton(popup, "btnClose");
    }
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

// The base class shows the dialog first, so the missing-video case hides a dialog already on
// display. That case returns before the start sound and the "Shown" event, so the event counts
// only displays that had a video to offer.
void MysteryGiftSpecialOfferDialog::showDialog(engine::Node* container) {
    AbstractSpecialOfferDialog::showDialog(container);
    if (!AdsHandler::getInstance()->isVideoAdFill()) {
        hide(Code::VIDEO_FAILED);
        return;
    }
    SoundsHandler::playSfx(kStartSound, false);
    AnalyticsHandler::postCustomEvent("MysteryGift_VideoAd_Shown", "1", true);
}

// --- The video -------------------------------------------------------------------------------------

void MysteryGiftSpecialOfferDialog::onCollectButton(engine::Ref* sender, TouchEventType type) {
    // The scaling gets every touch event, since it has to follow the press and its release; only
    // Ended goes on to start the video.
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressScale);
    if (type != TouchEventType::Ended) {
        return;
    }
    SoundsHandler::playSfx("btn-click", false);
    hideMysteryGiftAndShowVideoSequence();
}

void MysteryGiftSpecialOfferDialog::hideMysteryGiftAndShowVideoSequence() {
    // The video starts from the callback of the hide animation, while the sound below starts right
    // after the animation is requested.
    playHideAnimation([this] { showVideoSequence(); });  // its own timeline: no reference
    SoundsHandler::playSfx(kFinishSound, false);
}

void MysteryGiftSpecialOfferDialog::showVideoSequence() {
    AdsHandler* ads = AdsHandler::getInstance();
    // Registering comes before showVideoAd, so a result reported during that call still reaches
    // this dialog.
    ads->registerListener(this);
    ads->showVideoAd();
}

// Nothing changes at the start of the video; only its close or failure moves the dialog on.
void MysteryGiftSpecialOfferDialog::onAdStarted(unsigned /*adType*/) {}

void MysteryGiftSpecialOfferDialog::onAdClosed(unsigned /*adType*/, bool completed) {
    // The listener is removed before either branch, because both can lead to hide and the result
    // of this video has now been received.
    AdsHandler::getInstance()->unregisterListener(this);
    if (completed) {
        onVideoAdFinish();
    } else {
        hide(Code::CANCELLED);
    }
}

void MysteryGiftSpecialOfferDialog::onAdFailed(unsigned /*adType*/, unsigned /*failSubevent*/) {
    AdsHandler::getInstance()->unregisterListener(this);
    // The dialog does not hide at once: VIDEO_FAILED is reported from the callback handed to the
    // failure popup.
    AdsHandler::getInstance()->showAdsFailPopUp(
        whileWaiting(this, [](MysteryGiftSpecialOfferDialog* dialog) { dialog->hide(Code::VIDEO_FAILED); }));
}

// When there is nothing to show, showCollectPopup has already gone through onCollectPopupClose and
// hide before it returns. The two calls after it use no instance member.
void MysteryGiftSpecialOfferDialog::onVideoAdFinish() {
    showCollectPopup();
    SoundsHandler::playSfx(kRewardStartSound, false);
    AnalyticsHandler::postCustomEvent("MysteryGift_VideoAd_Activated", "1", true);
}

// --- The reward ------------------------------------------------------------------------------------

bool MysteryGiftSpecialOfferDialog::getIsCoinReward() const {
    // r from 1 to 100: a percentage of 100 always pays coins, 0 never does.
    return RandomNumberGenerator::getRandomInteger(1, 100) <= m_offer.m_rewardCoinsProbability;
}

// Multiplies a random factor by the player's maximum bet: a range of 2 to 5 and a bet of 1000 pay
// 2000 to 5000. Both operands are 64-bit, so 3000 times 1000000 does not overflow. Without an
// engine delegate the bet counts as 0, and so does the reward.
long long MysteryGiftSpecialOfferDialog::getRewardCoinsAmount() const {
    const long long factor =
        RandomNumberGenerator::getRandomInteger(m_offer.m_rewardCoinsMultiplierMin, m_offer.m_rewardCoinsMultiplierMax);
    const long long maxBet = m_engineDelegate != nullptr ? m_engineDelegate->getPlayerMaxBet() : 0;
    return factor * maxBet;
}

// A gem range left at its defaults, 0 to 0, draws 0, which showCollectPopup treats as nothing to
// show.
long long MysteryGiftSpecialOfferDialog::getRewardGemsAmount() const {
    return RandomNumberGenerator::getRandomInteger(m_offer.m_rewardGemsMin, m_offer.m_rewardGemsMax);
}

void MysteryGiftSpecialOfferDialog::showCollectPopup() {
    // The kind is drawn once and kept for the popup's currency, its callback and the credit; a
    // second draw could credit another currency than the one shown. With a percentage of 30, draws
    // 1 to 30 pay coins and 31 to 100 pay gems.
    const bool isCoinReward = getIsCoinReward();
    const long long amount = isCoinReward ? getRewardCoinsAmount() : getRewardGemsAmount();
    CollectPopup* popup = nullptr;
    if (amount > 0) {
        popup = CollectPopup::create(
            m_container, "MYSTERY_GIFT_WIN_DIALOG_TITLE", "", amount, isCoinReward ? Currency::COINS : Currency::GEMS,
            whileWaiting(this, [isCoinReward](MysteryGiftSpecialOfferDialog* dialog, Currency, long long shown) {
                dialog->onCollectPopupClose(isCoinReward, shown);
            }));
    }
    if (popup == nullptr) {
        // Nothing to show (no wallet to size the coins, or no popup): the dialog still ends.
        onCollectPopupClose(isCoinReward, 0);
    }
}

void MysteryGiftSpecialOfferDialog::onCollectPopupClose(bool isCoinReward, long long amount) {
    log(CommonModuleUtils::getStdStringWithFormat(
        "MysteryGiftSpecialOfferDialog::onCollectPopupClose [isCoinReward : %d], [rewardAmount : %lld]",
        isCoinReward ? 1 : 0, amount));
    // The numbered lines mark the steps between them, so the last one in a crash report tells how
    // far the closing got.
    log("MysteryGiftSpecialOfferDialog::onCollectPopupClose 1");
    SoundsHandler::playSfx(kFinishSound, false);
    log("MysteryGiftSpecialOfferDialog::onCollectPopupClose 2");
    applyReward(isCoinReward, amount);
    log("MysteryGiftSpecialOfferDialog::onCollectPopupClose 3");
    hide(Code::ACTIVATED);
    log("MysteryGiftSpecialOfferDialog::onCollectPopupClose 4");
}

void MysteryGiftSpecialOfferDialog::applyReward(bool isCoinReward, long long amount) {
    log(CommonModuleUtils::getStdStringWithFormat(
        "MysteryGiftSpecialOfferDialog::applyReward [isCoinReward : %d], [rewardAmount : %lld]", isCoinReward ? 1 : 0,
        amount));
    // Without a delegate there is no wallet to credit. Only the credit is skipped: the caller
    // still goes on to hide.
    if (m_engineDelegate == nullptr) {
        log("MysteryGiftSpecialOfferDialog::applyReward m_engineDelegate == nullptr FAIL");
        return;
    }
    if (isCoinReward) {
        m_engineDelegate->addCredits(amount, false, false, true);
    } else {
        m_engineDelegate->addGems(amount, false, false, true);
    }
}
