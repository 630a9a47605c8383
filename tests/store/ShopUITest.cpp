/*
 * Drives the shops from opening to their single reward answer, with the Java side's replies played
 * in by hand. An unverified catalogue puts a loading overlay over a hidden shop until a product
 * list arrives, and a running purchase brings the overlay back. Success leads to a collect popup
 * whose button gives the reward, while leaving without a purchase answers zero coins. Tests that
 * look at a shop after it has closed hold a reference to it, because the scene lets go of it then.
 */
#include <gtest/gtest.h>

#include "ShopPopupTestSupport.h"
#include "commonui/CommonLoadingLayer.h"
#include "engine/editor/Timeline.h"
#include "engine/testing/LogCapture.h"

namespace {

using namespace storetest;

const std::string kGems300 = "com.vividoza.slots.gems300";

class ShopUITest : public ShopPopupTest {
protected:
    static void productRequestFails() {
        javaAnswers("onProductRequestFailure", Value(ValueMap{{"message", Value("offline")}}));
    }
    // The shop joins the scene even while it is still hidden behind the overlay, so it is found
    // here in both states.
    PurchaseShopUI* openShop(int tab = 0) {
        PurchaseShopHandler::showPurchaseShopUI(scene, recorder(), tab);
        return only<PurchaseShopUI>();
    }
    size_t overlays() const { return childrenOf<CommonLoadingLayer>(scene).size(); }
    // A verified shop on the gems tab, shown, with the purchase of its first cell (gems300) sent.
    PurchaseShopUI* buyGems300() {
        // The list arrives before the shop opens, so no catalogue overlay exists and an overlay
        // counted later belongs to the purchase.
        verifyCatalogue();
        PurchaseShopUI* shop = openShop(1);
        harness.step(kSettleFrames);
        buyCell(shop, 0);
        return shop;
    }
};

TEST_F(ShopUITest, AVerifiedCatalogueShowsTheShopAtOnceWithoutAnOverlay) {
    verifyCatalogue();
    // Counted before opening, because the start of the store may have sent requests of its own. An
    // unchanged count proves that the opening sent none.
    const size_t requests = sent("initIAP").size();
    PurchaseShopUI* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isVisible());
    EXPECT_EQ(overlays(), 0u);
    EXPECT_EQ(sent("initIAP").size(), requests);
    EXPECT_FALSE(harness.find("btnCollect", body(shop))->isVisible());  // the store hides free coins
}

TEST_F(ShopUITest, AnUnverifiedCatalogueWaitsBehindTheOverlayUntilTheProductListArrives) {
    // After the failure the catalogue is unverified, so opening the shop must ask once more, hence
    // requests + 1 below.
    productRequestFails();
    const size_t requests = sent("initIAP").size();
    PurchaseShopUI* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(overlays(), 1u);
    EXPECT_EQ(sent("initIAP").size(), requests + 1);
    EXPECT_FALSE(shop->isVisible());

    verifyCatalogue();
    EXPECT_EQ(overlays(), 0u);
    EXPECT_TRUE(shop->isVisible());
    // The coin tab lists its packs from the dearest to the cheapest: 19.99, 4.99, 0.99. The gem
    // packs and the offer from the same list stay out of it.
    EXPECT_EQ(shownProducts(shop), (std::vector<std::string>{"com.vividoza.slots.coins25000",
                                                             "com.vividoza.slots.coins5000",
                                                             "com.vividoza.slots.coins1000"}));
    // A second list refills the cells, doubling nothing, and does not show the shop again.
    harness.step(kSettleFrames);
    // Drops the sound of the first showing, so a count of zero below speaks only for the second
    // list.
    harness.audio().clear();
    verifyCatalogue();
    EXPECT_EQ(shownProducts(shop).size(), 3u);
    EXPECT_EQ(soundsNamed(ShopUI::kAppearSound), 0u);
    EXPECT_TRUE(rewards.empty());
}

TEST_F(ShopUITest, AFailedProductListOpensTheRetryPopupWhoseButtonEndsTheShopWithNothingBought) {
    productRequestFails();
    // Keeps the shop alive after it leaves the scene, or the checks on its parent and visibility
    // would read a deleted object.
    engine::RefPtr<PurchaseShopUI> shop(openShop());
    // The first failure came before the shop was open and only left the catalogue unverified. This
    // one answers the shop's own request and brings up the retry popup.
    productRequestFails();
    EXPECT_EQ(overlays(), 0u);
    NormalPopup* retry = only<NormalPopup>();
    ASSERT_NE(retry, nullptr);
    harness.step(kSettleFrames);
    EXPECT_TRUE(harness.tap(harness.find("centerContainer/popupContent/btnOK", retry->getPopupLayer())));
    harness.step(kSettleFrames);
    // Zero coins is the answer for "nothing bought", so a caller is answered on this way out too.
    EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::COINS, 0}}));
    EXPECT_EQ(shop->getParent(), nullptr);
    // Its listeners are gone: a later list shows nothing.
    verifyCatalogue();
    EXPECT_FALSE(shop->isVisible());
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(ShopUITest, APurchaseRunsBehindTheOverlayAndItsSuccessIsCollectedAndReportedOnce) {
    std::vector<std::string> posted;
    engine::EventListener* background =
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            EventNames::MANAGED_BACKGROUND_TASK_STARTED, [&](engine::CustomEvent* event) {
                posted.push_back(event->getUserData() == nullptr ? "no data" : "data");
            });
    PurchaseShopUI* shop = buyGems300();
    // Removed right after the purchase is sent, so the list holds only what was posted up to then.
    // The listener writes to a local of this test and must not outlive it.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(background);

    const auto checkout = businessEvents("initiated_checkout");
    ASSERT_EQ(checkout.size(), 1u);
    // The event carries the price with six decimals, unlike the store's own "$9.99".
    EXPECT_EQ(checkout[0].at("amount").asString(), "9.990000");
    EXPECT_EQ(checkout[0].at("content_id").asString(), kGems300);
    EXPECT_EQ(checkout[0].at("currency").asString(), "USD");
    EXPECT_EQ(posted, (std::vector<std::string>{"no data"}));
    const auto purchases = sent("purchaseProduct");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].params.asValueMap().at("productID").asString(), kGems300);
    EXPECT_EQ(overlays(), 1u);

    harness.pressBack();  // ignored while the purchase runs
    harness.step(kSettleFrames);
    EXPECT_TRUE(shop->isVisible());

    // Taken before the success answer, because the shop is out of the scene by the time its parent
    // is checked.
    engine::RefPtr<PurchaseShopUI> kept(shop);
    javaAnswers("onSuccess", purchaseAnswer(kGems300, "o-1"));
    EXPECT_EQ(overlays(), 0u);
    // The shop is only hidden at this point. Its reward answer waits for the collect button, which
    // is why the rewards are checked after the tap.
    EXPECT_FALSE(shop->isVisible());
    CollectPopup* collect = only<CollectPopup>();
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->getPopupData().rewardAmount, 300);
    EXPECT_EQ(collect->getPopupData().currency, Currency::GEMS);

    harness.step(kSettleFrames);
    EXPECT_TRUE(harness.tap(harness.find("centerContainer/popupContent/btnCollect", collect->getPopupLayer())));
    // Three times the usual settling wait, since collecting has to finish, the popup has to go and
    // the shop has to answer.
    harness.step(120);
    EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::GEMS, 300}}));
    EXPECT_EQ(kept->getParent(), nullptr);
    harness.step(2);
    EXPECT_TRUE(pendingFile().empty());  // completed once the credit was written
}

TEST_F(ShopUITest, TheCollectCreditsAndMarksTheRecordInOneWriteBeforeCompletingIt) {
    // The caller credits inside the reward callback, as the shop links do.
    PurchaseShopHandler::showPurchaseShopUI(
        scene, [this](Currency currency, long long amount) { wallet->credit(currency, amount); }, 1);
    verifyCatalogue();
    PurchaseShopUI* shop = only<PurchaseShopUI>();
    harness.step(kSettleFrames);
    buyCell(shop, 0);
    javaAnswers("onSuccess", purchaseAnswer(kGems300, "o-1"));
    harness.step(kSettleFrames);
    EXPECT_TRUE(harness.tap(harness.find("centerContainer/popupContent/btnCollect", only<CollectPopup>()->getPopupLayer())));
    harness.step(120);
    // Exactly one pack: crediting once in the callback and again on completion would give 600.
    EXPECT_EQ(wallet->getCurrentGems(), 300);
    EXPECT_TRUE(pendingFile().empty());
    // A new launch finds nothing to collect again.
    restartStore();
    EXPECT_EQ(PurchaseShopHandler::getPendingInAppPurchaseItem(), nullptr);
}

TEST_F(ShopUITest, AFailureKeepsTheShopOpenWithTheAlertAndACancelLetsTheBackKeyClose) {
    PurchaseShopUI* shop = buyGems300();
    // Unlike a success, a failure gives no reward answer. The overlay goes, the shop stays, and an
    // alert lies on top of it.
    javaAnswers("onFailure", Value(ValueMap{{"purchasedID", Value(kGems300)}, {"message", Value("declined")}}));
    EXPECT_EQ(overlays(), 0u);
    EXPECT_TRUE(shop->isVisible());
    NormalPopup* alert = only<NormalPopup>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("centerContainer/popupContent/txtTitle", alert->getPopupLayer())
                  ->getString(),
              LocalizationHandler::getLocalizedValue("Purchase_Alert", 0));
    harness.step(kSettleFrames);
    harness.pressBack();  // closes the alert
    harness.step(kSettleFrames);

    // The same cell can be bought again, so the failed purchase has left nothing behind that
    // blocks the next one.
    buyCell(shop, 0);
    javaAnswers("onCanceled", Value(ValueMap{{"purchasedID", Value(kGems300)}}));
    EXPECT_EQ(overlays(), 0u);
    EXPECT_TRUE(rewards.empty());
    // The cancel opened no alert, so this back key reaches the shop itself and ends it with the
    // zero answer.
    harness.pressBack();
    harness.step(kSettleFrames);
    EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::COINS, 0}}));
    EXPECT_TRUE(childrenOf<PurchaseShopUI>(scene).empty());
}

TEST_F(ShopUITest, OnlyThePopupWhosePurchaseRunsCollectsIt) {
    std::vector<Reward> other;
    // The mini shop is open first and has its own callback, so a success handed to the wrong popup
    // would land in `other`.
    PurchaseShopHandler::showMiniShopUI(scene, [&](Currency c, long long a) { other.emplace_back(c, a); });
    buyGems300();
    javaAnswers("onSuccess", purchaseAnswer(kGems300, "o-1"));
    EXPECT_EQ(childrenOf<CollectPopup>(scene).size(), 1u);
    // The same answer again while the collect is open opens no second popup.
    javaAnswers("onSuccess", purchaseAnswer(kGems300, "o-1"));
    EXPECT_EQ(childrenOf<CollectPopup>(scene).size(), 1u);
    harness.step(kSettleFrames);
    EXPECT_TRUE(harness.tap(harness.find("centerContainer/popupContent/btnCollect", only<CollectPopup>()->getPopupLayer())));
    harness.step(120);
    EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::GEMS, 300}}));
    EXPECT_TRUE(other.empty());
    // The mini shop is still in the scene: another popup's purchase neither closes it nor makes it
    // answer.
    EXPECT_EQ(childrenOf<MiniShopUI>(scene).size(), 1u);
}

TEST_F(ShopUITest, TheTimelineHurriesWhileMovingAndGlittersWithItsSounds) {
    verifyCatalogue();
    // Clears what was played so far, so the appear and glitter sounds can be counted from zero.
    harness.audio().clear();
    PurchaseShopUI* shop = openShop();
    EXPECT_FLOAT_EQ(shop->getTimeline()->getSpeed(), ShopUI::kMovingTimelineSpeed);
    EXPECT_EQ(soundsNamed(ShopUI::kAppearSound), 1u);
    harness.step(kSettleFrames);
    EXPECT_FLOAT_EQ(shop->getTimeline()->getSpeed(), ShopUI::kRestingTimelineSpeed);
    EXPECT_EQ(soundsNamed(ShopUI::kGlitterSound), 1u);
    engine::RefPtr<PurchaseShopUI> kept(shop);
    pressButton(shop, "closeButton");
    // The close button speeds the timeline up again, and the shop returns it to the resting speed
    // once it has gone. The moving speed thus covers both appearing and hiding.
    EXPECT_FLOAT_EQ(shop->getTimeline()->getSpeed(), ShopUI::kMovingTimelineSpeed);
    harness.step(kSettleFrames);
    EXPECT_FLOAT_EQ(shop->getTimeline()->getSpeed(), ShopUI::kRestingTimelineSpeed);
    EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::COINS, 0}}));
}

TEST_F(ShopUITest, EveryWayOutOfTheTabbedShopWithoutBuyingAnswersNothingBoughtOnce) {
    verifyCatalogue();
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        // The list is shared by both rounds, so without this the second round would also see the
        // first round's answer.
        rewards.clear();
        PurchaseShopUI* shop = openShop();
        harness.step(kSettleFrames);
        if (backKey) {
            harness.pressBack();
        } else {
            pressButton(shop, "closeButton");
        }
        harness.step(kSettleFrames);
        // A back key after the shop has gone must not produce a second answer.
        harness.pressBack();
        harness.step(kSettleFrames);
        EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::COINS, 0}}));
        EXPECT_TRUE(childrenOf<PurchaseShopUI>(scene).empty());
    }
}

TEST_F(ShopUITest, AShopWhoseSceneIsMissingAnswersNothingBoughtAtOnceWithOneLogLine) {
    engine::testing::LogCapture log;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files->getSearchPaths();
    files->setSearchPaths({"gfx/"});  // the store's folder is out of reach
    PurchaseShopHandler::showPurchaseShopUI(scene, recorder(), 0);
    PurchaseShopHandler::showMiniShopUI(scene, recorder());
    // Put back before the checks, so that later lookups in this test find their files again.
    files->setSearchPaths(paths);
    // Two equal answers, one from each shop call. They are there without a single frame being
    // stepped, so the answer is given inside the call.
    EXPECT_EQ(rewards, (std::vector<Reward>(2, {Currency::COINS, 0})));
    EXPECT_TRUE(childrenOf<ShopUI>(scene).empty());
    EXPECT_EQ(log.errorsContaining("cannot be shown"), 2u);
}

}  // namespace
