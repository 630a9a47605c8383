/*
 * Follows promotions from a table row to the popup: how rows are parsed and corrected, which table
 * is used at a start, and how calls such as showPlacementPromotion and endOfSpinNoWin choose a
 * promotion and show it. Tests load rows of their own or use the shipped table, whose items become
 * valid only after verifyCatalogue. The calls that show something answer the recorder with a
 * reward, where 0 coins means that nothing was bought. If a popup opens, that answer comes when it
 * closes; otherwise it comes at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/PurchasePromotions.h"
#include "support/HttpTestSupport.h"
#include "ShopPopupTestSupport.h"
#include "commonui/CommonModule.h"
#include "commonui/ResolutionSelector.h"
#include "engine/base/Assert.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "store/IAPPromo/IAPPromoModel.h"
#include "store/IAPPromo/IAPPromoParser.h"
#include "store/IAPPromo/IAPPromoSystemManager.h"
#include "store/IAPPromo/IAPPromoUI.h"
#include "store/IAPPromoManager.h"

namespace {

using storetest::kSettleFrames;

using engine::Value;
using engine::ValueMap;
using test_support::loadPromotions;
using test_support::promotionRow;

// Runs the parser alone, so a test can read the fields of the model without a registry deciding
// whether the row is kept.
std::shared_ptr<IAPPromoModel> parsed(const ValueMap& row) {
    auto model = std::make_shared<IAPPromoModel>();
    IAPPromoParser::parseAndMakeIAPPRomoModel(Value(row), model);
    return model;
}

class IAPPromoSystemManagerTest : public storetest::ShopPopupTest {
protected:
    // Fetched on each call and not stored, so a test that calls restartStore goes on with the
    // registry in use after it.
    IAPPromoSystemManager* promotions() { return shop()->getIAPPromoSystemManager(); }
    // Searches the scene on each call, so a popup that has closed drops out of the result.
    std::vector<IAPPromoUI*> popups() { return childrenOf<IAPPromoUI>(scene); }
};

// Values out of range are corrected: Timer -5 becomes 0, Repeat 0 becomes 1, -3 skipped spins
// become 0. Types are read leniently both ways: the text "7" gives the number 7 and the number 42
// gives the text "42".
TEST_F(IAPPromoSystemManagerTest, RowsAreReadWithCorrectionsAndLenientTypes) {
    // Drops lines recorded earlier, which would spoil the count of two below.
    engine::clearSoftAssertionRecord();
    auto model = parsed(promotionRow("Deal", {{"Timer", Value(-5)},
                                              {"Repeat", Value(0)},
                                              {"NumberOfSpinsToSkip", Value(-3)},
                                              {"Type", Value("FirstTime")},
                                              {"LimitDay", Value("7")},
                                              {"objectId", Value(42)}}));
    EXPECT_EQ(model->m_timer, 0);
    EXPECT_EQ(model->m_repeat, 1);
    EXPECT_EQ(model->m_numberOfSpinsToSkip, 0);
    EXPECT_EQ(model->m_type, IAPPromoType::FIRST_TIME);
    EXPECT_EQ(model->m_limitDay, 7);
    EXPECT_EQ(model->m_objectId, "42");
    EXPECT_EQ(model->m_repeatEnd, -1);
    const std::vector<std::string> lines = engine::softAssertionRecord();
    ASSERT_EQ(lines.size(), 2u);  // Timer and Repeat; the skipped spins are corrected silently
    EXPECT_NE(lines[0].find("parseAndMakeIAPPRomoModel"), std::string::npos);
    EXPECT_NE(lines[0].find("Timer"), std::string::npos);

    struct Case {
        const char* type;
        const char* offer;
        bool kept;
    };
    // Case does not matter in Type and Offer, but an unknown word in either one drops the whole
    // row: "weekly" fails on the type, "gems" on the offer.
    for (const Case& c : {Case{"FirstTime", "PRICE", true}, Case{"LOWCOINS", "Coins", true},
                          Case{"weekly", "price", false}, Case{"firsttime", "gems", false}}) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.offer);
        loadPromotions({promotionRow("Deal", {{"Type", Value(c.type)}, {"Offer", Value(c.offer)}})});
        EXPECT_EQ(promotions()->getIapPromotionWithName("deal") != nullptr, c.kept);
    }
}

// Deal and DEAL meet on one key, so the order of the table decides which row counts: the timer is
// 9, from the second row, in whatever case the name is asked.
TEST_F(IAPPromoSystemManagerTest, NamesDifferingInCaseMakeOnePromotionFromTheLaterRow) {
    loadPromotions({promotionRow("Deal", {{"Timer", Value(5)}}), promotionRow("DEAL", {{"Timer", Value(9)}})});
    ASSERT_EQ(promotions()->getPromotions().size(), 1u);
    for (const char* asked : {"deal", "Deal", "dEAL"}) {
        ASSERT_NE(promotions()->getIapPromotionWithName(asked), nullptr) << asked;
        EXPECT_EQ(promotions()->getIapPromotionWithName(asked)->getModel().m_timer, 9);
    }
}

// With the file server off the url of the row is used as it stands. With it on, the address is put
// together from the server path, the app version, the object id and the member name, and the url
// in the row is ignored. The assets member must be there in both modes.
TEST_F(IAPPromoSystemManagerTest, ThePackageAddressComesFromTheRowOrTheFileServer) {
    const std::string member = std::string("Assets_") + ResolutionSelector::getResultionString();
    const ValueMap withAssets = promotionRow("Deal", {{member, Value(ValueMap{{"url", Value("http://cdn/a.zip")}})}});
    EXPECT_EQ(parsed(withAssets)->m_assetsUrl, "http://cdn/a.zip");
    // A dictionary without "url" keeps the row, without a package.
    const auto open = parsed(promotionRow("Deal", {{member, Value(ValueMap{})}, {"Timer", Value(3)}}));
    EXPECT_EQ(open->m_assetsUrl, "");
    EXPECT_EQ(open->m_timer, 3);

    const std::string configuration = harness.writablePath() + "Configurations-2.1.0.plist";
    // The 2.1.0 in the expected address comes from this configuration, so it has to be loaded
    // before the row is parsed.
    engine::FileUtils::getInstance()->writeValueMap({{"APP_VERSION", Value("2.1.0")}}, configuration);
    ConfigurationStorageHandler::getInstance()->loadConfigurationFile(configuration);
    CommonModule::getInstance()->setUseFileServer(true);
    CommonModule::getInstance()->setFileServerPath("http://files.test/");
    EXPECT_EQ(parsed(withAssets)->m_assetsUrl, "http://files.test/2.1.0/IAPPromo/idDeal/" + member + ".zip");
    EXPECT_EQ(parsed(promotionRow("Deal"))->m_assetsUrl, "");  // no assets member: no package at all
    ValueMap unsafe = withAssets;
    // The object id becomes a part of the address path, so one that climbs out with "../" gives no
    // address, although the member is present and the file server is on.
    unsafe["objectId"] = Value("../other");
    EXPECT_EQ(parsed(unsafe)->m_assetsUrl, "");
}

TEST_F(IAPPromoSystemManagerTest, TheShippedTableOffersAFirstTimeAndALowCoinsPromotionOnCatalogueItems) {
    ASSERT_NE(promotions()->getIapPromotionWithName("IAPPromo1"), nullptr);
    ASSERT_NE(promotions()->getIapPromotionWithName("LowCoinsDeal"), nullptr);
    // Before the product list nothing may show, whatever the limits.
    EXPECT_EQ(promotions()->getActiveLowCoinPromotion(), nullptr);
    EXPECT_EQ(promotions()->getIapPromotionWithName("IAPPromo1")->getPromotionRemainingTimeInSeconds(), 0);
    // The product list makes the promotions already loaded valid; no reload of the table is
    // needed.
    verifyCatalogue();
    EXPECT_TRUE(promotions()->getIapPromotionWithName("IAPPromo1")->m_isStoreItemsValidated);
    ASSERT_NE(promotions()->getActiveLowCoinPromotion(), nullptr);
    EXPECT_EQ(promotions()->getActiveLowCoinPromotion()->getPromotionItem().m_objectId, "coinsPackMedium");
}

TEST_F(IAPPromoSystemManagerTest, ABadCachedTableIsSetAsideAndAFreshAnswerWaitsForTheNextStart) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A remote answer without rows is refused; a good one is cached but not applied now.
    promotions()->parseDataRetrievedSuccess("IAPPromo", Value(ValueMap{{"rows", Value(1)}}));
    // The answer had no "results", so it must not reach the cache: a table there takes the place
    // of the shipped one at the next start.
    EXPECT_FALSE(files->fileExists(IAPPromoSystemManager::cachedTablePath()));
    engine::ValueVector rows{Value(std::string("not a row")), Value(promotionRow("Remote"))};
    promotions()->parseDataRetrievedSuccess("IAPPromo", Value(ValueMap{{"results", Value(rows)}}));
    EXPECT_EQ(promotions()->getIapPromotionWithName("Remote"), nullptr);
    restartStore();
    EXPECT_NE(promotions()->getIapPromotionWithName("Remote"), nullptr);  // the row that is no dictionary skipped
    // The cached table replaces the shipped one as a whole; the two are not merged.
    EXPECT_EQ(promotions()->getIapPromotionWithName("IAPPromo1"), nullptr);

    // Overwrites the good cache with a plist that breaks off after its first key.
    http_test::writeFile(IAPPromoSystemManager::cachedTablePath(), "<plist><dict><key>results</key>");
    restartStore();
    EXPECT_NE(promotions()->getIapPromotionWithName("IAPPromo1"), nullptr);  // the shipped table again
    EXPECT_TRUE(files->fileExists(IAPPromoSystemManager::cachedTablePath() + ".bad"));
}

// At most one time-limited promotion runs at a time. While Beta runs, Alpha is refused and not
// started, but Beta itself may be asked for again. Plain has no Timer, so asking for it first
// starts nothing that would stand in Beta's way.
TEST_F(IAPPromoSystemManagerTest, APlacementStartsATimeLimitedPromotionOnlyWhenNoneRuns) {
    loadPromotions({promotionRow("Alpha", {{"Timer", Value(30)}}), promotionRow("Beta", {{"Timer", Value(30)}}),
                    promotionRow("Plain")});
    auto alpha = promotions()->getIapPromotionWithName("Alpha");
    auto beta = promotions()->getIapPromotionWithName("Beta");
    EXPECT_TRUE(PurchaseShopHandler::canShowPlacementPromotion("Plain"));
    EXPECT_FALSE(PurchaseShopHandler::canShowPlacementPromotion("Nobody"));
    // More than a question: a yes for a time-limited promotion also activates it, so the order of
    // these calls matters.
    EXPECT_TRUE(PurchaseShopHandler::canShowPlacementPromotion("beta"));  // none ran: Beta starts
    EXPECT_TRUE(beta->isPromotionActive());
    EXPECT_FALSE(PurchaseShopHandler::canShowPlacementPromotion("Alpha"));
    EXPECT_FALSE(alpha->isPromotionActive());
    EXPECT_EQ(shop()->getActiveTimeLimitedIAPPromotion(), beta);
    EXPECT_TRUE(PurchaseShopHandler::canShowPlacementPromotion("Beta"));
}

// The shipped first-time promotion allows one impression a session: a placement starts it and
// shows it once, the next asks answer nothing bought until the cool-down has passed.
TEST_F(IAPPromoSystemManagerTest, APlacementShowsTheShippedFirstTimePromotionOnceASession) {
    verifyCatalogue();
    // The placement is written in lower case while the table has "IAPPromo1"; the lookup ignores
    // the difference.
    PurchaseShopHandler::showPlacementPromotion(scene, recorder(), "iappromo1");
    ASSERT_EQ(popups().size(), 1u);
    auto deal = promotions()->getIapPromotionWithName("IAPPromo1");
    EXPECT_TRUE(deal->isPromotionActive());
    EXPECT_EQ(deal->getSessionImpressions(), 1);
    harness.step(kSettleFrames);
    harness.tap(popups()[0]->getCloseButton());
    harness.step(kSettleFrames);
    // Closing without a purchase gives the one answer, 0 coins.
    EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::COINS, 0}}));
    PurchaseShopHandler::showPlacementPromotion(scene, recorder(), "IAPPromo1");
    // The single impression of the session is used up, so no popup opens and the second answer has
    // come at once.
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(rewards.size(), 2u);
}

// The threshold is included: 5000 coins qualify and 5001 do not. A spin above it is answered at
// once and leaves both the spin count and the impressions alone.
TEST_F(IAPPromoSystemManagerTest, ALosingSpinAtTheThresholdOffersTheLowCoinsPromotionOneCoinMoreDoesNot) {
    loadPromotions({promotionRow("Low", {{"Type", Value("lowcoins")}, {"Offer", Value("coins")},
                                          {"LowCoinsValue", Value(5000)}, {"NumberOfSpinsToSkip", Value(1)}})});
    // Needed before the spins, since a low-coins promotion is not offered while its items are not
    // valid.
    verifyCatalogue();
    auto low = promotions()->getIapPromotionWithName("Low");
    PurchaseShopHandler::endOfSpinNoWin(scene, 5001, recorder());
    EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::COINS, 0}}));
    EXPECT_TRUE(low->canShowLowCoinPromotion());  // not counted
    EXPECT_EQ(low->getSessionImpressions(), 0);

    PurchaseShopHandler::endOfSpinNoWin(scene, 5000, recorder());
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(low->getSessionImpressions(), 1);
    EXPECT_EQ(rewards.size(), 1u);  // the popup answers when it goes
    harness.step(kSettleFrames);
    // The back key closes the popup in place of its close button, and the caller gets an answer
    // this way too.
    harness.pressBack();
    harness.step(kSettleFrames);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(rewards.size(), 2u);
    // The next qualifying spin is skipped.
    PurchaseShopHandler::endOfSpinNoWin(scene, 10, recorder());
    EXPECT_TRUE(popups().empty());
    // One spin is skipped after an offer, so even 10 coins open nothing here, and the caller is
    // answered straight away.
    EXPECT_EQ(rewards.size(), 3u);
}

// At first no promotion runs, so the caller gets 0 coins at once. After the activation the popup
// opens and the count of rewards stays at 1, because the second answer waits for the popup to
// close.
TEST_F(IAPPromoSystemManagerTest, TheActiveTimeLimitedPromotionOpensItsPopupAndWithoutOneNothing) {
    PurchaseShopHandler::showCurrentActiveTimeLimitedPromotion(scene, recorder());
    EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::COINS, 0}}));
    EXPECT_TRUE(popups().empty());
    verifyCatalogue();
    auto deal = promotions()->getIapPromotionWithName("IAPPromo1");
    // Comes after verifyCatalogue, because a promotion without valid items reports no time left
    // even when it is activated.
    deal->activatePromotion();
    PurchaseShopHandler::showCurrentActiveTimeLimitedPromotion(scene, recorder());
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(rewards.size(), 1u);
}

}  // namespace
