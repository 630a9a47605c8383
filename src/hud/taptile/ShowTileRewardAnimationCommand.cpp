/*
 * Takes one of three paths at start: a forfeited reward hides the tile's animation and completes
 * at once, coins or gems complete when the animation reports its end, and a special offer
 * completes when its dialog answers.
 */
#include "hud/taptile/ShowTileRewardAnimationCommand.h"

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "hud/taptile/TapATileHandler.h"
#include "hud/taptile/TapTileManager.h"
#include "services/analytics/AnalyticsHandler.h"
#include "store/SpecialOfferHandler.h"

ShowTileRewardAnimationCommand::ShowTileRewardAnimationCommand(TapTileManager& tapTileManager,
                                                               std::shared_ptr<bool> isRewardForfeited)
    : m_tapTileManager(tapTileManager),
      m_isRewardForfeited(std::move(isRewardForfeited)),
      m_tapATileHandler(*TapATileHandler::getInstance()) {
    setName("ShowTileRewardAnimationCommand");
}

ShowTileRewardAnimationCommand::~ShowTileRewardAnimationCommand() {
    // Covers a command destroyed while the dialog is still open, which would leave a pointer to a
    // dead member registered.
    SpecialOfferHandler::unregisterListener(&m_specialOfferResultListener);
}

void ShowTileRewardAnimationCommand::virtualStart() {
    // Read at start and not in the constructor, because an earlier step may set the shared flag in
    // between.
    if (*m_isRewardForfeited) {
        m_tapTileManager.hideTappedTileCurrentAnimation();
        complete();
        return;
    }
    const RewardType type = m_tapATileHandler.chooseRewardType();
    if (type == RewardType::SpecialOffer) {
        showSpecialOfferReward();
    } else {
        showCoinOrGemReward(type);
    }
}

void ShowTileRewardAnimationCommand::showCoinOrGemReward(RewardType type) {
    m_tapTileManager.displayRewardAnimation(type, [this] { complete(); });
    // Set on this path only; a command waiting for an offer's answer is not made cancellable here.
    setCancellable(true);
}

void ShowTileRewardAnimationCommand::showSpecialOfferReward() {
    // The callback is in place before the listener is registered, so no answer can arrive without
    // a function to take it.
    m_specialOfferResultListener.addSpecialOfferResultCallback(
        [this](const sOfferResponseData& result) { specialOfferResultCallback(result); });
    AnalyticsHandler::postCrashlyticsCustomLog("SpecialOfferHandler Listener resgisterd in TapTileCommand");
    SpecialOfferHandler::registerListener(&m_specialOfferResultListener);
    const SpecialOfferType kind = m_tapATileHandler.getRandomSpecialOfferType();
    SpecialOfferHandler::showOfferDialog(ViewManager::getPopupLayer(), kind, true);
}

// The result is ignored: whatever the player answered, the tile sequence ends the same way.
void ShowTileRewardAnimationCommand::specialOfferResultCallback(const sOfferResponseData& /*result*/) {
    SpecialOfferHandler::unregisterListener(&m_specialOfferResultListener);
    m_specialOfferResultListener.removeSpecialOfferResultCallback();
    m_tapTileManager.completeSpecialOfferSequence();
    complete();
}

void ShowTileRewardAnimationCommand::virtualCancel() { m_tapTileManager.hideTappedTileCurrentAnimation(); }
