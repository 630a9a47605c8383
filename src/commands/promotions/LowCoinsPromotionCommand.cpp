/*
 * Offers a purchase after a spin that brought nothing and books what was bought. Starting checks
 * the spin's outcome and the game mode, then passes the current credits to the shop. The shop's
 * answer returns through promotionResultCallback, which credits the balance and completes the
 * command.
 */
#include "commands/promotions/LowCoinsPromotionCommand.h"

#include "commonui/ViewManager.h"
#include "engine/base/Assert.h"
#include "engine/scene/Layer.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/wins/WinManager.h"
#include "store/PurchaseShopHandler.h"

LowCoinsPromotionCommand::LowCoinsPromotionCommand(PlayerProgressManager& playerProgressManager,
                                                   const SpinnerStateContainer& spinnerStateContainer,
                                                   const GameModeManager& gameModeManager)
    : m_playerProgressManager(playerProgressManager),
      m_spinnerStateContainer(spinnerStateContainer),
      m_gameModeManager(gameModeManager) {}

LowCoinsPromotionCommand::~LowCoinsPromotionCommand() = default;

bool LowCoinsPromotionCommand::isPromotionDue() const {
    // All three must hold: no transition is about to start, the spin's win is exactly 0 credits,
    // and the active mode has no free spin count. A win of even 1 credit rules the promotion out.
    return m_gameModeManager.getUpdatedTransitions().getStartingTransition() == nullptr &&
           m_spinnerStateContainer.getWinManager().getCurrentSpinWinCredits() == 0 &&
           !m_gameModeManager.getActiveTransitionGameMode()->hasProperty(GameModeProperty::Type::FreeSpinCount);
}

void LowCoinsPromotionCommand::virtualStart() {
    if (!isPromotionDue()) {
        complete();
        return;
    }
    PurchaseShopHandler::endOfSpinNoWin(
        ViewManager::getPopupLayer(), m_playerProgressManager.getCurrentCredits(),
        m_guard.wrap([this](Currency currency, long long amount) { promotionResultCallback(currency, amount); }));
}

void LowCoinsPromotionCommand::promotionResultCallback(Currency currency, int64_t amount) {
    // An amount of 0 means there is nothing to credit, so the currency is not looked at and the
    // command just completes. An amount of 500 with COINS adds 500 credits first.
    if (amount != 0) {
        GAME_ASSERT(amount > 0, "Purchased currency amount should be non negative.");
        switch (currency) {
            case Currency::GEMS:
                m_playerProgressManager.changeGemsBy(amount, true, false, true);
                break;
            case Currency::COINS:
                m_playerProgressManager.rewardCredits("promotion", amount, true, false, true);
                break;
            default:
                GAME_ASSERT(false, "Unsupported currency type.");
        }
    }
    // Reached from every branch, so the queue goes on whether or not something was bought.
    complete();
}
