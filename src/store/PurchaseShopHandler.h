#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commonui/Currency.h"
#include "core/Singleton.h"
#include "engine/base/Ref.h"
#include "engine/services/Value.h"
#include "services/config/iParseHandler.h"
#include "store/IAPListener.h"
#include "store/ProductsVerificationState.h"
#include "store/ShopItemModel.h"

class IAPHandler;
class IAPPromoManager;
class IAPPromoSystemManager;
class IEngineDelegate;

namespace engine {
class Node;
}

// The store: the shop catalogue (the cached or shipped "InAppPurchase" table, kept to what the
// platform store sells, priced from the store's product list, with free percents, largest packs
// first), the purchase flow between the shops and the store bridge, and the pending purchases
// that were paid but not yet credited. The store never changes a balance itself: whoever opens
// a shop or a collect popup passes a reward callback, and that callback credits.
//
// The product list is asked for once the catalogue is parsed; a failed request is retried 5 s
// later, once per failure. A remote table is checked and cached for the next start; the
// catalogue in memory never changes during a run. Main thread only.
class PurchaseShopHandler : public iParseHandler,
                            public IAPListener,
                            public engine::Ref,
                            public Singleton<PurchaseShopHandler> {
public:
    static constexpr const char* kClassName = "InAppPurchase";
    static constexpr int kRowLimit = 100;
    static constexpr float kRetryIntervalSeconds = 5.0f;
    static constexpr const char* kJavaClass = "com/modules/inapppurchase/InAppPurchaseHandler";
    // The purchase module's shipped folder: its scenes, its "Configs/" tables, the desktop products.
    static constexpr const char* kResourcesFolder = "ModuleInappPurchaseResources";

    // Called when a shop, promotion or collect popup ends; (COINS, 0) means nothing was bought.
    using RewardCallback = std::function<void(Currency, long long)>;

    // --- Life cycle ----------------------------------------------------------------------------
    // Frees the bridge and the promotions and stops the retry; pending purchases stay in their
    // file for the next instance.
    static void destroyInstance();
    // Start-up, once, from the store's loading task: the Java class's static "initialize", the
    // bridge's listener, the promotions, the store's search paths and texts, the catalogue, then
    // the remote table.
    static void initialize(const std::shared_ptr<IEngineDelegate>& engine);
    const std::shared_ptr<IEngineDelegate>& getEngineDelegate() const { return m_engineDelegate; }
    void setupListners() {}

    IAPHandler* getIAPHandler() const { return m_iapHandler.get(); }
    IAPPromoSystemManager* getIAPPromoSystemManager() const { return m_iapPromoSystemManager.get(); }

    // --- Catalogue -----------------------------------------------------------------------------
    const std::vector<ShopItemModel>& getShopItems() const { return m_shopItems; }
    const std::vector<std::string>& getProductIds() const { return m_productIds; }
    ProductsVerificationState getProductsVerificationState() const { return m_productsVerificationState; }
    // What the top bar and the drop-down menu ask: the product list was applied.
    bool isProductsVerified() const { return m_productsVerificationState == ProductsVerificationState::VERIFIED; }

    // The first item with that object id, or null.
    static const ShopItemModel* getShopItemByObjectId(const std::string& objectId);
    // Only once the product list was applied.
    static bool isItemAvailableWithSuchObjectId(const std::string& objectId);
    // "" for an unknown id.
    static std::string getShopItemPriceByObjectId(const std::string& objectId);
    // The type of a lower-case catalogue text: "There is no ShopItemRewardType corresponding to
    // rewardTypeString" for any other.
    static ShopItemRewardType getShopItemRewardTypeByString(const std::string& text);
    // Gems and coins items only: "ShopItemRewardType can not be converted to Currency."
    static Currency shopItemRewardTypeToCurrency(ShopItemRewardType type);
    // The reward types a catalogue row names, by their lower-case texts.
    static const std::map<std::string, ShopItemRewardType> m_stringToShopItemRewardType;

    // The cache when it parses, else the shipped file; then the product request when none ran.
    void loadCatalogue();
    // Parses a catalogue document; false (nothing changed) without "results".
    bool parseCatalogue(const engine::ValueMap& document);
    // Sends the product request unless one is running or done; answers the state after the call.
    ProductsVerificationState startInappProductsVerification();
    void calculateAndSetFreePercent();
    void sortPurchaseItems();
    void retryProductVerification(float dt);
    // Applies the product list the bridge holds now, as if it had just arrived.
    void onProductsRequestSuccess();

    // --- Purchases -----------------------------------------------------------------------------
    // Sends the item's product id to the store; an unknown object id sends nothing. Callers
    // register their PurchaseShopListener first.
    static void purchaseForShopItemByObjectId(const std::string& objectId);
    // Completes the first pending purchase of the product; nothing when none is pending.
    static void removeFromPending(const std::string& productId);
    // The catalogue item of a paid but undelivered purchase (the last catalogue match of the
    // stored records), or null. Records whose delivery began are not offered again.
    static const ShopItemModel* getPendingInAppPurchaseItem();
    // A collect popup ("shop_success", "shop_success_text") for the item's amount. Collecting
    // reports (currency, amount) to the callback, which credits, marks the purchase delivered in
    // the same store write, and completes it once that write is on disk.
    static void showPendingPurchaseCollectPopup(engine::Node* parent, const RewardCallback& callback,
                                                const ShopItemModel* item);
    // A shop's collect: the first undelivered record of the product is credited by the callback
    // and marked delivered in the same store write, then completed once that write is on disk.
    // Without such a record the callback alone runs.
    static void deliverPurchase(const std::string& productId, const RewardCallback& callback, Currency currency,
                                long long amount);

    // --- Promotions ----------------------------------------------------------------------------
    // The first promotion that is time-limited, first-time and active; null when none is.
    std::shared_ptr<IAPPromoManager> getActiveTimeLimitedIAPPromotion() const;
    static void showCurrentActiveTimeLimitedPromotion(engine::Node* parent, const RewardCallback& callback);
    // May activate the named time-limited promotion when none is active.
    static bool canShowPlacementPromotion(const std::string& promotionName);
    static void showPlacementPromotion(engine::Node* parent, const RewardCallback& callback,
                                       const std::string& promotionName);
    // After a spin that won nothing: the low-coins promotion when one may show and the credits
    // are at most its threshold; otherwise (COINS, 0) at once.
    static void endOfSpinNoWin(engine::Node* parent, long long credits, const RewardCallback& callback);

    // --- Shops ---------------------------------------------------------------------------------
    // The tabbed shop on the tab `shopType` (a PurchaseShopUI::eShopType) and the mini shop, added
    // to `parent` with the free-coins button hidden. The callback is called once, when the shop
    // goes away; a shop that cannot be built answers (COINS, 0) at once.
    static void showPurchaseShopUI(engine::Node* parent, const RewardCallback& callback, int shopType);
    static void showMiniShopUI(engine::Node* parent, const RewardCallback& callback);

    // --- Remote table and store bridge -----------------------------------------------------------
    void parseDataRetrievedSuccess(const std::string& className, const engine::Value& data) override;
    void parseDataRetrievedFailed(const std::string& error) override;
    void onInitialized(bool /*success*/) override {}
    void onSuccess(const Product& product) override;
    void onFailure(const Product& product, const std::string& message) override;
    void onCanceled(const Product& product) override;
    void onRestored(const Product& /*product*/) override {}
    void onProductRequestSuccess(const std::map<std::string, Product>& products) override;
    void onProductRequestFailure(const std::string& message) override;
    void onRestoreComplete(bool /*success*/, const std::string& /*message*/) override {}

    static std::string cachedCataloguePath();

    PurchaseShopHandler(const PurchaseShopHandler&) = delete;
    PurchaseShopHandler& operator=(const PurchaseShopHandler&) = delete;

private:
    friend class Singleton<PurchaseShopHandler>;
    PurchaseShopHandler();
    ~PurchaseShopHandler() override;

    void addSearchPaths() const;
    void requestProducts();
    // Checks a table against the catalogue's rules without touching the catalogue; false (one
    // log line naming the table and the rule) when it breaks one.
    static bool isCatalogueAcceptable(const engine::ValueMap& document, const std::string& table);
    // Completes, on the next frame, purchases whose credit and mark are still in this frame's write.
    void completeDeliveredLater(const std::string& nativeId);
    void completeDeliveredNow();
    static void deliverRecord(const std::string& nativeId, const RewardCallback& callback, Currency currency,
                              long long amount);

    std::vector<ShopItemModel> m_shopItems;
    std::unique_ptr<IAPHandler> m_iapHandler;
    std::unique_ptr<IAPPromoSystemManager> m_iapPromoSystemManager;
    ProductsVerificationState m_productsVerificationState = ProductsVerificationState::NOT_VERIFIED;
    std::vector<std::string> m_productIds;
    std::shared_ptr<IEngineDelegate> m_engineDelegate;
    std::vector<std::string> m_deliveredToComplete;  // native ids
};
