/*
 * Plays the store by reading the products file afresh for each request and calling the native side
 * back before onMessage returns. Both kinds of request go through readProducts and differ in what
 * they make of a failure. The mutex guards the settings and the purchase record, and it is held
 * neither while the file is read nor while native code is called.
 */
#include "platform/StoreReceiver.h"

#include <fstream>
#include <sstream>

#include "engine/services/Value.h"
#include "platform/DesktopJavaPart.h"
#include "platform/JsonValue.h"

namespace platform {

namespace {

constexpr const char* kProductsKey = "products";
constexpr const char* kProductIdentifierKey = "productIdentifier";

// Gives "" both for an absent member and for one that is not a string, so callers must treat "" as
// no identifier.
std::string textMember(const engine::Value& params, const char* key) {
    const engine::ValueMap& map = params.asValueMap();
    const auto found = map.find(key);
    return found != map.end() && found->second.isString() ? found->second.asString() : std::string();
}

std::string identifierOf(const engine::Value& product) { return textMember(product, kProductIdentifierKey); }

}  // namespace

void StoreReceiver::setProductsFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_productsFile = path;
}

void StoreReceiver::setCancelPurchases(bool cancel) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cancelPurchases = cancel;
}

std::vector<std::string> StoreReceiver::purchaseRequests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_purchaseRequests;
}

bool StoreReceiver::onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) {
    if (message.method == "initIAP") {
        answerProductRequest(message, javaPart);
        return true;
    }
    if (message.method == "purchaseProduct") {
        answerPurchase(message, javaPart);
        return true;
    }
    return false;
}

bool StoreReceiver::readProducts(engine::ValueVector& products, std::string& reason) const {
    std::string path;
    {
        // Only the path is copied under the lock; reading the file can take long and needs no
        // shared state.
        std::lock_guard<std::mutex> lock(m_mutex);
        path = m_productsFile;
    }
    if (path.empty()) {
        reason = "No products file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reason = "Products file unreadable";
        return false;
    }
    std::ostringstream text;
    // An empty file gives empty text, which is no JSON and ends in the last refusal below.
    text << file.rdbuf();
    JsonTextError error;
    const JsonTree tree = loadJsonText(text.str(), error);
    // A refused text leaves a null tree, which valueFromJson turns into the empty value; the tree
    // itself is tested together with the lookup below.
    const engine::Value document = valueFromJson(tree.get());
    const auto list = document.asValueMap().find(kProductsKey);
    if (!tree || list == document.asValueMap().end() || !list->second.isVector()) {
        reason = "Products file without a products list";
        return false;
    }
    products = list->second.asValueVector();
    return true;
}

void StoreReceiver::answerProductRequest(const CppMessage& message, const DesktopJavaPart& javaPart) const {
    engine::ValueVector listed;
    std::string reason;
    if (!readProducts(listed, reason)) {
        javaPart.callNative("onProductRequestFailure",
                            engine::Value(engine::ValueMap{{"message", engine::Value(reason)}}));
        return;
    }
    const engine::ValueMap& params = message.params.asValueMap();
    const auto requested = params.find(kProductsKey);
    // Ids that are missing or not a list count as no ids: the answer is then a success with an
    // empty list, not a failure.
    const engine::ValueVector ids =
        requested != params.end() && requested->second.isVector() ? requested->second.asValueVector() : engine::ValueVector();
    engine::ValueVector answer;
    // The outer loop over the file gives the answer its order, and the break adds an entry once
    // even if its id is repeated. A file with A, B, C asked for C, A, A answers A, C.
    for (const engine::Value& product : listed) {
        for (const engine::Value& id : ids) {
            if (id.isString() && id.asString() == identifierOf(product)) {
                answer.push_back(product);
                break;
            }
        }
    }
    javaPart.callNative("onProductRequestSuccess",
                        engine::Value(engine::ValueMap{{kProductsKey, engine::Value(std::move(answer))}}));
}

void StoreReceiver::answerPurchase(const CppMessage& message, const DesktopJavaPart& javaPart) {
    const std::string productId = textMember(message.params, "productID");
    engine::ValueVector listed;
    std::string reason;
    // Stays false when the file cannot be read, so that purchase ends as an unknown product and
    // the reason is not passed on.
    bool known = false;
    if (readProducts(listed, reason)) {
        for (const engine::Value& product : listed) {
            // Without the test for an empty id, a request lacking "productID" would match a file
            // entry lacking its identifier, since both read as "".
            known = known || (!productId.empty() && identifierOf(product) == productId);
        }
    }
    bool cancel = false;
    int order = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Every request is recorded, whatever its outcome, even with an empty id.
        m_purchaseRequests.push_back(productId);
        cancel = m_cancelPurchases;
        // Only a purchase that will succeed takes a number, so failed and cancelled ones leave no
        // gap: the first success is "desktop-1". Counting under the lock keeps two purchases from
        // getting the same number.
        if (known && !cancel) {
            order = ++m_orders;
        }
    }
    // Tested before the cancel setting, so an unlisted product fails even when purchases are set
    // to be cancelled.
    if (!known) {
        javaPart.callNative("onFailure", engine::Value(engine::ValueMap{{"purchasedID", engine::Value(productId)},
                                                                        {"message", engine::Value("Unknown product")}}));
    } else if (cancel) {
        javaPart.callNative("onCanceled", engine::Value(engine::ValueMap{{"purchasedID", engine::Value(productId)}}));
    } else {
        const engine::ValueMap receipt{{"store", engine::Value("desktop")},
                                       {"orderId", engine::Value("desktop-" + std::to_string(order))}};
        javaPart.callNative("onSuccess", engine::Value(engine::ValueMap{{"purchasedID", engine::Value(productId)},
                                                                        {"receiptInfo", engine::Value(receipt)}}));
    }
}

}  // namespace platform
