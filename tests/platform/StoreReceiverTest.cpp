/*
 * Drives the desktop store module with JSON messages and compares the JSON calls it makes back
 * into the native side. A test names a products file, writes it, sends a product request or a
 * purchase, and then reads the answers, which pile up in one vector in order of arrival. The
 * answers arrive while the message is being handled, so nothing has to be waited for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "platform/DesktopJavaPart.h"
#include "platform/JavaMessage.h"
#include "platform/StoreReceiver.h"

namespace {

// The desktop store module, its calls into the native side kept as texts.
class StoreReceiverTest : public ::testing::Test {
protected:
    // The path is built from the harness, which is declared first and so already exists here.
    StoreReceiverTest()
        : javaPart([this](const std::string& json) { nativeCalls.push_back(json); }),
          productsFile(harness.writablePath() + "products.json") {}

    // Opening the stream truncates the file, so a second call replaces the earlier products
    // instead of adding to them.
    void writeProducts(const std::string& text) const {
        std::ofstream file(productsFile, std::ios::binary);
        file << text;
    }
    // params is pasted straight after the identifier's value, so it must begin with a comma, as in
    // ,"productID":"coins", or be empty.
    void send(const std::string& method, const std::string& params) {
        javaPart.receiveCppMessage(R"({"calling_method_name":")" + method +
                                   R"(","calling_method_params":{"ndkIdentifier":"ndk-receiver-iap-module")" + params +
                                   "}}");
    }

    engine::testing::Harness harness;
    std::vector<std::string> nativeCalls;
    platform::DesktopJavaPart javaPart;
    std::string productsFile;
};

// Coins stand before gems here, while the product request names gems first; that difference is
// what makes the order check meaningful.
constexpr const char* kProducts = R"({"products": [
    {"productIdentifier": "coins", "title": "Coins", "description": "", "price": 0.99, "priceStr": "$0.99",
     "currencyCode": "USD", "currencySymbol": "$"},
    {"productIdentifier": "gems", "title": "Gems", "description": "", "price": 1.99, "priceStr": "$1.99",
     "currencyCode": "USD", "currencySymbol": "$"}]})";

TEST_F(StoreReceiverTest, TheProductRequestAnswersTheListedProductsAmongTheIdsInFileOrder) {
    javaPart.store().setProductsFile(productsFile);
    writeProducts(kProducts);
    send("initIAP", R"(,"products":["unlisted","gems","coins"])");
    ASSERT_EQ(nativeCalls.size(), 1u);
    EXPECT_NE(nativeCalls[0].find(R"("calling_method_name":"onProductRequestSuccess")"), std::string::npos);
    const size_t coins = nativeCalls[0].find(R"("productIdentifier":"coins")");
    const size_t gems = nativeCalls[0].find(R"("productIdentifier":"gems")");
    ASSERT_NE(coins, std::string::npos);
    ASSERT_NE(gems, std::string::npos);
    EXPECT_LT(coins, gems);
    // An id the file doesn't list is left out of the answer and doesn't make the request fail.
    EXPECT_EQ(nativeCalls[0].find("unlisted"), std::string::npos);

    // The first text ends inside the array and can't be parsed; the second is valid JSON, but its
    // root is an array where an object with "products" is expected.
    for (const char* broken : {"{\"products\": [", "[]"}) {
        writeProducts(broken);
        send("initIAP", R"(,"products":["coins"])");
        // The vector still holds the earlier answers, so the newest one is read from its end.
        EXPECT_NE(nativeCalls.back().find("onProductRequestFailure"), std::string::npos) << broken;
    }
}

TEST_F(StoreReceiverTest, PurchasesSucceedWithADesktopReceiptFailForUnknownProductsOrAreCancelledWhenSetSo) {
    javaPart.store().setProductsFile(productsFile);
    writeProducts(kProducts);
    send("purchaseProduct", R"(,"productID":"coins")");
    send("purchaseProduct", R"(,"productID":"coins")");
    send("purchaseProduct", R"(,"productID":"hats")");
    // Set after three purchases, so just the last one, for a product the file does list, is
    // cancelled.
    javaPart.store().setCancelPurchases(true);
    send("purchaseProduct", R"(,"productID":"gems")");
    const std::vector<std::string> expected{
        R"({"calling_method_name":"onSuccess","calling_method_params":{"purchasedID":"coins","receiptInfo":{"orderId":"desktop-1","store":"desktop"}}})",
        R"({"calling_method_name":"onSuccess","calling_method_params":{"purchasedID":"coins","receiptInfo":{"orderId":"desktop-2","store":"desktop"}}})",
        R"({"calling_method_name":"onFailure","calling_method_params":{"message":"Unknown product","purchasedID":"hats"}})",
        R"({"calling_method_name":"onCanceled","calling_method_params":{"purchasedID":"gems"}})",
    };
    // Whole texts are compared, so key order and the number of calls count as well. Buying coins
    // twice gives desktop-1 and then desktop-2.
    EXPECT_EQ(nativeCalls, expected);
    // A request is recorded whatever its outcome, including the unknown product and the cancelled
    // purchase.
    EXPECT_EQ(javaPart.store().purchaseRequests(), (std::vector<std::string>{"coins", "coins", "hats", "gems"}));
}

TEST_F(StoreReceiverTest, TheStoreModuleClassStartsAndWithoutAProductsFileTheRequestFails) {
    EXPECT_TRUE(javaPart.callStaticVoidMethod(platform::StoreReceiver::kModuleClass, "initialize"));
    send("initIAP", R"(,"products":["coins"])");
    ASSERT_EQ(nativeCalls.size(), 1u);
    EXPECT_NE(nativeCalls[0].find(R"("message":"No products file")"), std::string::npos);
}

}  // namespace
