/*
 * Sends purchase requests to the Java side and turns its answers into listener calls, while
 * keeping each successful purchase on disk until it is completed. A successful answer becomes a
 * record with a native id and is saved before the listener hears of it. Completion posts
 * analytics, fires the done event, removes the record and saves again. Delivered marks in the
 * key-value store bridge a restart between delivery and completion: a marked record is not
 * offerable and is completed when the next product list arrives. Records, marks and running
 * deliveries are matched by native id.
 */
#include "store/IAPHandler.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>

#include "core/AnalyticsConstants.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Plist.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "store/IAPListener.h"

namespace {

constexpr const char* kLogTag = "IAPHandler";
constexpr const char* kProductsKey = "products";
constexpr const char* kProductIdentifierKey = "productIdentifier";
constexpr const char* kMessageKey = "message";

// A missing member, or one of another kind, reads as empty, 0 or {}.
std::string textOf(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && (found->second.isString() || found->second.isNumber()) ? found->second.asString()
                                                                                         : std::string();
}

float numberOf(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    // Text is not parsed here: a price sent as the string "4.99" reads as 0, whereas textOf does
    // accept a number.
    return found != map.end() && found->second.isNumber() ? found->second.asFloat() : 0.0f;
}

engine::ValueMap mapOf(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && found->second.isMap() ? found->second.asValueMap() : engine::ValueMap();
}

// The message goes in as an argument of "%s", so a percent sign inside it is not taken for a
// format.
void logWarning(const std::string& message) { engine::log(engine::LogLevel::Warn, kLogTag, "%s", message.c_str()); }

}  // namespace

// Ties each answer name to its member function, then loads the purchases left over from earlier
// runs. The handler pointer is copied into each lambda because the table is local to the
// constructor.
IAPHandler::IAPHandler() {
    const struct {
        const char* name;
        void (IAPHandler::*handler)(const engine::Value&);
    } callbacks[] = {
        {"onProductRequestSuccess", &IAPHandler::onProductRequestSuccess},
        {"onSuccess", &IAPHandler::onSuccess},
        {"onFailure", &IAPHandler::onFailure},
        {"onCanceled", &IAPHandler::onCanceled},
        {"onProductRequestFailure", &IAPHandler::onProductRequestFailure},
    };
    for (const auto& callback : callbacks) {
        NDKHelper::addSelector(
            kSelectorGroup, callback.name,
            [this, handler = callback.handler](engine::Node*, engine::Value payload) { (this->*handler)(payload); },
            nullptr);
    }
    loadIncompletePurchases();
}

// The registered lambdas capture this, so an answer arriving after destruction would call into a
// dead object if the group stayed registered.
IAPHandler::~IAPHandler() { NDKHelper::removeSelectorsInGroup(kSelectorGroup); }

// The parts are joined without adding a separator, so kFolder has to end in one itself.
// saveIncompletePurchases creates the folder from the same first two parts; the two must stay in
// step.
std::string IAPHandler::pendingFilePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kFolder + kPendingFileName;
}

// --- Messages to the Java part -------------------------------------------------------------------

void IAPHandler::init(const std::vector<std::string>& productIds) {
    // For the ids a and b the message is {"products": ["a", "b"]}. An empty list is sent as well.
    engine::ValueVector ids;
    for (const std::string& id : productIds) {
        ids.emplace_back(id);
    }
    sendMessageWithParams("initIAP", engine::Value(engine::ValueMap{{kProductsKey, engine::Value(std::move(ids))}}),
                          kJavaReceiver);
}

// Only sends the request. Nothing is recorded until onSuccess, so a request that gets no answer
// leaves no pending purchase behind.
void IAPHandler::purchase(const std::string& productId) {
    sendMessageWithParams("purchaseProduct", engine::Value(engine::ValueMap{{"productID", engine::Value(productId)}}),
                          kJavaReceiver);
}

// --- Answers of the Java part ----------------------------------------------------------------------

void IAPHandler::onProductRequestSuccess(const engine::Value& payload) {
    // The new list replaces the old one instead of being merged into it. After an answer without a
    // usable array the map stays empty, and the listener is still told, with that empty map.
    m_products.clear();
    const engine::ValueMap& answer = payload.asValueMap();
    const auto list = answer.find(kProductsKey);
    if (!payload.isMap() || list == answer.end() || !list->second.isVector()) {
        logWarning("a product list without a \"products\" array reads as empty");
    } else {
        for (const engine::Value& entry : list->second.asValueVector()) {
            // A bad entry costs only itself; the rest of the list is still read.
            if (!entry.isMap() || entry.asValueMap().count(kProductIdentifierKey) == 0) {
                logWarning("a product entry that is not a dictionary with a \"productIdentifier\" was skipped");
                continue;
            }
            const engine::ValueMap& fields = entry.asValueMap();
            Product product;
            product.m_productIdentifier = textOf(fields, kProductIdentifierKey);
            product.m_title = textOf(fields, "title");
            product.m_description = textOf(fields, "description");
            product.m_price = numberOf(fields, "price");
            product.m_priceString = textOf(fields, "priceStr");
            product.m_currencyCode = textOf(fields, "currencyCode");
            product.m_currencySymbol = textOf(fields, "currencySymbol");
            // The first entry of an id stays.
            m_products.emplace(product.m_productIdentifier, std::move(product));
        }
    }
    // Has to follow the filling of m_products: the analytics event of a completed purchase takes
    // its price and currency from there and is not posted for an unknown product.
    completeSettledPurchases();
    if (m_listener != nullptr) {
        m_listener->onProductRequestSuccess(m_products);
    }
}

void IAPHandler::onProductRequestFailure(const engine::Value& payload) {
    // The products of an earlier successful request stay usable, and pending purchases are not
    // touched.
    if (m_listener != nullptr) {
        m_listener->onProductRequestFailure(textOf(payload.asValueMap(), kMessageKey));
    }
}

void IAPHandler::onSuccess(const engine::Value& payload) {
    if (!payload.isMap()) {
        logWarning("a purchase answer that is not a dictionary was skipped");
        return;
    }
    // Stored before anything else: from here on the purchase survives whatever follows.
    addIncompletePurchase(payload.asValueMap());
    // An unknown product or a missing listener only skips the call; the record stored above stays
    // pending.
    const auto product = m_products.find(productIdOf(payload.asValueMap()));
    if (product != m_products.end() && m_listener != nullptr) {
        m_listener->onSuccess(product->second);
    }
}

void IAPHandler::onFailure(const engine::Value& payload) {
    // A failed purchase never got a record, so there is nothing to undo. A product not in
    // m_products is passed over without a call; onCanceled works the same way.
    const auto product = m_products.find(productIdOf(payload.asValueMap()));
    if (product != m_products.end() && m_listener != nullptr) {
        m_listener->onFailure(product->second, textOf(payload.asValueMap(), kMessageKey));
    }
}

void IAPHandler::onCanceled(const engine::Value& payload) {
    const auto product = m_products.find(productIdOf(payload.asValueMap()));
    if (product != m_products.end() && m_listener != nullptr) {
        m_listener->onCanceled(product->second);
    }
}

// --- Incomplete purchases ---------------------------------------------------------------------------

std::string IAPHandler::nativeIdOf(const engine::ValueMap& record) { return textOf(record, kNativePurchaseIdKey); }

std::string IAPHandler::productIdOf(const engine::ValueMap& record) { return textOf(record, kPurchasedIdKey); }

// Takes the larger of the counter in memory and the stored one, plus one: with 7 in memory and 5
// in the store the result is "8", and both then hold 8.
std::string IAPHandler::nextNativeId() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Never below an id still in the file or still marked: a new record can never take over
    // the mark of an old one, even when the last counter write was lost.
    m_lastNativeId = std::max(m_lastNativeId, store->getInt64(kPurchaseSequenceKey)) + 1;
    // Stored and flushed before the id is returned, so the counter is written before any record
    // carrying that id.
    store->setInt64(kPurchaseSequenceKey, m_lastNativeId);
    store->flush();
    return std::to_string(m_lastNativeId);
}

void IAPHandler::addIncompletePurchase(engine::ValueMap record) {
    // A record that already brings a native id keeps it.
    if (nativeIdOf(record).empty()) {
        record[kNativePurchaseIdKey] = engine::Value(nextNativeId());
    }
    m_incompletePurchases.emplace_back(std::move(record));
    // If this save fails the record stays in memory, and the next save writes the whole list
    // again.
    saveIncompletePurchases();
}

// True while the record is neither being delivered in this session nor marked as delivered. The
// marks are read from the store on each call, so one written a moment ago already counts.
bool IAPHandler::isOfferable(const engine::ValueMap& record) const {
    const std::string id = nativeIdOf(record);
    return m_delivering.count(id) == 0 && readDeliveredMarks().count(id) == 0;
}

void IAPHandler::removeIncompletePurchase(const std::string& productId) {
    // The caller has just credited a purchase of the product: that is one still offerable. A
    // record already delivered and marked is completed by its own path, never in its stead.
    std::optional<size_t> first;
    // With two records of the product, the first marked and the second not, the first is only
    // remembered and the second is completed. With the marked one alone, the loop finds nothing
    // offerable and the fallback below completes it.
    for (size_t i = 0; i < m_incompletePurchases.size(); ++i) {
        const engine::ValueMap& record = m_incompletePurchases[i].asValueMap();
        if (productIdOf(record) != productId) {
            continue;
        }
        if (isOfferable(record)) {
            // completeAt can change the list, so the loop must not go on with its index.
            completeAt(i);
            return;
        }
        // value_or keeps the earliest match once one has been noted.
        first = first.value_or(i);
    }
    if (first) {
        completeAt(*first);
    }
}

// An id that is not in the list does nothing, so completing the same purchase twice has no second
// effect.
void IAPHandler::removeIncompletePurchaseWithNativeId(const std::string& nativeId) {
    for (size_t i = 0; i < m_incompletePurchases.size(); ++i) {
        if (nativeIdOf(m_incompletePurchases[i].asValueMap()) == nativeId) {
            completeAt(i);
            return;
        }
    }
}

// The index must be valid on entry. Analytics and the done event come first and the removal last,
// so a stop in between leaves the record in the file for the next launch.
void IAPHandler::completeAt(size_t index) {
    // A copy: the event's listeners may start or complete other purchases.
    const engine::ValueMap record = m_incompletePurchases[index].asValueMap();
    postPurchaseAnalyticsEvent(record);
    firePurchaseDoneNotification(record);
    const std::string nativeId = nativeIdOf(record);
    // Looked up again by id, because a listener may have added or removed records and the index
    // may now point at another purchase.
    const auto stored = std::find_if(m_incompletePurchases.begin(), m_incompletePurchases.end(),
                                     [&](const engine::Value& value) { return nativeIdOf(value.asValueMap()) == nativeId; });
    // A listener has already completed this very record.
    if (stored == m_incompletePurchases.end()) {
        return;
    }
    m_incompletePurchases.erase(stored);
    m_delivering.erase(nativeId);
    // The mark goes only once the file no longer holds the record.
    if (saveIncompletePurchases()) {
        // After a failed save the file still lists the record; keeping the mark lets the next
        // launch complete it instead of treating it as offerable.
        std::set<std::string> marks = readDeliveredMarks();
        // A record that was never marked erases nothing, which spares the write and flush.
        if (marks.erase(nativeId) != 0) {
            writeDeliveredMarks(marks);
        }
    }
}

// Completes records whose delivery was marked but whose removal did not finish. The ids are
// collected first because each completion erases from m_incompletePurchases, which would break the
// loop over it. Records in m_delivering are left out, since their delivery in this session is
// still open.
void IAPHandler::completeSettledPurchases() {
    const std::set<std::string> marks = readDeliveredMarks();
    std::vector<std::string> settled;
    for (const engine::Value& record : m_incompletePurchases) {
        const std::string id = nativeIdOf(record.asValueMap());
        if (marks.count(id) != 0 && m_delivering.count(id) == 0) {
            settled.push_back(id);
        }
    }
    for (const std::string& id : settled) {
        AnalyticsHandler::postCrashlyticsCustomLog("Completing a purchase delivered before a restart");
        removeIncompletePurchaseWithNativeId(id);
    }
}

// Rewrites the whole set with the id added; marking the same id twice stores it once. From here on
// isOfferable refuses the record, even after a restart.
void IAPHandler::markDelivered(const std::string& nativeId) {
    std::set<std::string> marks = readDeliveredMarks();
    marks.insert(nativeId);
    writeDeliveredMarks(marks);
}

std::set<std::string> IAPHandler::readDeliveredMarks() const {
    std::set<std::string> marks;
    std::istringstream text(engine::KeyValueStore::getInstance()->getString(kDeliveredPurchasesKey));
    std::string id;
    // Empty pieces are dropped: "3,,12" gives the ids 3 and 12, and an empty text gives an empty
    // set.
    while (std::getline(text, id, ',')) {
        if (!id.empty()) {
            marks.insert(id);
        }
    }
    return marks;
}

// Joins the ids with commas, in the set's text order: 3 and 12 become "12,3". An id must not
// contain a comma, as readDeliveredMarks would split it there.
void IAPHandler::writeDeliveredMarks(const std::set<std::string>& marks) const {
    std::string text;
    for (const std::string& id : marks) {
        text += (text.empty() ? "" : ",") + id;
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // With no marks left the key is removed rather than kept with an empty text.
    if (text.empty()) {
        store->remove(kDeliveredPurchasesKey);
    } else {
        store->setString(kDeliveredPurchasesKey, text);
    }
    // Flushed at once, because the marks are what a restart relies on.
    store->flush();
}

void IAPHandler::postPurchaseAnalyticsEvent(const engine::ValueMap& record) {
    const std::string productId = productIdOf(record);
    const auto found = m_products.find(productId);
    // Price and currency come from the product list. Without the product no event is posted and no
    // transaction number is used up.
    if (found == m_products.end()) {
        return;
    }
    const Product& product = found->second;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // The count lives in the store and goes on across launches; the first event posted carries 1.
    const int transactionNum = store->getInt(kTransactionNumKey, 0) + 1;
    store->setInt(kTransactionNumKey, transactionNum);
    store->flush();
    // "%f" writes six decimals, so 4.99 becomes "4.990000". The largest float needs 39 digits
    // before the point, which still fits in 64 characters.
    char amount[64];
    std::snprintf(amount, sizeof amount, "%f", static_cast<double>(product.m_price));
    AnalyticsHandler::Params params{
        {BusinessEventParams::EVENT_NAME, engine::Value(BusinessEvents::PURCHASE)},
        {BusinessEventParams::EVENT_ID, engine::Value("Bundle:" + productId)},
        {BusinessEventParams::AMOUNT, engine::Value(std::string(amount))},
        {BusinessEventParams::CURRENCY, engine::Value(product.m_currencyCode)},
        {BusinessEventParams::TRANSACTION_NUM, engine::Value(transactionNum)},
        {BusinessEventParams::RECEIPT_INFO, engine::Value(mapOf(record, kReceiptInfoKey))},
        {BusinessEventParams::CONTENT_ID, engine::Value(product.m_productIdentifier)},
    };
    AnalyticsHandler::postPurchaseEvent(params, true);
}

// The event carries a pointer into this function's local string, so a listener that needs the
// product id later must copy it during the dispatch.
void IAPHandler::firePurchaseDoneNotification(const engine::ValueMap& record) {
    std::string productId = productIdOf(record);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EventNames::INAPP_PURCHASE_DONE,
                                                                             productId.data());
}

// Rebuilds the list from the pending file, then makes sure each record has a native id. A file
// that does not exist is no error: the list is simply empty.
void IAPHandler::loadIncompletePurchases() {
    m_incompletePurchases.clear();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = pendingFilePath();
    if (files->fileExists(path)) {
        std::string text;
        std::string error;
        engine::Value root;
        const engine::FileStatus status = files->readContents(path, text);
        if (status != engine::FileStatus::OK) {
            error = "read failed (status " + std::to_string(static_cast<int>(status)) + ")";
        } else if (!engine::plist::parse(text, root, &error) || !root.isVector()) {
            // The parser's own message wins; the text about the root covers a file that parsed but
            // holds something other than an array.
            error = error.empty() ? "its root is not an array" : error;
        }
        if (!error.empty()) {
            // The file is moved away rather than left in place, where the next save would replace
            // it.
            setAsideUnreadableFile(path, error);
            return;
        }
        for (engine::Value& record : root.asValueVector()) {
            if (!record.isMap()) {
                logWarning("a pending purchase that is not a dictionary was dropped");
                continue;
            }
            m_incompletePurchases.push_back(std::move(record));
        }
    }
    // Ids of our own for records of older files, and a counter above every id in use.
    for (const engine::Value& record : m_incompletePurchases) {
        const std::string id = nativeIdOf(record.asValueMap());
        // strtoll gives 0 for an empty or non-numeric id, which never raises the counter. With
        // records "4" and one without an id, and a mark "9", the counter reaches 9 and the record
        // gets "10", unless the stored counter is higher.
        m_lastNativeId = std::max<int64_t>(m_lastNativeId, std::strtoll(id.c_str(), nullptr, 10));
    }
    // A mark can outlive its record when the app stops between saving the list and clearing the
    // mark. Reusing such an id would make a new purchase look delivered already.
    for (const std::string& id : readDeliveredMarks()) {
        m_lastNativeId = std::max<int64_t>(m_lastNativeId, std::strtoll(id.c_str(), nullptr, 10));
    }
    bool assigned = false;
    // A pass of its own, run after all existing ids have raised the counter, so that a new id
    // cannot repeat one found further down the list.
    for (engine::Value& record : m_incompletePurchases) {
        if (nativeIdOf(record.asValueMap()).empty()) {
            record.asValueMap()[kNativePurchaseIdKey] = engine::Value(nextNativeId());
            assigned = true;
        }
    }
    // Written now, so that a mark made later names an id the file keeps.
    if (assigned) {
        saveIncompletePurchases();
    }
}

// Writes the whole list, not just the change. The result matters to completeAt, which clears a
// delivered mark only after true; on false the list in memory stays as it is.
bool IAPHandler::saveIncompletePurchases() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + kFolder;
    // Atomic: the earlier file stays whole until the new one replaces it.
    if (!files->createDirectory(folder) || !files->writeValueVector(m_incompletePurchases, pendingFilePath())) {
        engine::log(engine::LogLevel::Error, kLogTag,
                    "could not write the pending purchases; %zu kept in memory for the next save",
                    m_incompletePurchases.size());
        AnalyticsHandler::postCrashlyticsCustomLog("Pending purchases could not be written");
        return false;
    }
    return true;
}

void IAPHandler::setAsideUnreadableFile(const std::string& path, const std::string& reason) const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string aside = path + ".bad";
    // Looks for a free name, ".bad", then ".bad.1", ".bad.2" and so on, so that files set aside
    // earlier are kept.
    for (int n = 1; files->fileExists(aside); ++n) {
        aside = path + ".bad." + std::to_string(n);
    }
    const bool moved = files->renameFile(path, aside);
    // The temporary string behind c_str() lives until the end of this full expression, so the
    // pointer is valid for the whole log call.
    engine::log(engine::LogLevel::Error, kLogTag, "unreadable pending purchases (%s): %s; starting empty",
                reason.c_str(), moved ? ("set aside as " + aside).c_str() : "could not be set aside");
    AnalyticsHandler::postCrashlyticsCustomLog("Pending purchases file unreadable, set aside: " + aside);
}
