#include "shell/startup/InitializePurchaseShop.h"

#include "store/PurchaseShopHandler.h"

void InitializePurchaseShop::process() {
    PurchaseShopHandler::initialize(createEngineDelegate());
}
