/*
 * Follows the low currency sequence from its first popup through the shop to the credit and the
 * close callback. The fixture hands LowCurrencyHandler a wallet that writes down each credit, and
 * the callback notes how many credits existed when it ran, so one number proves both that the
 * sequence closed once and that crediting came before closing. The handler is a singleton that
 * must be initialized before a popup is shown.
 */
#include <gtest/gtest.h>

#include "ShopPopupTestSupport.h"
#include "store/CurrencyHandler/LowCurrencyHandler.h"

namespace {

using namespace storetest;

// The engine delegate, counting its credits with their flags.
class CountingWallet : public StoredWallet {
public:
    // The credit is only recorded and not passed to the base class, so no balance changes here.
    void addCredits(long long amount, bool a, bool b, bool c) override {
        credits.push_back(line("credits", amount, a, b, c));
    }
    void addGems(long long amount, bool a, bool b, bool c) override { credits.push_back(line("gems", amount, a, b, c)); }
    // The three flags become letters in argument order: 300 gems with true, false, true give "gems
    // 300 tft". A swapped flag therefore fails the comparison as surely as a wrong amount.
    static std::string line(const char* what, long long amount, bool a, bool b, bool c) {
        return std::string(what) + " " + std::to_string(amount) + (a ? " t" : " f") + (b ? "t" : "f") + (c ? "t" : "f");
    }
    std::vector<std::string> credits;
};

class LowCurrencyHandlerTest : public ShopPopupTest {
protected:
    // counting has a default member initializer, so it already exists when the body hands it to
    // the handler.
    LowCurrencyHandlerTest() {
        LowCurrencyHandler::getInstance()->initialize(counting);
        verifyCatalogue();
    }
    void show(Currency currency) {
        // The callback writes into this fixture, so the sequence must not outlive the test that
        // started it.
        LowCurrencyHandler::showLowCurrencyPopup(currency, scene, [this] {
            closes.push_back(counting->credits.size());
        });
        harness.step(kSettleFrames);
    }
    NormalPopup* popup() { return only<NormalPopup>(); }

    std::shared_ptr<CountingWallet> counting = std::make_shared<CountingWallet>();
    std::vector<size_t> closes;  // the number of credits made when the close callback ran
};

TEST_F(LowCurrencyHandlerTest, ClosingThePopupWithoutItsButtonOpensNothing) {
    show(Currency::COINS);
    // The back key closes the popup without accepting, so the callback runs with no credit made
    // and no shop is added to the scene.
    harness.pressBack();
    harness.step(kSettleFrames);
    EXPECT_EQ(closes, (std::vector<size_t>{0}));
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(LowCurrencyHandlerTest, AcceptingOpensTheShopOnTheCurrencysTabAndCreditsWhatIsBought) {
    show(Currency::GEMS);
    EXPECT_TRUE(harness.tap(harness.find("centerContainer/popupContent/btnOK", popup()->getPopupLayer())));
    harness.step(kSettleFrames);
    PurchaseShopUI* shop = only<PurchaseShopUI>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShopType(), PurchaseShopUI::eShopType::GEMS);
    buyCell(shop, 0);  // 300 gems
    // The purchase is completed by playing the Java side's answer; the product must be the one of
    // the cell just pressed.
    javaAnswers("onSuccess", purchaseAnswer("com.vividoza.slots.gems300", "o-1"));
    harness.step(kSettleFrames);
    // The bought amount is first shown in a collect popup, and the sequence goes on only when that
    // is collected.
    EXPECT_TRUE(harness.tap(harness.find("centerContainer/popupContent/btnCollect", only<CollectPopup>()->getPopupLayer())));
    harness.step(120);
    EXPECT_EQ(counting->credits, (std::vector<std::string>{"gems 300 tft"}));
    // One entry with the value 1: the callback ran once, and the gems had been credited by then.
    EXPECT_EQ(closes, (std::vector<size_t>{1}));
}

TEST_F(LowCurrencyHandlerTest, ClosingTheShopWithoutBuyingCreditsNothing) {
    show(Currency::COINS);
    EXPECT_TRUE(harness.tap(harness.find("centerContainer/popupContent/btnOK", popup()->getPopupLayer())));
    harness.step(kSettleFrames);
    EXPECT_EQ(only<PurchaseShopUI>()->getShopType(), PurchaseShopUI::eShopType::COINS);
    // Here the back key closes the shop, not the first popup, which was already accepted.
    harness.pressBack();
    harness.step(kSettleFrames);
    EXPECT_TRUE(counting->credits.empty());
    EXPECT_EQ(closes, (std::vector<size_t>{0}));
}

TEST_F(LowCurrencyHandlerTest, TheShopsAnswerIsCreditedOnlyWhenPositiveAndThenTheSequenceCloses) {
    const struct {
        Currency currency;
        long long amount;
        std::vector<std::string> credited;
    } cases[] = {
        {Currency::GEMS, 500, {"gems 500 tft"}},
        {Currency::COINS, 2000, {"credits 2000 tft"}},
        {Currency::GEMS, 0, {}},
        {Currency::COINS, -5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        counting->credits.clear();
        closes.clear();
        // Called directly, without popup or shop, so that amounts such as 0 and -5 can be tried as
        // answers.
        LowCurrencyHandler::onShopClosed(c.currency, c.amount, [this] { closes.push_back(counting->credits.size()); });
        EXPECT_EQ(counting->credits, c.credited);
        // Each case closes once, whatever the amount. For 500 gems the callback sees 1 credit; for
        // -5 coins it sees 0.
        EXPECT_EQ(closes, (std::vector<size_t>{c.credited.size()}));
    }
    LowCurrencyHandler::onShopClosed(Currency::GEMS, 1, nullptr);  // an empty close callback is not called
}

TEST_F(LowCurrencyHandlerTest, ShowingBeforeInitializeBreaksItsRule) {
    // The fixture's constructor has already initialized the handler, so that instance must go
    // before the rule can be broken.
    LowCurrencyHandler::destroyInstance();
    engine::testing::expectViolation([this] { LowCurrencyHandler::showLowCurrencyPopup(Currency::COINS, scene, [] {}); },
                                     LowCurrencyHandler::kNotInitializedRule);
    // The rule is checked before anything is added to the scene.
    EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
