/*
 * Drives the promotion popup through PurchaseShopHandler: a test verifies the catalogue, activates
 * a promotion or ends a spin without a win, then reads the popup's nodes by path. Beside the
 * nodes, the tests compare the answers gathered in rewards, the custom events and the messages
 * sent to the Java side. The catalogue is verified in each test before a popup is asked for, since
 * a promotion whose items were not found answers at once and shows nothing.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "support/PlayedSounds.h"
#include "support/HttpTestSupport.h"
#include "support/PurchasePromotions.h"
#include "support/ScreenSizes.h"
#include "ShopPopupTestSupport.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/ResolutionSelector.h"
#include "engine/services/KeyValueStore.h"
#include "services/analytics/IAppEventForwarder.h"
#include "store/IAPPromo/IAPPromoSystemManager.h"
#include "store/IAPPromo/IAPPromoUI.h"
#include "store/IAPPromoManager.h"

namespace {

using storetest::kSettleFrames;

using engine::ui::BitmapText;
using engine::ui::Button;

// The custom events as the app events receive them, each with the purchases sent before it.
class RecordingCustomEvents : public IAppEventForwarder {
public:
    // Only a reference is kept, so the Java part must outlive this object. In the fixture it comes
    // from the base class, whose members are built before customEvents and destroyed after it.
    explicit RecordingCustomEvents(const platform::RecordingJavaPart& javaPart) : m_javaPart(javaPart) {}
    // Business events and the map form of custom events are dropped, so the event lists below hold
    // only events posted with a single value.
    void postBusinessEvent(std::unordered_map<std::string, engine::Value>&) override {}
    void postCustomEvent(const std::string& name, const std::string& value) override {
        // The purchases are counted when the event arrives, which puts the order into the text: an
        // event posted before the first purchase ends in "after 0 purchases", one posted after it
        // in "after 1 purchases".
        events.push_back(name + "=" + value + " after " +
                         std::to_string(m_javaPart.messagesNamed("purchaseProduct").size()) + " purchases");
    }
    void postCustomEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    std::vector<std::string> events;

private:
    const platform::RecordingJavaPart& m_javaPart;
};

class IAPPromoUITest : public storetest::ShopPopupTest {
protected:
    // The options are passed on so that a derived fixture can choose the screen. The forwarder is
    // set in the body, when customEvents is already built, so the events of the first popup are
    // caught.
    explicit IAPPromoUITest(engine::testing::HarnessOptions options = storetest::onResources())
        : ShopPopupTest(std::move(options)), customEvents(*javaPart) { AnalyticsHandler::getInstance()->setAppEventForwarder(&customEvents); }

    IAPPromoSystemManager* promotions() { return shop()->getIAPPromoSystemManager(); }
    std::shared_ptr<IAPPromoManager> shippedDeal() { return promotions()->getIapPromotionWithName("IAPPromo1"); }
    // The shipped first-time promotion running, its items found, its popup open and settled.
    IAPPromoUI* openDeal() {
        verifyCatalogue();
        shippedDeal()->activatePromotion();
        PurchaseShopHandler::showCurrentActiveTimeLimitedPromotion(scene, recorder());
        harness.step(kSettleFrames);
        return popup();
    }
    // Null stands for no popup as well as for several, so a non-null result also proves that
    // exactly one is open.
    IAPPromoUI* popup() {
        const auto all = childrenOf<IAPPromoUI>(scene);
        return all.size() == 1 ? all[0] : nullptr;
    }
    template <class T = engine::Node>
    T* part(const std::string& path) {
        // Paths start at the popup's layer, not at the scene. popup() is dereferenced unchecked,
        // so a test must first assert that the popup is open.
        return harness.findAs<T>(path, popup()->getPopupLayer());
    }
    std::string text(const std::string& path) {
        // A wrong path gives a text such as "<missing a/b>" instead of a null dereference, so the
        // failed comparison itself names the path.
        auto* label = part<BitmapText>(path);
        return label != nullptr ? label->getString() : "<missing " + path + ">";
    }

    RecordingCustomEvents customEvents;
};

class IAPPromoUIOnScreensTest : public IAPPromoUITest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // GetParam() can be used here because gtest sets the parameter before it constructs the
    // fixture.
    IAPPromoUIOnScreensTest() : IAPPromoUITest(test_support::onScreen(storetest::onResources(), GetParam())) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, IAPPromoUIOnScreensTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

TEST_P(IAPPromoUIOnScreensTest, ALowerPriceOfferShowsOnlyItsPanelWithTheOldPriceStruckThrough) {
    ASSERT_NE(openDeal(), nullptr);
    const std::string panel = "centerContainer/popup/nodeOfferLessPrice/";
    EXPECT_TRUE(part(panel)->isVisible());
    EXPECT_FALSE(part("centerContainer/popup/nodeOfferExtraCoins")->isVisible());
    EXPECT_EQ(text(panel + "coinsNode/txtCoinNumber"), "1,000");
    EXPECT_EQ(text(panel + "txtNewPrice"), "$0.99");
    EXPECT_EQ(text(panel + "txtOldPrice"), "$4.99");
    const auto* oldPrice = part<BitmapText>(panel + "txtOldPrice");
    // The width as drawn, with the label's own scale applied: a label 120 wide at scale 0.5 counts
    // as 60, and each bar must then be 70 wide.
    const float struck = oldPrice->getContentSize().width * oldPrice->getScaleX();
    // An empty price would have width 0 and the bars would still match at 10, so the label must
    // have a width before they are compared.
    ASSERT_GT(struck, 0.0f);
    for (const char* bar : {"crossBar1", "crossBar2"}) {
        EXPECT_FLOAT_EQ(part(panel + "crossBarNode/" + bar)->getContentSize().width, struck + 10.0f) << bar;
    }
    EXPECT_FLOAT_EQ(part(panel + "crossBarNode")->getPositionX(), oldPrice->getPositionX());
    EXPECT_EQ(customEvents.events, (std::vector<std::string>{"FirstTimePromoDisplayed=1 after 0 purchases"}));
    // The popup's body fits the visible screen whatever its shape.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The popup is a child of centerContainer, so its content size has to be multiplied by the
    // container's scale before it is compared with the visible size. The half unit allows for
    // rounding.
    const float scale = part("centerContainer")->getScale();
    EXPECT_LE(part("centerContainer/popup")->getContentSize().width * scale, visible.width + 0.5f);
    EXPECT_LE(part("centerContainer/popup")->getContentSize().height * scale, visible.height + 0.5f);
}

// A package whose scene cannot be used (here, not a scene at all) gives way to the default scene.
TEST_F(IAPPromoUITest, ADamagedPackageSceneGivesWayToTheDefaultScene) {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "IAPPromo/Packed/";
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(folder));
    http_test::writeFile(folder + "Broken.csb", "{ this is not");
    // This stored stamp equals the row's updatedAt, "v1", and it is set before the promotions are
    // loaded, so the files written above count as the current package and isPackageReady() holds
    // without a download.
    engine::KeyValueStore::getInstance()->setString("IAPPromoUpdateTimeStringidPacked", "v1");
    // The row names its package under a key that depends on the resolution in use, so the key is
    // built from the selector instead of being written out.
    const std::string member = std::string("Assets_") + ResolutionSelector::getResultionString();
    test_support::loadPromotions({test_support::promotionRow(
        "Packed", {{"Timer", engine::Value(30)},
                   {member, engine::Value(engine::ValueMap{{"url", engine::Value("http://127.0.0.1:9/p.zip")}})},
                   {"PackageName", engine::Value("Broken")},
                   {"updatedAt", engine::Value("v1")}})});
    auto packed = promotions()->getIapPromotionWithName("Packed");
    ASSERT_TRUE(packed->isPackageReady());
    // The promotion still names the broken scene, so the change to the default scene happens when
    // the popup is built, not when the package is accepted.
    EXPECT_EQ(packed->getPromotionFileName(), "Broken");
    verifyCatalogue();
    packed->activatePromotion();
    PurchaseShopHandler::showCurrentActiveTimeLimitedPromotion(scene, recorder());
    harness.step(kSettleFrames);
    ASSERT_NE(popup(), nullptr);
    EXPECT_NE(part("centerContainer/popup/nodeOfferLessPrice"), nullptr);
    // Falling back is no closing: the popup is open and has not answered yet.
    EXPECT_TRUE(rewards.empty());
}

TEST_F(IAPPromoUITest, ALowCoinsExtraCoinsOfferShowsTheOldAmountAsWasWithoutACountdown) {
    verifyCatalogue();
    // No promotion is activated here; the end of a spin without a win brings up the offer by
    // itself.
    PurchaseShopHandler::endOfSpinNoWin(scene, 100, recorder());
    harness.step(kSettleFrames);
    ASSERT_NE(popup(), nullptr);
    const std::string panel = "centerContainer/popup/nodeOfferExtraCoins/";
    EXPECT_TRUE(part(panel)->isVisible());
    EXPECT_FALSE(part("centerContainer/popup/nodeOfferLessPrice")->isVisible());
    EXPECT_EQ(text(panel + "txtCoinNumber"), "5,000");
    EXPECT_EQ(text(panel + "txtOldCoinNumber"), "WAS 1,000");
    EXPECT_EQ(text(panel + "txtPrice"), "$4.99");
    // The node exists in the scene but is hidden, as this offer does not run out.
    EXPECT_FALSE(part("centerContainer/popup/nodeOfferExpireTime")->isVisible());
    EXPECT_EQ(customEvents.events, (std::vector<std::string>{"LowCoinsPromoDisplayed=1 after 0 purchases"}));
}

TEST_F(IAPPromoUITest, TheCountdownTicksEverySecondAndExpiryDisablesTheBuyButton) {
    verifyCatalogue();
    shippedDeal()->activatePromotion();
    // The deal runs for 30 minutes, 1800 seconds. Moving the clock by 1735 leaves 65, which the
    // label shows as 00:01:05.
    harness.advanceClock(30 * 60 - 65);
    PurchaseShopHandler::showCurrentActiveTimeLimitedPromotion(scene, recorder());
    // No frame has been stepped yet, so the text checked below is the one set on opening, not the
    // result of a first tick.
    ASSERT_NE(popup(), nullptr);
    const std::string countdown = "centerContainer/popup/nodeOfferExpireTime/txtExpiresInTime";
    EXPECT_EQ(text(countdown), "00:01:05");
    harness.stepSeconds(1.0);
    EXPECT_EQ(text(countdown), "00:01:04");
    EXPECT_TRUE(part<Button>("centerContainer/popup/btnBuy")->isEnabled());
    // With the second stepped above this makes 65, so the countdown ends exactly here.
    harness.stepSeconds(64.0);
    EXPECT_EQ(text(countdown), "Expired");
    EXPECT_FALSE(part<Button>("centerContainer/popup/btnBuy")->isEnabled());
    EXPECT_NE(popup(), nullptr);  // it stays until closed
}

TEST_F(IAPPromoUITest, APromotionWhoseItemsWereNotFoundAnswersNothingBoughtAndShowsNothing) {
    // The row points one of its items at a pack that the catalogue does not have, and it is loaded
    // before the catalogue is verified.
    test_support::loadPromotions({test_support::promotionRow("Gone", {{"Timer", engine::Value(30)},
                                                                      {"IAP2", engine::Value("noSuchPack")}})});
    verifyCatalogue();
    promotions()->getIapPromotionWithName("Gone")->activatePromotion();
    PurchaseShopHandler::showCurrentActiveTimeLimitedPromotion(scene, recorder());
    // The answer is there before any frame is stepped. The caller waiting for it is told of 0
    // coins instead of being left without an answer.
    EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::COINS, 0}}));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(customEvents.events.empty());
}

TEST_F(IAPPromoUITest, BuyingPostsThePurchaseEventBeforeThePurchaseStarts) {
    ASSERT_NE(openDeal(), nullptr);
    // Drops the event of the popup being displayed, so that only what the tap causes is compared.
    customEvents.events.clear();
    harness.tap(part<Button>("centerContainer/popup/btnBuy"));
    EXPECT_EQ(customEvents.events, (std::vector<std::string>{"FirstTimePromoPurchased=1 after 0 purchases"}));
    const auto purchases = sent("purchaseProduct");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].params.asValueMap().at("productID").asString(), "com.vividoza.slots.coins1000");
    const std::vector<std::string> sounds = test_support::playedSounds(harness.audio());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "btn-click"), 1);
}

TEST_F(IAPPromoUITest, PopupsClosedEveryWayLeaveTheSearchPathsAsTheyWere) {
    const std::vector<std::string> before = engine::FileUtils::getInstance()->getSearchPaths();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(openDeal(), nullptr);
        // An open popup adds two search paths of its own. Checking this first shows that the
        // comparison after closing has something to undo.
        EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().size(), before.size() + 2);
        // Even rounds close by the button and odd rounds by the back key, five of each. Repeating
        // them would show paths that pile up from one popup to the next.
        if (i % 2 == 0) {
            harness.tap(popup()->getCloseButton());
        } else {
            harness.pressBack();
        }
        harness.step(kSettleFrames);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), before);
    }
    // Each of the ten closings answered exactly once.
    EXPECT_EQ(rewards.size(), 10u);
}

}  // namespace
