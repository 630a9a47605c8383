/*
 * Drives the purchase bridge with answers as the Java side would send them and checks what it
 * stores, what it reports to its listener and which events it posts. The tests feed answers
 * through javaAnswers, then compare the listener's calls, the pending file on disk and the
 * completed product ids in done. Calling rebuild stands for a restart, since a new bridge knows
 * only what was saved. Order matters: a purchase is reported to the listener, or posted as an
 * event, only if its product came in a list before, while storing it does not depend on any list.
 */
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/services/Plist.h"
#include "engine/testing/LogCapture.h"
#include "support/HttpTestSupport.h"

namespace {

using namespace storetest;

// The bridge alone, reporting to a recording listener, on an empty writable path.
class IAPHandlerTest : public StoreTest {
protected:
    // The first bridge is made by the same path as one after a restart, so it too starts with the
    // listener set.
    IAPHandlerTest() { rebuild(); }
    void rebuild() {
        // Destroys the old bridge before the new one is constructed. The assignment alone would
        // construct first and destroy after, leaving two bridges alive for a moment.
        bridge.reset();
        bridge = std::make_unique<IAPHandler>();
        // The listener belongs to the fixture and not to the bridge, so the calls it records add
        // up across a rebuild.
        bridge->setListener(&listener);
    }
    std::unique_ptr<IAPHandler> bridge;
    RecordingIAPListener listener;
};

// The ids are sent in the order given and a repeated id is sent again: "b", "a", "b" arrives as
// three entries.
TEST_F(IAPHandlerTest, RequestsAndPurchasesGoToTheStoreModule) {
    bridge->init({"b", "a", "b"});
    bridge->purchase("a");
    const auto messages = javaPart->messagesTo(IAPHandler::kJavaReceiver);
    // Stops the test when the count differs, since the indexes below would read past the end.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].method, "initIAP");
    EXPECT_EQ(messages[0].params.asValueMap().at("products"),
              Value(ValueVector{Value("b"), Value("a"), Value("b")}));
    EXPECT_EQ(messages[1].method, "purchaseProduct");
    EXPECT_EQ(messages[1].params.asValueMap().at("productID").asString(), "a");
}

// With no list the product is unknown, so the listener hears nothing, yet the paid order is on
// disk at once. When the list arrives it does not replay o-1: only o-2, which comes after the
// list, gives "success coins".
TEST_F(IAPHandlerTest, ASuccessBeforeAnyProductListIsStoredAndReportedToNoOne) {
    javaAnswers("onSuccess", purchaseAnswer("coins", "o-1"));
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(orderIdsIn(pendingFile()), std::vector<std::string>{"o-1"});
    rebuild();  // a restart finds it
    EXPECT_EQ(orderIdsIn(bridge->getIncompletePurchases()), std::vector<std::string>{"o-1"});
    javaAnswers("onProductRequestSuccess", productList({productEntry("coins", 0.99f)}));
    javaAnswers("onSuccess", purchaseAnswer("coins", "o-2"));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"products 1", "success coins"}));
}

// Records stand for purchases, not products: the second success for coins is appended instead of
// replacing the first. Completing by product id takes the oldest one, so o-1 goes and o-2 stays.
TEST_F(IAPHandlerTest, TwoPurchasesOfOneProductAreTwoRecordsCompletedFirstFirst) {
    javaAnswers("onSuccess", purchaseAnswer("coins", "o-1"));
    javaAnswers("onSuccess", purchaseAnswer("coins", "o-2"));
    EXPECT_EQ(orderIdsIn(pendingFile()), (std::vector<std::string>{"o-1", "o-2"}));
    bridge->removeIncompletePurchase("coins");
    EXPECT_EQ(done, std::vector<std::string>{"coins"});
    EXPECT_EQ(orderIdsIn(pendingFile()), std::vector<std::string>{"o-2"});
    bridge->removeIncompletePurchase("coins");
    // The emptied list is still a file: an empty array.
    ASSERT_TRUE(engine::FileUtils::getInstance()->fileExists(IAPHandler::pendingFilePath()));
    Value root;
    // Parses the raw file, so that its root is checked to be an array and not merely something
    // without records.
    ASSERT_TRUE(engine::plist::parse(http_test::readFile(IAPHandler::pendingFilePath()), root));
    EXPECT_EQ(root, Value(ValueVector{}));
}

// A shop completing the purchase it just credited never completes, in its stead, an older one
// whose delivery is under way: that one would then be offered and paid again.
TEST_F(IAPHandlerTest, ACompletionByProductSkipsARecordAlreadyBeingDelivered) {
    javaAnswers("onSuccess", purchaseAnswer("coins", "o-1"));
    javaAnswers("onSuccess", purchaseAnswer("coins", "o-2"));
    // Marks the older record, o-1, by its native id, because the product id coins fits both
    // records.
    bridge->markDelivered(IAPHandler::nativeIdOf(bridge->getIncompletePurchases()[0].asValueMap()));
    // By age alone this would take o-1; the mark makes it pass over that one and complete o-2.
    bridge->removeIncompletePurchase("coins");
    EXPECT_EQ(orderIdsIn(pendingFile()), std::vector<std::string>{"o-1"});
    // Only the marked record is left now, and it is completed after all: a mark changes which
    // record is taken first but does not block completion.
    bridge->removeIncompletePurchase("coins");
    EXPECT_TRUE(pendingFile().empty());
    // The mark goes together with its record, otherwise ids of finished purchases would pile up
    // under this key.
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getString(IAPHandler::kDeliveredPurchasesKey).empty());
}

// Without a record there is nothing to complete, so no product is reported as done, no event is
// posted and no empty pending file is created.
TEST_F(IAPHandlerTest, CompletingAProductWithoutARecordDoesNothingAtAll) {
    bridge->removeIncompletePurchase("coins");
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(appEvents.events.empty());
    EXPECT_FALSE(engine::FileUtils::getInstance()->fileExists(IAPHandler::pendingFilePath()));
}

// Price and currency come from the product list, the receipt from the stored record. The amount is
// the number 0.99 written with six decimals, not the display text "0,99 €". The transaction number
// is the stored count plus one, so 7 gives 8, and the same 8 is saved back.
TEST_F(IAPHandlerTest, ACompletionPostsThePurchaseEventAndCountsTheTransaction) {
    engine::KeyValueStore::getInstance()->setInt(IAPHandler::kTransactionNumKey, 7);
    javaAnswers("onProductRequestSuccess", productList({productEntry("gems", 0.99f, "0,99 €", "EUR")}));
    javaAnswers("onSuccess", purchaseAnswer("gems", "o-1"));
    bridge->removeIncompletePurchase("gems");
    ASSERT_EQ(appEvents.events.size(), 1u);
    auto& event = appEvents.events[0];
    EXPECT_EQ(event.at("event_name").asString(), "purchase");
    EXPECT_EQ(event.at("event_id").asString(), "Bundle:gems");
    EXPECT_EQ(event.at("amount").asString(), "0.990000");
    EXPECT_EQ(event.at("currency").asString(), "EUR");
    EXPECT_EQ(event.at("transaction_num"), Value(8));
    EXPECT_EQ(event.at("content_id").asString(), "gems");
    // The receipt as the store sent it, and only here.
    EXPECT_EQ(event.at("receipt_info"), Value(ValueMap{{"orderId", Value("o-1")}}));
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt(IAPHandler::kTransactionNumKey), 8);

    // A product the list does not hold: completed without the event or a count.
    javaAnswers("onSuccess", purchaseAnswer("unlisted", "o-2"));
    bridge->removeIncompletePurchase("unlisted");
    EXPECT_EQ(appEvents.events.size(), 1u);
    EXPECT_EQ(done, (std::vector<std::string>{"gems", "unlisted"}));
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt(IAPHandler::kTransactionNumKey), 8);
}

// Five entries give two products. The first "a" wins, so its price text stays "$1.00". An id alone
// is enough for an entry to be kept: "bare" gets price 0 and an empty price text. The two log
// lines match the string and the entry without an id; the repeated "a" adds none.
TEST_F(IAPHandlerTest, TheProductListKeepsTheFirstEntryOfAnIdAndSkipsEntriesItCannotRead) {
    engine::testing::LogCapture log;
    ValueMap withoutMembers{{"productIdentifier", Value("bare")}};
    javaAnswers("onProductRequestSuccess",
                productList({productEntry("a", 1.0f, "$1.00"), productEntry("a", 2.0f, "$2.00"), Value("not a dict"),
                             Value(ValueMap{{"title", Value("no id")}}), Value(withoutMembers)}));
    ASSERT_EQ(listener.products.size(), 2u);
    EXPECT_EQ(listener.products.at("a").m_priceString, "$1.00");
    const Product& bare = listener.products.at("bare");
    EXPECT_EQ(bare.m_price, 0.0f);
    EXPECT_EQ(bare.m_priceString, "");
    EXPECT_EQ(log.countContaining("skipped"), 2u);
}

// An answer that is no dictionary holds nothing to keep. One that carries a receipt stands for
// money already paid, so it is stored even when it does not say for which product.
TEST_F(IAPHandlerTest, AnswersTheBridgeCannotReadAreSkippedButAPaidOneIsAlwaysKept) {
    javaAnswers("onProductRequestSuccess", productList({productEntry("a", 1.0f)}));
    engine::testing::LogCapture log;
    javaAnswers("onSuccess", Value("not a dictionary"));
    EXPECT_EQ(log.countContaining("skipped"), 1u);
    EXPECT_TRUE(pendingFile().empty());
    // Without "purchasedID": stored, reported to no one.
    javaAnswers("onSuccess", Value(ValueMap{{"receiptInfo", Value(ValueMap{{"orderId", Value("o-1")}})}}));
    EXPECT_EQ(pendingFile().size(), 1u);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"products 1"});
}

// The list holds a but not b. The same failure and cancel are sent for both, and only those of a
// reach the listener. The failed product request names no product and is reported as it is.
TEST_F(IAPHandlerTest, FailuresAndCancelsOfKnownProductsAreReportedAndStoreNothing) {
    javaAnswers("onProductRequestSuccess", productList({productEntry("a", 1.0f)}));
    javaAnswers("onFailure", Value(ValueMap{{"purchasedID", Value("a")}, {"message", Value("declined")}}));
    javaAnswers("onCanceled", Value(ValueMap{{"purchasedID", Value("a")}}));
    javaAnswers("onFailure", Value(ValueMap{{"purchasedID", Value("b")}, {"message", Value("declined")}}));
    javaAnswers("onCanceled", Value(ValueMap{{"purchasedID", Value("b")}}));
    javaAnswers("onProductRequestFailure", Value(ValueMap{{"message", Value("offline")}}));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"products 1", "failure a declined", "canceled a",
                                                        "products failed offline"}));
    EXPECT_EQ(bridge->getProducts().size(), 1u);  // a failed request keeps the list
    EXPECT_FALSE(engine::FileUtils::getInstance()->fileExists(IAPHandler::pendingFilePath()));
}

TEST_F(IAPHandlerTest, AnUnreadableFileIsSetAsideNeverOverwrittenAndTheListStartsEmpty) {
    javaAnswers("onSuccess", purchaseAnswer("coins", "o-1"));
    const std::string path = IAPHandler::pendingFilePath();
    // Kept in memory because each pass below moves the file at this path away, and the second pass
    // needs the good text again.
    const std::string whole = http_test::readFile(path);
    // Each pass spoils the file and restarts. The first broken file becomes ".bad"; in the second
    // pass that name is taken, so the file goes to ".bad.1".
    for (const char* aside : {".bad", ".bad.1"}) {
        SCOPED_TRACE(aside);
        // Half of a plist lacks its closing tags, so it cannot be parsed as a whole.
        const std::string truncated = whole.substr(0, whole.size() / 2);
        http_test::writeFile(path, truncated);
        rebuild();
        EXPECT_TRUE(bridge->getIncompletePurchases().empty());
        EXPECT_EQ(http_test::readFile(path + aside), truncated);
        EXPECT_FALSE(engine::FileUtils::getInstance()->fileExists(path));
    }
    // One crash log line for each restart that met a broken file; the second names the file it was
    // moved to.
    const auto lines = javaPart->crashLogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(".bad.1"), std::string::npos);
    // The next purchase starts a new file.
    javaAnswers("onSuccess", purchaseAnswer("coins", "o-2"));
    EXPECT_EQ(orderIdsIn(pendingFile()), std::vector<std::string>{"o-2"});
}

// A failed save loses nothing in memory: o-1 stays in the list. Each save writes the whole list
// and not just the change, so saving o-2 later puts both on disk.
TEST_F(IAPHandlerTest, AFailedSaveKeepsTheListAndTheNextChangeWritesItWhole) {
    // A file where the folder should be: nothing can be written under it.
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath() + IAPHandler::kFolder;
    // Cuts the slash at the end of the folder name, so that a plain file can take that name.
    const std::string blocker = folder.substr(0, folder.size() - 1);
    http_test::writeFile(blocker, "in the way");
    engine::testing::LogCapture log;
    javaAnswers("onSuccess", purchaseAnswer("coins", "o-1"));
    EXPECT_EQ(log.countContaining("could not write the pending purchases"), 1u);
    EXPECT_EQ(bridge->getIncompletePurchases().size(), 1u);
    // Frees the name again, so that the next save can create the folder.
    ASSERT_TRUE(engine::FileUtils::getInstance()->removeFile(blocker));
    javaAnswers("onSuccess", purchaseAnswer("coins", "o-2"));
    EXPECT_EQ(orderIdsIn(pendingFile()), (std::vector<std::string>{"o-1", "o-2"}));
    for (const auto& line : javaPart->crashLogLines()) {
        EXPECT_EQ(line.find("o-1"), std::string::npos) << "no receipt reaches a log";
    }
}

TEST_F(IAPHandlerTest, RecordsOfAnOlderFileGetANativeIdOfTheirOwnAtLoad) {
    // No purchase has been saved in this test, so the folder is made by hand before the file is
    // written into it.
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(engine::FileUtils::getInstance()->getWritablePath() +
                                                                  IAPHandler::kFolder));
    // Writes the answers as they came, without native ids. Both are for coins, so an id taken from
    // the product alone would be the same twice.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueVector(
        {purchaseAnswer("coins", "o-1"), purchaseAnswer("coins", "o-2")}, IAPHandler::pendingFilePath()));
    rebuild();
    // Read from disk after nothing but a restart: the ids given at load are written back at once,
    // without waiting for the next change of the list.
    const ValueVector stored = pendingFile();
    ASSERT_EQ(stored.size(), 2u);
    const std::string first = IAPHandler::nativeIdOf(stored[0].asValueMap());
    const std::string second = IAPHandler::nativeIdOf(stored[1].asValueMap());
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
    // Kept as received beside it.
    EXPECT_EQ(stored[0].asValueMap().at("purchasedID").asString(), "coins");
    rebuild();
    // A second load keeps the id it finds. If each load gave out new ones, a mark set with
    // markDelivered would no longer match its record after a restart.
    EXPECT_EQ(IAPHandler::nativeIdOf(bridge->getIncompletePurchases()[0].asValueMap()), first);
}

}  // namespace
