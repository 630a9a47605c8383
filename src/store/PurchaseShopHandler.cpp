/*
 * Keeps the catalogue of packs, matches it with the store's product list and carries purchases
 * from the request to the credited reward. initialize loads a cached or shipped table, whose
 * parsing requests the products; the answer prunes and prices m_shopItems, and a failure schedules
 * a retry. The remote table is only written to the cache and does not touch the list in memory.
 * Purchase results go out as events, while delivery credits the reward, marks the record and
 * removes it afterwards, in that order. The show methods open shops and promotions, and report
 * zero coins when nothing can be opened.
 */
#include "store/PurchaseShopHandler.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "commonui/CollectPopup.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/ResolutionSelector.h"
#include "core/ConfigRule.h"
#include "core/IEngineDelegate.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/ContextLogManager.h"
#include "services/config/ParseHandler.h"
#include "store/IAPHandler.h"
#include "store/IAPPromo/IAPPromoModel.h"
#include "store/IAPPromo/IAPPromoSystemManager.h"
#include "store/IAPPromo/IAPPromoUI.h"
#include "store/CurrencyHandler/LowCurrencyHandler.h"
#include "store/IAPPromoManager.h"
#include "store/MiniShopUI.h"
#include "store/PurchaseShopUI.h"
#include "store/PurchaseShopListener.h"

namespace {

constexpr const char* kLogTag = "PurchaseShopHandler";
// Scheduler keys: destroyInstance cancels by the same keys the timers were started with, so both
// sides must use these constants.
constexpr const char* kRetryKey = "PurchaseShopHandler.retryProductVerification";
constexpr const char* kCompleteKey = "PurchaseShopHandler.completeDelivered";
constexpr const char* kRewardTypeRule = "There is no ShopItemRewardType corresponding to  rewardTypeString";

// Members of a catalogue row; a missing one reads as "", 0 or false ("Shop" as true).
std::string textOf(const engine::ValueMap& row, const char* key) {
    const auto found = row.find(key);
    return found != row.end() && (found->second.isString() || found->second.isNumber()) ? found->second.asString()
                                                                                        : std::string();
}

bool flagOf(const engine::ValueMap& row, const char* key, bool absent) {
    const auto found = row.find(key);
    return found != row.end() ? found->second.asBool() : absent;
}

int64_t amountOf(const engine::ValueMap& row, const char* key) {
    const auto found = row.find(key);
    // Only a real number counts here, so an amount stored as text reads as 0, and a fraction is
    // cut off: 100.9 becomes 100.
    if (found == row.end() || !found->second.isNumber()) {
        return 0;
    }
    return static_cast<int64_t>(std::trunc(found->second.asDouble()));
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, which bytes outside ASCII can be where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Items shown in neither shop take no part in the free-percent calculation, but they stay in the
// catalogue and can still be found by object id.
bool isShown(const ShopItemModel& item) { return item.m_isInShop || item.m_isInMiniShop; }

// The data pointer passed by the purchase events refers to a local of the sender, so a listener
// must copy what it needs and not keep the pointer.
void dispatch(const char* name, void* data = nullptr) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, data);
}

// Zero coins is the agreed answer for "nothing bought"; an empty callback is allowed and ignored.
void reportNothingBought(const PurchaseShopHandler::RewardCallback& callback) {
    if (callback) {
        callback(Currency::COINS, 0);
    }
}

// Opens a promotion's popup on the parent; false (and one log line) when it cannot be built or
// has nowhere to go, so the caller answers nothing bought.
bool showPromotionPopup(engine::Node* parent, const PurchaseShopHandler::RewardCallback& callback,
                        const std::shared_ptr<IAPPromoManager>& promotion) {
    IAPPromoUI* popup = parent != nullptr ? IAPPromoUI::create(promotion, callback) : nullptr;
    if (popup == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "the promotion popup cannot be shown: %s",
                    parent == nullptr ? "no parent" : "its scene does not load");
        return false;
    }
    // The popup joins its parent first and is started afterwards, the same order openShop uses.
    parent->addChild(popup);
    popup->loadShopUI();
    return true;
}

}  // namespace

// The keys are lower case and the lookup is exact, so callers pass the table's text through
// lowerCase first.
const std::map<std::string, ShopItemRewardType> PurchaseShopHandler::m_stringToShopItemRewardType = {
    {"gems", ShopItemRewardType::GEMS},
    {"coins", ShopItemRewardType::COINS},
    {"special_offer", ShopItemRewardType::SPECIAL_OFFER},
};

// --- Life cycle -------------------------------------------------------------------------------------

PurchaseShopHandler::PurchaseShopHandler()
    : m_iapHandler(std::make_unique<IAPHandler>()), m_iapPromoSystemManager(std::make_unique<IAPPromoSystemManager>()) {}

// Defined here, where the includes make IAPHandler and IAPPromoSystemManager complete types, as
// destroying them through their smart pointers requires.
PurchaseShopHandler::~PurchaseShopHandler() = default;

void PurchaseShopHandler::destroyInstance() {
    if (PurchaseShopHandler* handler = existingInstance()) {
        if (engine::Director* director = engine::Director::getInstance()) {
            // Both timers call back into this object, so they are cancelled before its parts are
            // released; otherwise one could fire on a destroyed handler.
            director->getScheduler()->unschedule(kRetryKey, handler);
            director->getScheduler()->unschedule(kCompleteKey, handler);
        }
        // Delivered purchases not yet completed keep their mark: the next start completes them.
        handler->m_iapHandler.reset();
        handler->m_iapPromoSystemManager.reset();
    }
    Singleton<PurchaseShopHandler>::destroyInstance();
}

void PurchaseShopHandler::initialize(const std::shared_ptr<IEngineDelegate>& engine) {
    PurchaseShopHandler* handler = getInstance();
    handler->m_engineDelegate = engine;
    CommonModuleUtils::setupJavaModule(kJavaClass, "initialize", true);
    // The listener and the promotions have to be ready before loadCatalogue, because parsing the
    // catalogue may already send the product request whose answer uses both.
    handler->m_iapHandler->setListener(handler);
    handler->m_iapPromoSystemManager->initialize();
    // Comes before loadCatalogue, which looks up the shipped table by its bare file name.
    handler->addSearchPaths();
    LocalizationHandler::setDefaultLanguage("en");
    LocalizationHandler::loadCurrentLanguageFile("InappData/", "localizable");
    handler->loadCatalogue();
    // Asked for after the local catalogue is in place; a good answer only replaces the cache file
    // for a later start.
    ParseHandler::getParseClassData(kClassName, handler, kRowLimit);
    LowCurrencyHandler::getInstance()->initialize(engine);
}

void PurchaseShopHandler::addSearchPaths() const {
    const std::string folder = ResolutionSelector::getModuleResolutionFolder();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // Added behind the paths already there, with the folder for the current resolution ahead of
    // the general resource folder.
    paths.push_back(std::string(kResourcesFolder) + "/" + folder);
    paths.push_back(kResourcesFolder);
    paths.push_back(std::string(kResourcesFolder) + "/Configs");
    files->setSearchPaths(paths);
}

// --- Catalogue --------------------------------------------------------------------------------------

std::string PurchaseShopHandler::cachedCataloguePath() {
    // Reading in loadCatalogue and writing in parseDataRetrievedSuccess both go through this path,
    // so a change here keeps the two in step.
    return engine::FileUtils::getInstance()->getWritablePath() + IAPHandler::kFolder + kClassName + ".plist";
}

void PurchaseShopHandler::loadCatalogue() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string cached = cachedCataloguePath();
    // An absent cache is the normal case of a first start: looked for without a log line.
    if (files->fileExists(cached)) {
        const engine::ValueMap document = files->readValueMap(cached);
        // A cache without the results key is passed over and left in place, and the shipped table
        // is used instead.
        if (document.count(ParseHandler::kResultsKey) != 0) {
            // The check runs first because parseCatalogue clears the lists before it reads the
            // rows, and a broken rule there is not caught.
            if (isCatalogueAcceptable(document, cached) && parseCatalogue(document)) {
                return;
            }
            // Out of the way of every later start, kept for a look.
            if (!files->renameFile(cached, cached + ".bad")) {
                // If the file cannot be renamed it is deleted, or each later start would read and
                // refuse it again.
                files->removeFile(cached);
            }
        }
    }
    const std::string shipped = std::string(kClassName) + ".plist";
    if (files->fileExists(shipped)) {
        // Our own shipped file: a broken rule stops the program.
        parseCatalogue(files->readValueMap(shipped));
    }
}

// Dry run over a table from outside the program: nothing is stored, and a reward type that is not
// known makes the whole table unacceptable, not just its row.
bool PurchaseShopHandler::isCatalogueAcceptable(const engine::ValueMap& document, const std::string& table) {
    try {
        // While this object lives, a broken CONFIG_RULE arrives as the ContractViolation caught
        // below instead of stopping the program.
        const ScopedConfigValidation validation;
        const auto results = document.find(ParseHandler::kResultsKey);
        if (results == document.end()) {
            return false;
        }
        for (const engine::Value& row : results->second.asValueVector()) {
            // Called only for its rule; the result is dropped. "Gems" becomes "gems" and passes,
            // while a missing RewardType reads as "" and is refused.
            getShopItemRewardTypeByString(lowerCase(textOf(row.asValueMap(), "RewardType")));
        }
        return true;
    } catch (const engine::ContractViolation& violation) {
        engine::log(engine::LogLevel::Error, kLogTag, "%s refused: %s", table.c_str(), violation.what());
        return false;
    }
}

bool PurchaseShopHandler::parseCatalogue(const engine::ValueMap& document) {
    const auto results = document.find(ParseHandler::kResultsKey);
    if (results == document.end()) {
        return false;
    }
    // Cleared only once the results are known to exist, so a document without them leaves the
    // current lists untouched.
    m_shopItems.clear();
    m_productIds.clear();
    for (const engine::Value& entry : results->second.asValueVector()) {
        const engine::ValueMap& row = entry.asValueMap();
        ShopItemModel item;
        // The one flag that defaults to true: a row without "Shop" is shown in the shop.
        item.m_isInShop = flagOf(row, "Shop", true);
        item.m_objectId = textOf(row, "objectId");
        item.m_rewardAmount = amountOf(row, "RewardAmount");
        item.m_rewardType = getShopItemRewardTypeByString(lowerCase(textOf(row, "RewardType")));
        item.m_productId = textOf(row, "ProductID_Android");
        item.m_isBestValue = flagOf(row, "IsBestValue", false);
        item.m_isPopular = flagOf(row, "IsPopular", false);
        item.m_isInMiniShop = flagOf(row, "MiniShop", false);
        // Hidden rows are requested too. This list is not pruned when products arrive, so a later
        // request asks for the full table again.
        m_productIds.push_back(item.m_productId);
        m_shopItems.push_back(std::move(item));
    }
    // The table has no prices; onProductRequestSuccess repeats this step and the sort once the
    // store has supplied them.
    calculateAndSetFreePercent();
    sortPurchaseItems();
    // Skipped while a request is out or already answered, so parsing again does not send a second
    // one.
    if (m_productsVerificationState == ProductsVerificationState::NOT_VERIFIED) {
        requestProducts();
    }
    return true;
}

void PurchaseShopHandler::requestProducts() {
    m_iapHandler->init(m_productIds);
    // This state holds back startInappProductsVerification and the retry until the answer changes
    // it.
    m_productsVerificationState = ProductsVerificationState::VERIFYING;
}

// Callers may ask at any time: a request is sent only from NOT_VERIFIED, in which case VERIFYING
// is returned.
ProductsVerificationState PurchaseShopHandler::startInappProductsVerification() {
    if (m_productsVerificationState == ProductsVerificationState::NOT_VERIFIED) {
        requestProducts();
    }
    return m_productsVerificationState;
}

// Works out how much cheaper each pack is than the same amount bought at the reference pack's unit
// price, rounded to steps of 5. With a reference of 100 coins for 2.00, 500 coins would cost
// 10.00. Sold for 7.70 the saving is 23 percent; 23 / 5 = 4.6 rounds to 5, which gives 25. Coins
// and gems each have their own reference.
void PurchaseShopHandler::calculateAndSetFreePercent() {
    for (const ShopItemRewardType type : {ShopItemRewardType::COINS, ShopItemRewardType::GEMS}) {
        const ShopItemModel* reference = nullptr;
        for (const ShopItemModel& item : m_shopItems) {
            // The reference is the cheapest shown pack of the type with a positive amount, not the
            // smallest one. At equal prices the earlier pack in the list stays.
            if (item.m_rewardType == type && isShown(item) && item.m_rewardAmount > 0 &&
                (reference == nullptr || item.m_price < reference->m_price)) {
                reference = &item;
            }
        }
        for (ShopItemModel& item : m_shopItems) {
            if (item.m_rewardType != type || !isShown(item)) {
                continue;
            }
            // Reset first, so the early exits below leave 0 and not a percentage from an earlier
            // run.
            item.m_freePercent = 0.0f;
            if (reference == nullptr) {
                continue;
            }
            const float unitPrice = reference->m_price / static_cast<float>(reference->m_rewardAmount);
            const float fullPrice = unitPrice * static_cast<float>(item.m_rewardAmount);
            // A reference priced 0 (or an item of no amount) has no full price to compare with.
            if (!(fullPrice > 0.0f)) {
                continue;
            }
            const float percent = std::round(((fullPrice - item.m_price) * 100.0f / fullPrice) / 5.0f) * 5.0f;
            // A pack dearer than its reference rate comes out negative, for example a full price
            // of 10.00 against 12.00 gives -20, and is shown as 0.
            item.m_freePercent = std::max(percent, 0.0f);
        }
    }
    for (ShopItemModel& item : m_shopItems) {
        // Special offers have no reference pack to compare with, so a shown one gets 0.
        if (item.m_rewardType == ShopItemRewardType::SPECIAL_OFFER && isShown(item)) {
            item.m_freePercent = 0.0f;
        }
    }
}

void PurchaseShopHandler::sortPurchaseItems() {
    // Largest amount first, across the reward types. std::sort is not stable, so packs of equal
    // amount may land in either order.
    std::sort(m_shopItems.begin(), m_shopItems.end(),
              [](const ShopItemModel& a, const ShopItemModel& b) { return a.m_rewardAmount > b.m_rewardAmount; });
}

// Returns the first match, or null. The pointer leads into m_shopItems, which parsing and an
// arriving product list clear, prune or reorder, so don't keep it across either.
const ShopItemModel* PurchaseShopHandler::getShopItemByObjectId(const std::string& objectId) {
    for (const ShopItemModel& item : getInstance()->m_shopItems) {
        if (item.m_objectId == objectId) {
            return &item;
        }
    }
    return nullptr;
}

bool PurchaseShopHandler::isItemAvailableWithSuchObjectId(const std::string& objectId) {
    // Once the list is verified, m_shopItems holds only packs the store also knows, so finding the
    // id is then enough.
    return getInstance()->isProductsVerified() && getShopItemByObjectId(objectId) != nullptr;
}

// Gives an empty string for an unknown object id, so callers need no null check.
std::string PurchaseShopHandler::getShopItemPriceByObjectId(const std::string& objectId) {
    const ShopItemModel* item = getShopItemByObjectId(objectId);
    return item != nullptr ? item->m_priceText : std::string();
}

ShopItemRewardType PurchaseShopHandler::getShopItemRewardTypeByString(const std::string& text) {
    const auto found = m_stringToShopItemRewardType.find(text);
    // A text outside the map breaks the rule: a refused table under isCatalogueAcceptable, a stop
    // for the shipped one. The iterator below is only used once this has held.
    CONFIG_RULE(found != m_stringToShopItemRewardType.end(), kRewardTypeRule);
    return found->second;
}

Currency PurchaseShopHandler::shopItemRewardTypeToCurrency(ShopItemRewardType type) {
    switch (type) {
        case ShopItemRewardType::GEMS:
            return Currency::GEMS;
        case ShopItemRewardType::COINS:
            return Currency::COINS;
        default:
            // Only gems and coins have a currency; a special offer must not reach this function.
            GAME_ASSERT(false, "ShopItemRewardType can not be converted to Currency.");
            return Currency::COINS;
    }
}

// --- Product list -----------------------------------------------------------------------------------

void PurchaseShopHandler::onProductsRequestSuccess() { onProductRequestSuccess(m_iapHandler->getProducts()); }

void PurchaseShopHandler::onProductRequestSuccess(const std::map<std::string, Product>& products) {
    // Packs the store did not return leave the catalogue. This has to come first, because
    // products.at below throws for an id that is absent.
    std::erase_if(m_shopItems, [&](const ShopItemModel& item) { return products.count(item.m_productId) == 0; });
    for (ShopItemModel& item : m_shopItems) {
        const Product& product = products.at(item.m_productId);
        item.m_currencyCode = product.m_currencyCode;
        item.m_currencySymbol = product.m_currencySymbol;
        item.m_price = product.m_price;
        item.m_priceText = product.m_priceString;
        // A numeric price of 0 is taken as not supplied, and the number is read out of the
        // formatted price text instead.
        if (product.m_price == 0.0f) {
            item.m_price = CommonModuleUtils::getFloatFromPriceString(product.m_priceString);
        }
        // Dollar prices keep the store's own text. Others are rebuilt from code and number, so EUR
        // at 4.99 reads "EUR 4.99".
        if (item.m_currencyCode != "USD") {
            item.m_priceText = item.m_currencyCode + CommonModuleUtils::getStdStringWithFormat(" %.2f", item.m_price);
        }
    }
    calculateAndSetFreePercent();
    sortPurchaseItems();
    // Set after the prices and percentages and before the promotions and the event, so code
    // reacting to either finds a verified, finished catalogue.
    m_productsVerificationState = ProductsVerificationState::VERIFIED;
    m_iapPromoSystemManager->validatePromotions(m_shopItems);
    dispatch(PurchaseShopListener::ShopProductsRequestSuccessEvent);
}

void PurchaseShopHandler::onProductRequestFailure(const std::string& /*message*/) {
    m_productsVerificationState = ProductsVerificationState::NOT_VERIFIED;
    dispatch(PurchaseShopListener::ShopProductsRequestFailEvent);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Any waiting retry is dropped first, so repeated failures leave one timer and restart its
    // full interval.
    scheduler->unschedule(kRetryKey, this);
    scheduler->schedule([this](float dt) { retryProductVerification(dt); }, this, kRetryIntervalSeconds, false,
                        kRetryKey);
}

void PurchaseShopHandler::retryProductVerification(float /*dt*/) {
    // The timer would repeat, so it is stopped on its first tick; another failure starts a new
    // one.
    engine::Director::getInstance()->getScheduler()->unschedule(kRetryKey, this);
    // A shop may have called startInappProductsVerification in the meantime; the state is then no
    // longer NOT_VERIFIED and a second request is not sent.
    if (m_productsVerificationState == ProductsVerificationState::NOT_VERIFIED) {
        requestProducts();
    }
}

// --- Remote table -----------------------------------------------------------------------------------

void PurchaseShopHandler::parseDataRetrievedSuccess(const std::string& className, const engine::Value& data) {
    // The catalogue in memory stays as it is; the table takes effect at the next start.
    if (!data.isMap() || !isCatalogueAcceptable(data.asValueMap(), "remote " + className + " table")) {
        // isCatalogueAcceptable logs a broken rule itself; a value that is not a map never reached
        // it, so that case gets its line here.
        if (!data.isMap()) {
            engine::log(engine::LogLevel::Error, kLogTag, "remote %s table refused: not a dictionary", className.c_str());
        }
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Used for the log lines only; the write goes to cachedCataloguePath.
    const std::string fileName = std::string(kClassName) + ".plist";
    // Atomic: a failed write leaves the earlier cache whole.
    if (!files->createDirectory(files->getWritablePath() + IAPHandler::kFolder) ||
        !files->writeValueMap(data.asValueMap(), cachedCataloguePath())) {
        engine::log(engine::LogLevel::Error, kLogTag, "could not write %s", fileName.c_str());
        return;
    }
    ContextLogManager::getInstance()->postWriteToFileLogs(fileName);
}

void PurchaseShopHandler::parseDataRetrievedFailed(const std::string& /*error*/) {
    // The cached or shipped catalogue stays in use.
}

// --- Purchases --------------------------------------------------------------------------------------

void PurchaseShopHandler::purchaseForShopItemByObjectId(const std::string& objectId) {
    // An unknown object id does nothing: no purchase starts and no event is sent.
    if (const ShopItemModel* item = getShopItemByObjectId(objectId)) {
        getInstance()->m_iapHandler->purchase(item->m_productId);
    }
}

void PurchaseShopHandler::onSuccess(const Product& product) {
    // The event takes a pointer to non-const data, so listeners get a local copy that is gone once
    // this method returns.
    Product copy = product;
    dispatch(PurchaseShopListener::ShopSucceedEvent, &copy);
}

void PurchaseShopHandler::onFailure(const Product& /*product*/, const std::string& message) {
    // The failure event carries a std::string, while success and cancellation carry a Product; a
    // listener has to cast the data by event name.
    std::string copy = message;
    dispatch(PurchaseShopListener::ShopFailedEvent, &copy);
}

void PurchaseShopHandler::onCanceled(const Product& product) {
    Product copy = product;
    dispatch(PurchaseShopListener::ShopCancelledEvent, &copy);
}

void PurchaseShopHandler::removeFromPending(const std::string& productId) {
    getInstance()->m_iapHandler->removeIncompletePurchase(productId);
}

// Finds the catalogue pack for an unfinished purchase, or null if no offerable record matches one.
// There is no early exit, so with several matching records the last one decides.
const ShopItemModel* PurchaseShopHandler::getPendingInAppPurchaseItem() {
    PurchaseShopHandler* handler = getInstance();
    const ShopItemModel* found = nullptr;
    for (const engine::Value& record : handler->m_iapHandler->getIncompletePurchases()) {
        if (!handler->m_iapHandler->isOfferable(record.asValueMap())) {
            continue;
        }
        const std::string productId = IAPHandler::productIdOf(record.asValueMap());
        for (const ShopItemModel& item : handler->m_shopItems) {
            if (item.m_productId == productId) {
                found = &item;
            }
        }
    }
    return found;
}

void PurchaseShopHandler::showPendingPurchaseCollectPopup(engine::Node* parent, const RewardCallback& callback,
                                                          const ShopItemModel* item) {
    // The caller still gets its answer, so its flow goes on, but no record is touched here.
    if (item == nullptr || item->m_rewardAmount <= 0) {
        // A remote catalogue row of no amount has nothing to show; the purchase stays pending for
        // a catalogue that grants something.
        const std::string productId = item != nullptr ? item->m_productId : std::string("none");
        engine::log(engine::LogLevel::Error, kLogTag, "no collect for %s: the item grants nothing", productId.c_str());
        AnalyticsHandler::postCrashlyticsCustomLog("Pending purchase of an item granting nothing: " + productId);
        reportNothingBought(callback);
        return;
    }
    PurchaseShopHandler* handler = getInstance();
    // The record this popup delivers: the first offerable one of the item's product.
    std::string nativeId;
    // If no record matches, nativeId stays empty, and deliverRecord then only passes the reward
    // on.
    for (const engine::Value& record : handler->m_iapHandler->getIncompletePurchases()) {
        if (IAPHandler::productIdOf(record.asValueMap()) == item->m_productId &&
            handler->m_iapHandler->isOfferable(record.asValueMap())) {
            nativeId = IAPHandler::nativeIdOf(record.asValueMap());
            break;
        }
    }
    // The reward is delivered when the popup calls back, not here. The lambda holds its own copies
    // of the callback and the native id, as the item pointer may be stale by then.
    CollectPopup::create(parent, "shop_success", "shop_success_text", item->m_rewardAmount,
                         shopItemRewardTypeToCurrency(item->m_rewardType),
                         [callback, nativeId](Currency currency, long long amount) {
                             deliverRecord(nativeId, callback, currency, amount);
                         });
}

void PurchaseShopHandler::deliverPurchase(const std::string& productId, const RewardCallback& callback,
                                          Currency currency, long long amount) {
    std::string nativeId;
    // Checked before getInstance, so a reward arriving after the store was torn down still reaches
    // the callback without using the handler.
    if (hasInstance()) {
        const IAPHandler* iap = getInstance()->m_iapHandler.get();
        for (const engine::Value& record : iap->getIncompletePurchases()) {
            if (IAPHandler::productIdOf(record.asValueMap()) == productId && iap->isOfferable(record.asValueMap())) {
                nativeId = IAPHandler::nativeIdOf(record.asValueMap());
                break;
            }
        }
    }
    deliverRecord(nativeId, callback, currency, amount);
}

// Delivers one purchase in a fixed order: begin, credit through the callback, mark as delivered,
// and finally remove the record. Since the mark is saved together with the credit, a stop before
// the removal leaves a marked record that the next start can complete without crediting it again.
void PurchaseShopHandler::deliverRecord(const std::string& nativeId, const RewardCallback& callback,
                                        Currency currency, long long amount) {
    if (!hasInstance() || nativeId.empty()) {
        // Nothing of ours to deliver (the store was torn down, or the record was completed).
        if (callback) {
            callback(currency, amount);
        }
        return;
    }
    PurchaseShopHandler* shop = getInstance();
    shop->m_iapHandler->beginDelivery(nativeId);
    {
        // The credit and the mark reach the disk in one write, or neither does.
        const engine::KeyValueStore::Batch oneWrite;
        if (callback) {
            callback(currency, amount);
        }
        // The callback is the caller's code and may destroy the store; shop would then dangle, so
        // it must not be used past this point.
        if (!hasInstance()) {
            return;
        }
        shop->m_iapHandler->markDelivered(nativeId);
    }
    // Called after the inner scope has closed, so isInBatch reports only a batch opened further
    // out.
    shop->completeDeliveredLater(nativeId);
}

void PurchaseShopHandler::completeDeliveredLater(const std::string& nativeId) {
    m_deliveredToComplete.push_back(nativeId);
    // Removing the record is allowed only once its mark is saved. Without an open batch that has
    // already happened; inside one the mark is still waiting to be written.
    if (!engine::KeyValueStore::isInBatch()) {
        // The mark is already on disk.
        completeDeliveredNow();
        return;
    }
    // Inside a frame the write happens as the frame ends: the file loses the record only after.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Replacing the timer lets several deliveries share one call, which handles the whole waiting
    // list.
    scheduler->unschedule(kCompleteKey, this);
    scheduler->schedule([this](float) { completeDeliveredNow(); }, this, 0.0f, 0, 0.0f, false, kCompleteKey);
}

void PurchaseShopHandler::completeDeliveredNow() {
    // Also needed on the direct path: that call empties the list, so a timer left from an earlier
    // delivery has nothing more to do.
    engine::Director::getInstance()->getScheduler()->unschedule(kCompleteKey, this);
    std::vector<std::string> ids;
    // The list is emptied before the loop, so an id added while records are being removed goes to
    // the next round and does not disturb this one.
    ids.swap(m_deliveredToComplete);
    for (const std::string& id : ids) {
        // Removed by native id and not by product id, so another unfinished purchase of the same
        // product stays.
        m_iapHandler->removeIncompletePurchaseWithNativeId(id);
    }
}

// --- Promotions -------------------------------------------------------------------------------------

std::shared_ptr<IAPPromoManager> PurchaseShopHandler::getActiveTimeLimitedIAPPromotion() const {
    return m_iapPromoSystemManager->getActiveTimeLimitedIAPPromotion();
}

void PurchaseShopHandler::showCurrentActiveTimeLimitedPromotion(engine::Node* parent, const RewardCallback& callback) {
    const std::shared_ptr<IAPPromoManager> promotion = getInstance()->getActiveTimeLimitedIAPPromotion();
    // A missing promotion and a popup that cannot be built end alike, with the zero answer below.
    if (promotion != nullptr && showPromotionPopup(parent, callback, promotion)) {
        return;
    }
    reportNothingBought(callback);
}

// Not a plain query: a true answer for a time-limited promotion may mean that this call has just
// activated it. Call it only when the promotion is really about to be offered.
bool PurchaseShopHandler::canShowPlacementPromotion(const std::string& promotionName) {
    IAPPromoSystemManager* promotions = getInstance()->m_iapPromoSystemManager.get();
    const std::shared_ptr<IAPPromoManager> promotion = promotions->getIapPromotionWithName(promotionName);
    if (promotion == nullptr || !promotion->isFirstTimePromotion() || !promotion->canShowPromotion()) {
        return false;
    }
    if (!promotion->isPromotionTimeLimited()) {
        return true;
    }
    if (const std::shared_ptr<IAPPromoManager> active = promotions->getActiveTimeLimitedIAPPromotion()) {
        // Only one time-limited promotion may run at a time: the active one may be shown again,
        // and a different one is refused until it ends.
        return active == promotion;
    }
    // This query may start the promotion.
    if (!promotion->isPromotionAvailable() || !promotion->canActivatePromotion()) {
        return false;
    }
    promotion->activatePromotion();
    return true;
}

void PurchaseShopHandler::showPlacementPromotion(engine::Node* parent, const RewardCallback& callback,
                                                 const std::string& promotionName) {
    const std::shared_ptr<IAPPromoManager> promotion =
        getInstance()->m_iapPromoSystemManager->getIapPromotionWithName(promotionName);
    // The null test comes first; the second call may activate the promotion, so it is made only
    // when showing is intended.
    if (promotion != nullptr && canShowPlacementPromotion(promotionName)) {
        promotion->recordImpression(true);
        if (showPromotionPopup(parent, callback, promotion)) {
            return;
        }
    }
    reportNothingBought(callback);
}

void PurchaseShopHandler::endOfSpinNoWin(engine::Node* parent, long long credits, const RewardCallback& callback) {
    const std::shared_ptr<IAPPromoManager> promotion =
        getInstance()->m_iapPromoSystemManager->getActiveLowCoinPromotion();
    // The limit is inclusive: with a low-coins value of 500, a balance of 500 qualifies and 501
    // does not.
    if (promotion != nullptr && credits <= static_cast<long long>(promotion->getModel().m_lowCoinsValue)) {
        // Read before the counter moves, so the decision rests on the spins counted before this
        // one. The spin is then counted whether or not the popup opens.
        const bool canShow = promotion->canShowLowCoinPromotion();
        promotion->incrementCurrentSpinCount();
        if (canShow) {
            promotion->recordImpression(true);
            if (showPromotionPopup(parent, callback, promotion)) {
                return;
            }
        }
    }
    // Reached whenever no popup took over the callback, so the caller waiting after the spin is
    // answered in those cases too.
    reportNothingBought(callback);
}

// --- Shops ------------------------------------------------------------------------------------------

namespace {

// Adds a built shop to its parent and starts it; a shop that could not be built, or has nowhere
// to go, answers nothing bought at once.
bool openShop(ShopUI* shop, engine::Node* parent, const char* scene) {
    if (shop == nullptr || parent == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "the shop %s cannot be shown: %s", scene,
                    parent == nullptr ? "no parent" : "its scene does not load");
        return false;
    }
    // As with the promotion popup, the shop is attached before it is started.
    parent->addChild(shop);
    shop->loadShopUI();
    return true;
}

}  // namespace

// shopType is a PurchaseShopUI::eShopType passed as an int and cast unchecked, so callers must
// pass one of its values; the mini shop passes COINS.
void PurchaseShopHandler::showPurchaseShopUI(engine::Node* parent, const RewardCallback& callback, int shopType) {
    // Without a parent no shop is built at all, and openShop logs that as the reason.
    PurchaseShopUI* shop =
        parent != nullptr ? PurchaseShopUI::create(callback, static_cast<PurchaseShopUI::eShopType>(shopType)) : nullptr;
    if (shop != nullptr) {
        shop->hideFreeCoinsButton();
    }
    if (!openShop(shop, parent, PurchaseShopUI::kScene)) {
        reportNothingBought(callback);
    }
}

void PurchaseShopHandler::showMiniShopUI(engine::Node* parent, const RewardCallback& callback) {
    // Once this shop is open, its see-more button leads back through showPurchaseShopUI with the
    // same reward callback, so the caller gets its answer from whichever shop closes last.
    MiniShopUI* shop = parent != nullptr ? MiniShopUI::create(callback) : nullptr;
    if (!openShop(shop, parent, MiniShopUI::kScene)) {
        reportNothingBought(callback);
    }
}
