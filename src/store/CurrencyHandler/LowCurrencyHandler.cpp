/*
 * Runs the sequence from a "not enough currency" popup through the shop and back to the caller.
 * The popup's button leads either straight to the close callback or into the shop, and when the
 * shop closes a positive amount is credited before that same callback runs. The steps are static
 * and hand currency, parent and callback along in lambda captures. The engine delegate held by the
 * singleton is the one shared state, so initialize must come before the first popup.
 */
#include "store/CurrencyHandler/LowCurrencyHandler.h"

#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "core/IEngineDelegate.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "store/PurchaseShopHandler.h"
#include "store/PurchaseShopUI.h"

namespace {

// Calling an empty std::function throws, so a caller that wants no notice may pass an empty
// callback.
void close(const LowCurrencyCloseCB& closeCallback) {
    if (closeCallback) {
        closeCallback();
    }
}

}  // namespace

void LowCurrencyHandler::destroyInstance() {
    if (LowCurrencyHandler* handler = existingInstance()) {
        handler->m_engineDelegate.reset();
    }
    Singleton<LowCurrencyHandler>::destroyInstance();
}

void LowCurrencyHandler::initialize(const std::shared_ptr<IEngineDelegate>& engineDelegate) {
    m_engineDelegate = engineDelegate;
}

void LowCurrencyHandler::showLowCurrencyPopup(Currency currency, engine::Node* parent,
                                              const LowCurrencyCloseCB& closeCallback) {
    GAME_ASSERT(getInstance()->m_engineDelegate != nullptr, kNotInitializedRule);
    NormalPopup* popup = PopupFactory::createLowCurrencyPopup(parent, currency == Currency::COINS);
    // Without a popup no button can report back, so the sequence ends here and the caller still
    // gets its callback.
    if (popup == nullptr) {
        close(closeCallback);
        return;
    }
    // The button is pressed after this function has returned; the captured reference keeps the
    // parent for that moment.
    engine::RefPtr<engine::Node> keptParent(parent);
    popup->m_pressedButtonCallback = [currency, keptParent, closeCallback](NormalPopup::PressedButtonType pressed) {
        lowCurrencyDialogCallback(pressed == NormalPopup::PressedButtonType::Positive, currency, keptParent.get(),
                                  closeCallback);
    };
}

void LowCurrencyHandler::lowCurrencyDialogCallback(bool openShop, Currency currency, engine::Node* parent,
                                                   const LowCurrencyCloseCB& closeCallback) {
    if (!openShop) {
        close(closeCallback);
        return;
    }
    // Any currency other than GEMS opens the coins tab.
    const auto tab = currency == Currency::GEMS ? PurchaseShopUI::eShopType::GEMS : PurchaseShopUI::eShopType::COINS;
    PurchaseShopHandler::showPurchaseShopUI(
        parent, [closeCallback](Currency bought, long long amount) { onShopClosed(bought, amount, closeCallback); },
        static_cast<int>(tab));
}

void LowCurrencyHandler::onShopClosed(Currency currency, long long amount, const LowCurrencyCloseCB& closeCallback) {
    // A later launch's handler has another delegate, or none: this launch's progress is gone.
    if (amount > 0 && hasInstance() && getInstance()->m_engineDelegate != nullptr) {
        IEngineDelegate* engine = getInstance()->m_engineDelegate.get();
        currency == Currency::GEMS ? engine->addGems(amount, true, false, true)
                                   : engine->addCredits(amount, true, false, true);
    }
    close(closeCallback);
}
