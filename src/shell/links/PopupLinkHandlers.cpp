#include "shell/links/PopupLinkHandlers.h"

#include "store/PurchaseShopHandler.h"

namespace {

PopupLinkHandlers& instance() {
    static PopupLinkHandlers s_handlers = PopupLinkHandlers::defaults();
    return s_handlers;
}

}  // namespace

PopupLinkHandlers& PopupLinkHandlers::current() { return instance(); }

void PopupLinkHandlers::reset() { instance() = defaults(); }

PopupLinkHandlers PopupLinkHandlers::defaults() {
    PopupLinkHandlers handlers;
    // The store reports only whether its products are verified; unverified reads
    // as verifying.
    handlers.getProductsVerificationState = [] {
        return PurchaseShopHandler::getInstance()->isProductsVerified() ? 1 : 2;
    };
    return handlers;
}
