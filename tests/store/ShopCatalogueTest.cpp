/*
 * Covers how the shop's catalogue is chosen, read, priced and replaced. At start the cached table
 * is tried before the shipped file, its rows become items, and the product request goes out. The
 * product list then drops what the store does not sell, sets the prices and makes the free
 * percents computable. A table fetched from the remote service only replaces the cache, so it
 * takes effect at the next start. Since the cache is read at start, a test must write it before
 * starting the store.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "StoreTestSupport.h"
#include "engine/testing/LogCapture.h"
#include "services/config/ParseHandler.h"
#include "services/http/CHttpManager.h"
#include "support/HttpTestSupport.h"

namespace {

using namespace storetest;

// Builds one table row from the four usual members. The amount is a double so that a test can also
// give a fraction.
ValueMap row(const std::string& objectId, const std::string& type, double amount, const std::string& productId,
             const ValueMap& more = {}) {
    ValueMap fields{{"objectId", Value(objectId)}, {"RewardType", Value(type)}, {"RewardAmount", Value(amount)},
                    {"ProductID_Android", Value(productId)}};
    for (const auto& [key, value] : more) {
        // Assigns instead of inserting, so an extra member with the same key replaces the usual
        // one.
        fields[key] = value;
    }
    return fields;
}

// Wraps the rows under "results", the key a cached table needs in order to be accepted.
ValueMap table(const std::vector<ValueMap>& rows) {
    ValueVector results;
    for (const ValueMap& r : rows) {
        results.emplace_back(r);
    }
    return ValueMap{{"results", Value(results)}};
}

// The store started on the shipped resources, with what the test puts in its cache first.
class ShopCatalogueTest : public StoreTest {
protected:
    // An ASSERT that fails in here leaves only this helper; the test itself goes on.
    static void cache(const ValueMap& document) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files->createDirectory(files->getWritablePath() + IAPHandler::kFolder));
        ASSERT_TRUE(files->writeValueMap(document, PurchaseShopHandler::cachedCataloguePath()));
    }
    void startWith(const std::vector<ValueMap>& rows) {
        cache(table(rows));
        startStore();
    }
    // A missing id is recorded as a failure and answered with an empty item, so that the checks on
    // the returned reference do not go through a null pointer.
    static const ShopItemModel& item(const std::string& objectId) {
        const ShopItemModel* found = PurchaseShopHandler::getShopItemByObjectId(objectId);
        EXPECT_NE(found, nullptr) << objectId;
        static const ShopItemModel none;
        return found != nullptr ? *found : none;
    }
    // Keeps the handler's own order, so comparing the result also checks the sorting.
    static std::vector<std::string> objectIds() {
        std::vector<std::string> ids;
        for (const ShopItemModel& i : shop()->getShopItems()) {
            ids.push_back(i.m_objectId);
        }
        return ids;
    }
};

TEST_F(ShopCatalogueTest, TheShippedCatalogueHoldsCoinAndGemPacksAndAnOffer) {
    startStore();
    EXPECT_EQ(shop()->getShopItems().size(), 6u);
    EXPECT_EQ(item("coinsPackLarge").m_rewardAmount, 25000);
    EXPECT_TRUE(item("coinsPackLarge").m_isBestValue);
    EXPECT_TRUE(item("coinsPackMedium").m_isPopular);
    EXPECT_TRUE(item("gemsPackSmall").m_isInShop);  // its row has no "Shop"
    EXPECT_EQ(item("specialOfferPack").m_rewardType, ShopItemRewardType::SPECIAL_OFFER);
    // The store's texts are loaded with it.
    EXPECT_EQ(LocalizationHandler::getLocalizedValue("shop_success", 0), "Purchase complete");
}

TEST_F(ShopCatalogueTest, TheCacheComesFirstAndOneWithoutResultsFallsBackToTheShippedFile) {
    startWith({row("cached", "coins", 10, "p")});
    EXPECT_EQ(objectIds(), std::vector<std::string>{"cached"});
    // Both are dropped so that the second start reads its catalogue and texts from the files
    // again.
    PurchaseShopHandler::destroyInstance();
    LocalizationHandler::reset();
    // A readable table, but without "results", so the six shipped items are used instead.
    cache(ValueMap{{"rows", Value(ValueVector{})}});
    startStore();
    EXPECT_EQ(shop()->getShopItems().size(), 6u);
}

TEST_F(ShopCatalogueTest, RowsReadTheirMembersWithTheirDefaults) {
    // The spellings of the type differ on purpose: "Coins" and "COINS" both read as coins. The
    // amount 2500.9 loses its fraction and becomes 2500, not 2501. The last row has nothing but a
    // type, to show the defaults of the other members.
    startWith({row("a", "Coins", 2500.9, "p1", {{"IsBestValue", Value(true)}}),
               row("b", "COINS", 10, "p2"), row("c", "gems", 5, "p1", {{"Shop", Value(false)}}),
               ValueMap{{"RewardType", Value("special_offer")}}});
    EXPECT_EQ(item("a").m_rewardType, ShopItemRewardType::COINS);
    EXPECT_EQ(item("a").m_rewardAmount, 2500);
    EXPECT_TRUE(item("a").m_isBestValue);
    EXPECT_EQ(item("b").m_rewardType, ShopItemRewardType::COINS);
    EXPECT_FALSE(item("c").m_isInShop);
    // No product list has arrived yet, so the price is still the unknown marker and the price text
    // is empty.
    EXPECT_EQ(item("a").m_price, ShopItemModel::kUnknownPrice);
    EXPECT_EQ(item("a").m_priceText, "");
    // The bare row has no object id, so it is found under the empty one.
    const ShopItemModel& bare = item("");
    EXPECT_TRUE(bare.m_isInShop);
    EXPECT_EQ(bare.m_rewardAmount, 0);
    EXPECT_FALSE(bare.m_isInMiniShop);
    // Largest first; the product ids in file order, repeats kept.
    EXPECT_EQ(objectIds(), (std::vector<std::string>{"a", "b", "c", ""}));
    EXPECT_EQ(shop()->getProductIds(), (std::vector<std::string>{"p1", "p2", "p1", ""}));
}

TEST_F(ShopCatalogueTest, TheProductRequestGoesOutAtParseAndAFailureIsRetriedOnceFiveSecondsLater) {
    RecordingPurchaseListener listener;
    listener.addPurchaseListeners();
    EXPECT_EQ(shop()->getProductsVerificationState(), ProductsVerificationState::NOT_VERIFIED);
    // Row "b" is larger than "a", yet the request below lists p2, p1, p2. It follows the file, not
    // the sorted items, and keeps the repeat.
    startWith({row("a", "coins", 10, "p2"), row("b", "coins", 20, "p1"), row("c", "gems", 1, "p2")});
    EXPECT_EQ(shop()->getProductsVerificationState(), ProductsVerificationState::VERIFYING);
    ASSERT_EQ(sent("initIAP").size(), 1u);
    EXPECT_EQ(sent("initIAP")[0].params.asValueMap().at("products"),
              Value(ValueVector{Value("p2"), Value("p1"), Value("p2")}));
    // Asking again while a request is under way reports the state and sends nothing, so the count
    // stays at 1.
    EXPECT_EQ(shop()->startInappProductsVerification(), ProductsVerificationState::VERIFYING);
    EXPECT_EQ(sent("initIAP").size(), 1u);

    javaAnswers("onProductRequestFailure", Value(ValueMap{{"message", Value("offline")}}));
    EXPECT_EQ(shop()->getProductsVerificationState(), ProductsVerificationState::NOT_VERIFIED);
    // 4.9 seconds after the failure nothing has gone out; 0.2 seconds later, at 5.1, the second
    // request has.
    harness.stepSeconds(4.9);
    EXPECT_EQ(sent("initIAP").size(), 1u);
    harness.stepSeconds(0.2);
    EXPECT_EQ(sent("initIAP").size(), 2u);
    EXPECT_EQ(shop()->getProductsVerificationState(), ProductsVerificationState::VERIFYING);
    // The second request is left unanswered. Another 11 seconds bring no third one, so it is a
    // failure that starts a retry and not silence.
    harness.stepSeconds(11);
    EXPECT_EQ(sent("initIAP").size(), 2u);

    javaAnswers("onProductRequestSuccess", productList({productEntry("p1", 0.99f)}));
    EXPECT_EQ(shop()->getProductsVerificationState(), ProductsVerificationState::VERIFIED);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"products failed", "products"}));
    EXPECT_EQ(shop()->startInappProductsVerification(), ProductsVerificationState::VERIFIED);
}

TEST_F(ShopCatalogueTest, TheProductListKeepsTheItemsTheStoreSellsAndPricesThem) {
    // One row for each way a price can arrive, and a last one whose product the store will leave
    // out.
    startWith({row("eur", "coins", 60, "p-eur"), row("usd", "coins", 50, "p-usd"), row("low", "coins", 40, "p-low"),
               row("zero", "coins", 30, "p-zero"), row("gone", "coins", 20, "p-gone")});
    // Before the list arrives an item can be found but does not count as available.
    EXPECT_FALSE(PurchaseShopHandler::isItemAvailableWithSuchObjectId("eur"));
    EXPECT_NE(PurchaseShopHandler::getShopItemByObjectId("eur"), nullptr);
    // For "EUR" the text is rebuilt from currency and price, so "1,99 €" becomes "EUR 1.99".
    // Lower-case "usd" is not taken for "USD" and is rebuilt too. With "USD" the store's own text
    // stays. A price of 0 is replaced by the number read from the text, so "$1,299.99" gives
    // 1299.99.
    javaAnswers("onProductRequestSuccess",
                productList({productEntry("p-eur", 1.99f, "1,99 €", "EUR"), productEntry("p-usd", 0.99f, "$0.99"),
                             productEntry("p-low", 0.99f, "$0.99", "usd"),
                             productEntry("p-zero", 0.0f, "$1,299.99", "USD")}));
    const struct {
        const char* objectId;
        float price;
        const char* text;
    } cases[] = {{"eur", 1.99f, "EUR 1.99"}, {"usd", 0.99f, "$0.99"}, {"low", 0.99f, "usd 0.99"},
                 {"zero", 1299.99f, "$1,299.99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objectId);
        EXPECT_FLOAT_EQ(item(c.objectId).m_price, c.price);
        EXPECT_EQ(PurchaseShopHandler::getShopItemPriceByObjectId(c.objectId), c.text);
        EXPECT_TRUE(PurchaseShopHandler::isItemAvailableWithSuchObjectId(c.objectId));
    }
    EXPECT_EQ(PurchaseShopHandler::getShopItemByObjectId("gone"), nullptr);
    EXPECT_FALSE(PurchaseShopHandler::isItemAvailableWithSuchObjectId("gone"));
    EXPECT_EQ(PurchaseShopHandler::getShopItemPriceByObjectId("gone"), "");
    EXPECT_EQ(shop()->getProductIds().size(), 5u);  // asked for again at the next request

    // An empty list is a valid answer, not a failure: all items go and the state is still
    // VERIFIED.
    javaAnswers("onProductRequestSuccess", productList({}));
    EXPECT_TRUE(shop()->getShopItems().empty());
    EXPECT_EQ(shop()->getProductsVerificationState(), ProductsVerificationState::VERIFIED);
}

TEST_F(ShopCatalogueTest, FreePercentsCompareEachPackWithTheCheapestOfItsCurrency) {
    const ValueMap miniOnly{{"Shop", Value(false)}, {"MiniShop", Value(true)}};
    // In the first case 5000 coins at the small pack's rate would cost 5 x 0.99 = 4.95, against
    // 3.99 asked. That saves about 19.4 percent, and the expected figure is 20. In the second,
    // 2000 coins would cost 1.98 at that rate, so a price of 2.50 saves nothing and gives 0. In
    // the third, taking "second" as the reference would give "first" a percent above 0.
    const struct {
        const char* name;
        std::vector<ValueMap> rows;
        ValueVector prices;
        std::vector<std::pair<const char*, float>> expected;
    } cases[] = {
        {"the cheapest is the reference",
         {row("small", "coins", 1000, "p1"), row("big", "coins", 5000, "p2")},
         {productEntry("p1", 0.99f), productEntry("p2", 3.99f)},
         {{"small", 0}, {"big", 20}}},
        {"above the reference rate gives 0",
         {row("small", "coins", 1000, "p1"), row("dear", "coins", 2000, "p2")},
         {productEntry("p1", 0.99f), productEntry("p2", 2.50f)},
         {{"dear", 0}}},
        {"on equal prices the earlier is the reference",
         {row("first", "gems", 100, "p1"), row("second", "gems", 50, "p2")},
         {productEntry("p1", 1.0f), productEntry("p2", 1.0f)},
         {{"first", 0}, {"second", 0}}},
        {"a mini-shop pack takes part",
         {row("mini", "coins", 1000, "p1", miniOnly), row("big", "coins", 5000, "p2")},
         {productEntry("p1", 0.99f), productEntry("p2", 3.99f)},
         {{"big", 20}}},
        {"offers and a free reference get 0",
         {row("offer", "special_offer", 100, "p1"), row("free", "coins", 1000, "p2"), row("big", "coins", 5000, "p3")},
         {productEntry("p1", 0.5f), productEntry("p2", 0.0f, "free"), productEntry("p3", 3.99f)},
         {{"offer", 0}, {"free", 0}, {"big", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new handler, because the catalogue is read when the store starts.
        PurchaseShopHandler::destroyInstance();
        LocalizationHandler::reset();  // loaded again by the next start
        // Overwrites the cache left by the case before.
        startWith(c.rows);
        javaAnswers("onProductRequestSuccess", productList(c.prices));
        // Only the ids named in the case are checked, so a case may leave out packs it does not
        // care about.
        for (const auto& [objectId, percent] : c.expected) {
            EXPECT_EQ(item(objectId).m_freePercent, percent) << objectId;
        }
    }
}

TEST_F(ShopCatalogueTest, ARemoteTableIsCheckedCachedForTheNextStartAndABadOneIsRefused) {
    http_test::TestServer server;
    server.answer(http_test::reply(
        200, R"({"results": [{"objectId": "remote", "RewardType": "gems", "RewardAmount": 7, "ProductID_Android": "p"}]})",
        "application/json"));
    // Has to be set before the store starts, since the start itself sends the table requests.
    ParseHandler::initialize("app-id", "rest-key", server.url("/parse/"));
    startStore();
    // The new cache file is the sign that the remote table was accepted. There was none before, so
    // the store is running on the shipped items.
    ASSERT_TRUE(http_test::pumpUntil(
        harness, [] { return engine::FileUtils::getInstance()->fileExists(PurchaseShopHandler::cachedCataloguePath()); }));
    EXPECT_EQ(shop()->getShopItems().size(), 6u) << "the running catalogue stays";
    // Waits for the other answer as well, so that both requests have been recorded when they are
    // read below.
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    // The store's start-up asks for the promotions' table too; the two requests travel side by
    // side, so the server may see them in either order.
    std::vector<std::string> targets;
    for (const http_test::RecordedRequest& request : server.requests()) {
        targets.push_back(request.target);
    }
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{"/parse/classes/IAPPromo?limit=100",
                                                 "/parse/classes/InAppPurchase?limit=100"}));
    CHttpManager::destroyInstance();
    ParseHandler::initialize("app-id", "rest-key", "");
    // Kept to show that the refused table below leaves the file's content exactly as it was.
    const std::string cached = http_test::readFile(PurchaseShopHandler::cachedCataloguePath());

    engine::testing::LogCapture log;
    // Hands the answer straight to the handler, without a server. The unknown type "hats" makes
    // the whole table unfit, and the reason and the table's name are each logged once.
    shop()->parseDataRetrievedSuccess("InAppPurchase", Value(table({row("bad", "hats", 1, "p")})));
    EXPECT_EQ(http_test::readFile(PurchaseShopHandler::cachedCataloguePath()), cached);
    EXPECT_EQ(log.countContaining("There is no ShopItemRewardType corresponding to  rewardTypeString"), 1u);
    EXPECT_EQ(log.countContaining("remote InAppPurchase table"), 1u);

    // Only now does the remote row become the catalogue, read from the cache.
    restartStore();
    EXPECT_EQ(objectIds(), std::vector<std::string>{"remote"});
}

TEST_F(ShopCatalogueTest, ACacheBreakingARuleIsSetAsideForTheShippedFileWhichKeepsTheRule) {
    startWith({row("bad", "hats", 1, "p")});
    EXPECT_EQ(shop()->getShopItems().size(), 6u);
    // The refused file is renamed rather than deleted, so its content can still be looked at, and
    // the next start does not read it again.
    EXPECT_TRUE(engine::FileUtils::getInstance()->fileExists(PurchaseShopHandler::cachedCataloguePath() + ".bad"));
    EXPECT_FALSE(engine::FileUtils::getInstance()->fileExists(PurchaseShopHandler::cachedCataloguePath()));
    // The parser itself does not tolerate the row: given directly, it is a violation. Setting a
    // bad table aside is done around the parser, for the cache and for remote answers.
    engine::testing::expectViolation([] { shop()->parseCatalogue(table({row("bad", "hats", 1, "p")})); },
                                     "There is no ShopItemRewardType corresponding to  rewardTypeString");
}

}  // namespace
