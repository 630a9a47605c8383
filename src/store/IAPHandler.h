#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Value.h"
#include "store/Product.h"

class IAPListener;

// The native end of the Java part's store module. It asks for the product list, starts
// purchases and receives the answers, keeps the last product list, and keeps every purchase the
// store reported as paid until the game has credited it: a paid purchase is never lost between
// the store's answer and the player's balance, whatever crashes in between.
//
// Each record is stored as the Java part sent it, plus a native id of our own. Delivery is two
// durable steps: the credit and a "delivered" mark of that id go into one key-value store write;
// only after that write is the record completed (analytics, "INAPP_PURCHASE_DONE", removal from
// the file). A record found marked at the next start is therefore never offered again; it is
// completed once the product list is known. Receipts are only ever sent with the purchase event;
// no log line carries a receipt or a whole record.
//
// Created and owned by the store singleton. Main thread only: the bridge delivers its callbacks
// there.
class IAPHandler {
public:
    static constexpr const char* kJavaReceiver = "ndk-receiver-iap-module";
    static constexpr const char* kSelectorGroup = "IAPHandler";
    // Key-value store: purchases completed so far, and the native ids of delivered records.
    static constexpr const char* kTransactionNumKey = "TRANSACTION_NUM";
    static constexpr const char* kDeliveredPurchasesKey = "IAP_DELIVERED_PURCHASES";
    static constexpr const char* kPurchaseSequenceKey = "IAP_PURCHASE_SEQUENCE";
    // Members of a purchase record: the Java part's two, and our own id.
    static constexpr const char* kPurchasedIdKey = "purchasedID";
    static constexpr const char* kReceiptInfoKey = "receiptInfo";
    static constexpr const char* kNativePurchaseIdKey = "nativePurchaseId";
    // In the writable path.
    static constexpr const char* kFolder = "ModuleInAppPurchase/";
    static constexpr const char* kPendingFileName = "PendingPurchases.plist";

    // Registers the bridge callbacks, then loads the incomplete purchases.
    IAPHandler();
    ~IAPHandler();
    IAPHandler(const IAPHandler&) = delete;
    IAPHandler& operator=(const IAPHandler&) = delete;

    void setListener(IAPListener* listener) { m_listener = listener; }
    void removeListener() {}
    void setDebug(bool /*enabled*/) {}
    void refresh() {}
    void restore() {}

    // "initIAP" {"products": ids in the given order}.
    void init(const std::vector<std::string>& productIds);
    // "purchaseProduct" {"productID"}.
    void purchase(const std::string& productId);

    const std::map<std::string, Product>& getProducts() const { return m_products; }
    const engine::ValueVector& getIncompletePurchases() const { return m_incompletePurchases; }

    // Appends a record (given a native id when it has none) and saves the file.
    void addIncompletePurchase(engine::ValueMap record);
    // Completes the first record of that product whose delivery has not begun, else the first
    // of all; nothing without one.
    void removeIncompletePurchase(const std::string& productId);
    // Completes the record with that native id; nothing without one.
    void removeIncompletePurchaseWithNativeId(const std::string& nativeId);

    // --- Delivery --------------------------------------------------------------------------
    // A record being delivered or marked delivered is offered no more.
    bool isOfferable(const engine::ValueMap& record) const;
    // The delivery has begun in memory: nothing durable yet.
    void beginDelivery(const std::string& nativeId) { m_delivering.insert(nativeId); }
    // The "delivered" mark, written with the store's current batch (the same write as the credit).
    void markDelivered(const std::string& nativeId);
    static std::string nativeIdOf(const engine::ValueMap& record);
    static std::string productIdOf(const engine::ValueMap& record);

    void loadIncompletePurchases();
    // False when the file could not be written; the list stays in memory for the next save.
    bool saveIncompletePurchases();
    void postPurchaseAnalyticsEvent(const engine::ValueMap& record);
    void firePurchaseDoneNotification(const engine::ValueMap& record);

    // The bridge callbacks, each with the dictionary the Java part sent.
    void onProductRequestSuccess(const engine::Value& payload);
    void onSuccess(const engine::Value& payload);
    void onFailure(const engine::Value& payload);
    void onCanceled(const engine::Value& payload);
    void onProductRequestFailure(const engine::Value& payload);

    static std::string pendingFilePath();

private:
    void completeAt(size_t index);
    // Completes every record marked delivered in an earlier run (once the product list is known,
    // so that the purchase event carries its price).
    void completeSettledPurchases();
    std::string nextNativeId();
    std::set<std::string> readDeliveredMarks() const;
    void writeDeliveredMarks(const std::set<std::string>& marks) const;
    // An unreadable file is moved aside (".bad", ".bad.1", ...), never overwritten.
    void setAsideUnreadableFile(const std::string& path, const std::string& reason) const;

    IAPListener* m_listener = nullptr;
    std::map<std::string, Product> m_products;
    engine::ValueVector m_incompletePurchases;
    std::set<std::string> m_delivering;  // native ids whose collect has begun in this run
    int64_t m_lastNativeId = 0;
};
