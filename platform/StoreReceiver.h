#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/JavaReceiver.h"

namespace platform {

// "ndk-receiver-iap-module": the store module. The desktop has no billing, so it sells what a
// products file lists ({"products": [{"productIdentifier", "title", "description", "price",
// "priceStr", "currencyCode", "currencySymbol"}, ...]}) and every purchase of a listed product
// succeeds at once, or, when set so, is cancelled by the player:
//  - "initIAP" {"products": ids} answers "onProductRequestSuccess" with the listed products among
//    the ids, in file order, or "onProductRequestFailure" {"message"} without a readable file;
//  - "purchaseProduct" {"productID"} answers "onSuccess" {"purchasedID", "receiptInfo": {"store":
//    "desktop", "orderId": "desktop-<n>"}}, "onCanceled" {"purchasedID"}, or for a product the
//    file does not list "onFailure" {"purchasedID", "message": "Unknown product"}.
class StoreReceiver : public JavaReceiver {
public:
    static constexpr const char* kName = "ndk-receiver-iap-module";
    static constexpr const char* kModuleClass = "com/modules/inapppurchase/InAppPurchaseHandler";

    std::string name() const override { return kName; }
    bool onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) override;

    // An absolute path; read at every "initIAP" and "purchaseProduct".
    void setProductsFile(const std::string& path);
    // Purchases end as cancelled by the player instead of succeeding.
    void setCancelPurchases(bool cancel);
    // "purchaseProduct" ids received, in order.
    std::vector<std::string> purchaseRequests() const;

private:
    // The file's product entries; false (with the reason) when it cannot be read.
    bool readProducts(engine::ValueVector& products, std::string& reason) const;
    void answerProductRequest(const CppMessage& message, const DesktopJavaPart& javaPart) const;
    void answerPurchase(const CppMessage& message, const DesktopJavaPart& javaPart);

    mutable std::mutex m_mutex;
    std::string m_productsFile;
    bool m_cancelPurchases = false;
    int m_orders = 0;
    std::vector<std::string> m_purchaseRequests;
};

}  // namespace platform
