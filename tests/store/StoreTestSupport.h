/*
 * Common ground for the store tests: a fixture that brings up the engine with a recording Java
 * part, a wallet, recorders for the store's callbacks and events, and helpers that build the
 * payloads the bridge delivers. A test calls startStore(), feeds answers in with javaAnswers, then
 * compares recorded lines, sent messages, the balance or the pending file. The handlers are
 * process-wide singletons, so the fixture's destructor takes down what one test set up before the
 * next begins.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "commonui/LocalizationHandler.h"
#include "commonui/ResolutionSelector.h"
#include "core/EventNames.h"
#include "core/IEngineDelegate.h"
#include "core/SingletonRegistry.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Value.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/IAppEventForwarder.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ParseHandler.h"
#include "store/IAPHandler.h"
#include "store/IAPListener.h"
#include "store/Product.h"
#include "store/PurchaseShopHandler.h"
#include "store/PurchaseShopListener.h"

namespace storetest {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

inline engine::testing::HarnessOptions onResources() {
    engine::testing::HarnessOptions options;
    // SLOT_RESOURCES_DIR has to be defined when this header is compiled; StoreTest falls back on
    // these options when a test gives none of its own.
    options.resourceRoot = SLOT_RESOURCES_DIR;
    return options;
}

// A wallet whose balance lives in the key-value store, so that a credit is part of the
// store's write as the player's real progress is.
class StoredWallet : public IEngineDelegate {
public:
    static constexpr const char* kCredits = "test.credits";
    static constexpr const char* kGems = "test.gems";
    // The three flags are ignored; the amount alone changes the balance.
    void addCredits(long long amount, bool, bool, bool) override { add(kCredits, amount); }
    long long getCurrentCredits() const override { return store()->getInt64(kCredits); }
    void addGems(long long amount, bool, bool, bool) override { add(kGems, amount); }
    long long getCurrentGems() const override { return store()->getInt64(kGems); }
    bool isPayingUser() const override { return false; }
    int getCurrentStars() const override { return 0; }
    engine::Layer* getPopupLayer() const override { return nullptr; }
    long long getPlayerMaxBet() const override { return 0; }
    int getCurrentPlayingLevel() const override { return 0; }
    double getCurrentPlayerXP() const override { return 0; }
    void credit(Currency currency, long long amount) {
        currency == Currency::GEMS ? addGems(amount, true, false, true) : addCredits(amount, true, false, true);
    }

private:
    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    static void add(const char* key, long long amount) {
        // Plain addition, so a negative amount lowers the balance: 100 and -30 give 70. The
        // balance is read from the store each time and not kept in the object, so two wallets
        // share it.
        store()->setInt64(key, store()->getInt64(key) + amount);
        store()->flush();
    }
};

// What the store bridge reported, one line each: "success id", "failure id message", ...
class RecordingIAPListener : public IAPListener {
public:
    void onInitialized(bool) override { calls.push_back("initialized"); }
    void onSuccess(const Product& product) override { calls.push_back("success " + product.m_productIdentifier); }
    void onFailure(const Product& product, const std::string& message) override {
        calls.push_back("failure " + product.m_productIdentifier + " " + message);
    }
    void onCanceled(const Product& product) override { calls.push_back("canceled " + product.m_productIdentifier); }
    void onRestored(const Product&) override { calls.push_back("restored"); }
    // The list is copied so that a test can look at the products after the callback; a later
    // answer replaces the copy.
    void onProductRequestSuccess(const std::map<std::string, Product>& list) override {
        products = list;
        calls.push_back("products " + std::to_string(list.size()));
    }
    void onProductRequestFailure(const std::string& message) override { calls.push_back("products failed " + message); }
    void onRestoreComplete(bool, const std::string&) override { calls.push_back("restore complete"); }

    std::vector<std::string> calls;
    std::map<std::string, Product> products;
};

// The purchase events a popup hears, one line each: the event name and what it carries.
class RecordingPurchaseListener : public PurchaseShopListener {
public:
    // The event carries an untyped pointer: a Product for success and cancel, a std::string for
    // failure. The casts are unchecked, so a change of payload at the sender has to be repeated
    // here. The text is copied at once, while the payload exists.
    void onPurchaseSuccess(engine::CustomEvent* event) override {
        heard.push_back("succeeded " + static_cast<Product*>(event->getUserData())->m_productIdentifier);
    }
    void onPurchaseFail(engine::CustomEvent* event) override {
        heard.push_back("failed " + *static_cast<std::string*>(event->getUserData()));
    }
    void onPurchaseCancel(engine::CustomEvent* event) override {
        heard.push_back("cancelled " + static_cast<Product*>(event->getUserData())->m_productIdentifier);
    }
    void onProductsRequestSuccess(engine::CustomEvent*) override { heard.push_back("products"); }
    void onProductsRequestFail(engine::CustomEvent*) override { heard.push_back("products failed"); }

    std::vector<std::string> heard;
};

// The purchase events as the analytics dispatcher hands them on.
class RecordingAppEvents : public IAppEventForwarder {
public:
    // The map arrives by non-const reference; keeping a copy means later changes by the caller do
    // not alter the record.
    void postBusinessEvent(std::unordered_map<std::string, Value>& params) override { events.push_back(params); }
    void postCustomEvent(const std::string&, const std::string&) override {}
    void postCustomEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    std::vector<std::unordered_map<std::string, Value>> events;
};

// price and priceText are independent: a price of 4.99 with the default text still reads "$0.99",
// so pass both when a test looks at both. The currency symbol stays "$" whatever the currency
// code.
inline Value productEntry(const std::string& id, float price, const std::string& priceText = "$0.99",
                          const std::string& currency = "USD") {
    return Value(ValueMap{{"productIdentifier", Value(id)}, {"title", Value("title of " + id)},
                          {"description", Value("")}, {"price", Value(price)}, {"priceStr", Value(priceText)},
                          {"currencyCode", Value(currency)}, {"currencySymbol", Value("$")}});
}

inline Value productList(const ValueVector& entries) { return Value(ValueMap{{"products", Value(entries)}}); }

inline Value purchaseAnswer(const std::string& id, const std::string& orderId) {
    return Value(ValueMap{{"purchasedID", Value(id)},
                          {"receiptInfo", Value(ValueMap{{"orderId", Value(orderId)}})}});
}

// The Java part calling back, as the bridge dispatches it on the main thread.
inline void javaAnswers(const std::string& callback, const Value& payload) {
    NDKHelper::dispatchMessage(callback, payload);
}

// Reads the file on each call and not the handler's memory, so it shows what a restarted store
// would find.
inline ValueVector pendingFile() {
    return engine::FileUtils::getInstance()->readValueVector(IAPHandler::pendingFilePath());
}

inline std::vector<std::string> orderIdsIn(const ValueVector& records) {
    std::vector<std::string> ids;
    for (const Value& record : records) {
        // A record without receiptInfo gives an empty string, so the result keeps one entry per
        // record, in order: three records of which the second has no receipt give A, empty, C.
        // Where receiptInfo is present, orderId has to be in it.
        ids.push_back(record.asValueMap().count("receiptInfo") != 0
                          ? record.asValueMap().at("receiptInfo").asValueMap().at("orderId").asString()
                          : std::string());
    }
    return ids;
}

// A fresh engine on the shipped resources with a recording Java part; the store's events and
// purchases are recorded. Everything made is torn down at the end.
class StoreTest : public engine::testing::ContractTest {
protected:
    // Members are initialized in declaration order, so the harness is up before the Java part and
    // before the body uses FileUtils and the Director.
    explicit StoreTest(engine::testing::HarnessOptions options = onResources())
        : harness(std::move(options)), javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::JavaPart::install(javaPart);
        for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) {
            engine::FileUtils::getInstance()->addSearchPath(folder);
        }
        ResolutionSelector::setResolution();
        // No backend: every table request fails at once and the shipped copies stay.
        ParseHandler::initialize("app-id", "rest-key", "");
        AnalyticsHandler::getInstance()->setAppEventForwarder(&appEvents);
        // The listener's pointer is kept in doneListener within the call, because the destructor
        // needs it for the removal. The payload is a C string and is copied into done.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            doneListener = engine::CustomEventListener::create(
                EventNames::INAPP_PURCHASE_DONE,
                [this](engine::CustomEvent* event) { done.emplace_back(static_cast<const char*>(event->getUserData())); }),
            1);
    }
    // The order matters: the callback that holds this goes first, then the singletons while the
    // harness and recorders still exist, then the bridge's selectors, texts and resolution. The
    // Java part goes last, so it is still installed while the singletons are destroyed. The
    // members, harness included, are destroyed after this body.
    ~StoreTest() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(doneListener);
        SingletonRegistry::destroyAll();
        NDKHelper::removeAllSelectors();
        LocalizationHandler::reset();
        ResolutionSelector::reset();
        platform::JavaPart::install(nullptr);
    }

    static PurchaseShopHandler* shop() { return PurchaseShopHandler::getInstance(); }
    // The store's start-up as the loading chain runs it, after the game's own texts.
    void startStore() {
        // The default language has to be set first, since the next call loads the file for the
        // current language.
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        PurchaseShopHandler::initialize(wallet);
    }
    // The app stopped and started again: a new store over the same files and key-value store.
    void restartStore() {
        // The recording Java part, done and appEvents are left as they are, so messages and
        // purchases from before the restart still count in a later comparison.
        PurchaseShopHandler::destroyInstance();
        LocalizationHandler::reset();
        startStore();
    }
    std::vector<platform::RecordingJavaPart::Message> sent(const std::string& method) const {
        return javaPart->messagesNamed(method);
    }

    // Declared first and therefore destroyed last, after the wallet and the recorders.
    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    std::shared_ptr<StoredWallet> wallet = std::make_shared<StoredWallet>();
    RecordingAppEvents appEvents;
    std::vector<std::string> done;  // "INAPP_PURCHASE_DONE", by product id
    engine::EventListener* doneListener = nullptr;
};

}  // namespace storetest
