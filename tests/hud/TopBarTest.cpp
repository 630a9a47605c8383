/*
 * Runs the top bar on its real scene file and checks what a player would see, hear and trigger:
 * rolling numbers, effects, experience bars, icon flights, the deal timer and the buy buttons.
 * Changes enter through the player's progress, dispatched events, the purchase handler or direct
 * calls on the bar, and results are read from named nodes under the current panel. Time moves only
 * when a test steps the harness or advances its clock, so durations can be checked exactly. A test
 * that needs a second bar removes the old panel first, then calls addTopBar, which replaces
 * topPanel. State such as a ready store or a running deal must be set before the bar is built when
 * the test is about its starting look.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HudTestSupport.h"
#include "../support/ScreenSizes.h"
#include "commonui/AnimationsContainer.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/ResolutionSelector.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "hud/topbar/DropDownMenu.h"
#include "hud/topbar/ExperienceUpdater.h"
#include "commonui/IconFlyAnimationEvent.h"
#include "support/PurchasePromotions.h"
#include "store/IAPPromoManager.h"

namespace hudtest {
namespace {

using engine::ui::BitmapText;
using engine::ui::Button;

// The tint expected on a disabled button; an enabled one is expected to be white.
const engine::Color3B kGrey(192, 192, 192);
const engine::Color3B kWhite(255, 255, 255);

// A top bar on a player with 0 credits and 0 gems at level 0; the custom events it sends are
// recorded by name.
class TopBarTest : public HudTest {
protected:
    explicit TopBarTest(engine::testing::HarnessOptions options = commonuitest::resourcesOptions())
        : HudTest(std::move(options)) {
        // The call takes a difference, not a new balance, so subtracting the current amount gives
        // 0: a balance of 5,000 is changed by -5,000. It happens before a bar exists, so no roll
        // is left running when a test adds one.
        player->changeCreditsBy(-player->getCurrentCredits(), false, false, false);
        player->changeGemsBy(-player->getCurrentGems(), false, false, false);
        for (const char* name : {"OPEN_PURCHASE_SHOP", "ON_PROMOTION_BUTTON_PRESSED"}) {
            listeners.push_back(scene->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::CustomEvent*) { events.push_back(name); }));
        }
    }
    // The callbacks write into events through this, so they are removed before that member is
    // destroyed.
    ~TopBarTest() override {
        for (engine::EventListener* listener : listeners) {
            scene->getEventDispatcher()->removeEventListener(listener);
        }
    }

    template <class T>
    T* node(const std::string& name) const {
        // Starting at topPanel keeps the search to the present bar, including after a test has
        // swapped one panel for another.
        return harness.findAs<T>("**/" + name, topPanel);
    }
    engine::Timeline* buyCoinsGlow() const {
        engine::Node* corner = node<engine::Node>("nodeBuyCoinsButton");
        // The glow runs as an action on the corner node, filed under the node's own tag, so that
        // tag is also the key to fetch it. Callers use the result unchecked and therefore need a
        // bar in place.
        return dynamic_cast<engine::Timeline*>(corner->getActionByTag(corner->getTag()));
    }
    // The full buttons and the half-width ones of the deal layout, listed together because the
    // store and the owner must switch all four alike, whichever layout is showing.
    std::vector<Button*> buyButtons() const {
        return {node<Button>("btnShop"), node<Button>("btnBuyCoins"), node<Button>("btnHalfBuyCoins"),
                node<Button>("btnHalfDeal")};
    }
    // The listener receives the caller's own record and may write to it; the flight test reads the
    // corrected end position back from the same object.
    void dispatchFlight(IconFlyAnimationEvent& flight) {
        scene->getEventDispatcher()->dispatchCustomEvent(IconFlyAnimationEvent::kEventName, &flight);
    }
    // Each flight started is one container on the popup layer, so the list's size is the number of
    // flights still going. Children of other types are passed over.
    std::vector<AnimationsContainer*> flightsOnPopupLayer() const {
        std::vector<AnimationsContainer*> found;
        for (engine::Node* child : popupLayer->getChildren()) {
            if (auto* container = dynamic_cast<AnimationsContainer*>(child)) {
                found.push_back(container);
            }
        }
        return found;
    }

    std::vector<engine::EventListener*> listeners;
    std::vector<std::string> events;
};

// The same top bar on each screen shape, its panel scaled to the visible width.
class TopBarOnScreensTest : public TopBarTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // GetParam is static in GoogleTest, so it can be read here before the parameter base is
    // constructed. The size has to go into the options because the harness and scene are built by
    // the base constructors.
    TopBarOnScreensTest() : TopBarTest(test_support::onScreen(commonuitest::resourcesOptions(), GetParam())) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, TopBarOnScreensTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

TEST_F(TopBarTest, OurScenesCarryEveryNodeTheTopBarAndItsMenuLookFor) {
    for (TopBarType kind : {TopBarType::InGame, TopBarType::MainMenu}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The first pass has no panel yet; on the second the in-game bar must go, or two bars
        // would share the scene.
        if (topPanel != nullptr) {
            topPanel->removeFromParent();
        }
        // Starts the log afresh, so that a line found below belongs to the kind being checked.
        javaPart->clear();
        TopBar* topBar = addTopBar(kind);
        ASSERT_NE(topBar, nullptr);
        EXPECT_EQ(topBar->getParent(), topPanel);
        EXPECT_NE(topBar->getDropDownMenu(), nullptr);
        EXPECT_TRUE(javaPart->crashLogLines().empty());
        EXPECT_TRUE(harness.softAssertions().empty());
    }
}

TEST_F(TopBarTest, TheSceneButtonAndTheWideBarsFollowTheKind) {
    addTopBar(TopBarType::InGame);
    EXPECT_FALSE(node<Button>("btnShop")->isVisible());
    EXPECT_TRUE(node<Button>("btnBack")->isVisible());
    EXPECT_TRUE(node<engine::Node>("nodeRegularProgressBarBig")->isVisible());
    EXPECT_FALSE(node<engine::Node>("nodeRegularProgressBarSmall")->isVisible());
    EXPECT_TRUE(node<engine::Node>("regularNode")->isVisible());
    EXPECT_FALSE(node<engine::Node>("blastNode")->isVisible());
    EXPECT_EQ(node<BitmapText>("txtCreditsValue")->getString(), "0");
    EXPECT_EQ(node<BitmapText>("txtStarsValue")->getString(), "0");

    topPanel->removeFromParent();
    TopBar* lobby = addTopBar(TopBarType::MainMenu);
    EXPECT_TRUE(node<Button>("btnShop")->isVisible());
    EXPECT_FALSE(node<Button>("btnBack")->isVisible());
    // True swaps the big regular bars for the small ones and shows the small blast bars beside
    // them. The ruby position must follow the swap, because it is taken from the percentage text
    // of the set in use.
    lobby->switchExpProgress(true);
    EXPECT_FALSE(node<engine::Node>("nodeRegularProgressBarBig")->isVisible());
    EXPECT_TRUE(node<engine::Node>("nodeRegularProgressBarSmall")->isVisible());
    EXPECT_TRUE(node<engine::Node>("nodeLevelBlastSmall")->isVisible());
    EXPECT_FALSE(node<engine::Node>("nodeLevelBlastBig")->isVisible());
    EXPECT_EQ(lobby->getRubyGlobalPosition(), node<engine::Node>("txtRubyProgressPercentageSmall")->getWorldPosition());
    lobby->switchExpProgress(false);
    EXPECT_EQ(lobby->getRubyGlobalPosition(), node<engine::Node>("txtRubyProgressPercentageBig")->getWorldPosition());
}

TEST_F(TopBarTest, ACreditsChangeWithoutFlagsRollsSilentlyOverTwoSecondsWithoutEffect) {
    addTopBar();
    BitmapText* credits = node<BitmapText>("txtCreditsValue");
    setCredits(1000, false, false);
    harness.stepSeconds(1.0);
    const std::string halfway = credits->getString();
    EXPECT_NE(halfway, "0");
    EXPECT_NE(halfway, "1,000");
    // Brings the total to 2.05 s, a little past the two-second roll, so the final number does not
    // depend on the last frame landing exactly on the end.
    harness.stepSeconds(1.05);
    EXPECT_EQ(credits->getString(), "1,000");
    // The number rolls whatever the flags say; without the animate flag the counting sound stays
    // off, and without the particle flag the coin effect stays hidden.
    EXPECT_EQ(countSound("fx-bee"), 0u);
    EXPECT_FALSE(node<engine::Node>("nodeCoinsFx")->isVisible());
}

TEST_F(TopBarTest, ASecondChangeMidRollStartsAFreshRollFromTheShownNumber) {
    addTopBar();
    BitmapText* credits = node<BitmapText>("txtCreditsValue");
    setCredits(1000, true, false);
    harness.stepSeconds(1.0);
    // Parsed back from the label, whose text has thousands separators. The tolerance of 30 allows
    // for the roll advancing frame by frame.
    const double shown = CommonModuleUtils::getNumberFromFormattedString(credits->getString());
    EXPECT_NEAR(shown, 500, 30);
    EXPECT_GT(countSound("fx-bee"), 0u);
    // Arrives while the first roll is at about 500. One second later the label should read about
    // (500 + 2000) / 2 = 1,250; a roll restarted from 0 would show 1,000 and one from the old
    // target 1,500, both well outside the tolerance.
    setCredits(2000, false, false);
    harness.stepSeconds(1.0);
    // Halfway from the number shown at the change, not from 0 or from 1,000.
    EXPECT_NEAR(CommonModuleUtils::getNumberFromFormattedString(credits->getString()), (shown + 2000) / 2, 30);
    harness.stepSeconds(1.05);
    EXPECT_EQ(credits->getString(), "2,000");
}

TEST_F(TopBarTest, TwoEffectsInQuickSuccessionPlayTheEffectOnceAndHideBothAtItsEnd) {
    addTopBar();
    setCredits(500, false, true);
    EXPECT_TRUE(node<engine::Node>("nodeCoinsFx")->isVisible());
    // The gem change comes 10 frames into the effect. Thirty more reach frame 40, where both nodes
    // hide; had the second change restarted the effect, it would still have 10 frames to go.
    harness.step(10);
    player->changeGemsBy(5, false, true, true);
    EXPECT_TRUE(node<engine::Node>("nodeGemFx")->isVisible());
    harness.step(30);  // "particleFx" spans frames 0 to 40 from the first change
    EXPECT_FALSE(node<engine::Node>("nodeCoinsFx")->isVisible());
    EXPECT_FALSE(node<engine::Node>("nodeGemFx")->isVisible());
    harness.stepSeconds(2.0);
    EXPECT_EQ(node<BitmapText>("txtGemsValue")->getString(), "5");  // rolled up, silently
}

TEST_F(TopBarTest, ExperienceMovesBothBarPairsUnderOneKeyEachOnItsOwnAndCanLightTheEffect) {
    TopBar* topBar = addTopBar();
    // With the fixture's limits, level 0 completes at 1000 and level 1 at 2000. The target of 1000
    // within level 1 is therefore one full level plus half of the next, which is the 50% read at
    // the end.
    topBar->updateExperience(1, 1000, true);
    EXPECT_TRUE(node<engine::Node>("nodeXpFx")->isVisible());
    ExperienceUpdater* regular = topBar->getRegularExperienceUpdater();
    ExperienceUpdater* blast = topBar->getBlastExperienceUpdater();
    EXPECT_TRUE(regular->isProcessing());
    EXPECT_TRUE(blast->isProcessing());
    // The target is a tenth of level 0, so this pair is done within the next second. The regular
    // pair must keep its own target and pace, although both were set off by the same call.
    blast->update(0, 100);  // the offer bars head for a nearer target; the regular ones go on
    harness.stepSeconds(1.0);
    EXPECT_FALSE(blast->isProcessing());
    EXPECT_TRUE(regular->isProcessing());
    // Together with the second already stepped this makes 6.05 s, just over the 4 s + 2 s that the
    // regular bars need.
    harness.stepSeconds(5.05);  // 4 s for level 0, then half of level 1
    EXPECT_FALSE(regular->isProcessing());
    EXPECT_EQ(regular->getCurrentStarAmount(), 1);
    EXPECT_DOUBLE_EQ(regular->getCurrentRubiesAmount(), 1000);
    EXPECT_EQ(node<BitmapText>("txtRubyProgressPercentageBig")->getString(), "50%");
    EXPECT_FALSE(node<engine::Node>("nodeXpFx")->isVisible());
}

TEST_P(TopBarOnScreensTest, CoinsFlyToTheCoinIconGemsToTheGemIconOtherKindsToTheirOwnTarget) {
    TopBar* topBar = addTopBar();
    const engine::Vec2 coinIcon = node<engine::Sprite>("coinIcon")->getWorldPosition();
    const engine::Vec2 gemIcon = node<engine::Sprite>("gemIcon")->getWorldPosition();
    EXPECT_EQ(topBar->getCoinGlobalPosition(), coinIcon);
    EXPECT_EQ(topBar->getGemGlobalPosition(), gemIcon);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    for (const engine::Vec2& icon : {coinIcon, gemIcon}) {
        // Strict bounds on both axes: an icon on or beyond the edge would send the flight out of
        // sight on that screen shape.
        EXPECT_TRUE(icon.x > 0 && icon.x < visible.width && icon.y > 0 && icon.y < visible.height)
            << "on the screen: " << icon.x << ", " << icon.y;
    }
    struct Case {
        int type;
        engine::Vec2 end;
    };
    const engine::Vec2 own(300, 200);
    // Each record starts with the same end position. Types 0 and 1 must have it replaced by their
    // icon's place, while type 2 must keep it.
    for (const Case& c : {Case{0, coinIcon}, Case{1, gemIcon}, Case{2, own}}) {
        SCOPED_TRACE(c.type);
        IconFlyAnimationEvent flight(static_cast<IconFlyAnimationEvent::AnimationType>(c.type), engine::Vec2(1000, 500));
        flight.m_endPosition = own;
        flight.m_iconCount = 2;
        dispatchFlight(flight);
        EXPECT_EQ(flight.m_endPosition, c.end);
    }
    // No time has been stepped since the first dispatch, so all three flights are still there,
    // including the one with its own target.
    EXPECT_EQ(flightsOnPopupLayer().size(), 3u);
    harness.stepSeconds(2.0);
    EXPECT_TRUE(flightsOnPopupLayer().empty());
}

TEST_F(TopBarTest, AFlightOutlivesTheRecordItWasSentWith) {
    addTopBar();
    int completions = 0;
    {
        auto flight = std::make_unique<IconFlyAnimationEvent>(IconFlyAnimationEvent::COINS, engine::Vec2(1000, 500));
        // Counts how often the callback runs: it must be once for the flight, and the counter
        // outlives the record that carried the callback.
        flight->m_onComplete = [&completions] { ++completions; };
        dispatchFlight(*flight);
    }  // the sender's record is gone before the first icon moves
    // Without a flight the waiting below would prove nothing, so the test stops here if none was
    // started.
    ASSERT_EQ(flightsOnPopupLayer().size(), 1u);
    harness.stepSeconds(2.5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(flightsOnPopupLayer().empty());
}

TEST_F(TopBarTest, AFlightWithoutItsRecordBreaksTheContract) {
    TopBar* topBar = addTopBar();
    // The event is handed straight to the handler with no user data set, so the handler itself has
    // to notice the missing record.
    engine::CustomEvent event(IconFlyAnimationEvent::kEventName);
    expectViolation([&] { topBar->onShowIconFlyAnimation(&event); }, "Userdata should not be NULL");
}

TEST_F(TopBarTest, TheDealButtonCountsDownAValidatedTimeLimitedPromotionEverySecond) {
    ResolutionSelector::setResolution();  // as the start-up does before the promotions are read
    struct Case {
        int minutes;
        double elapsed;
        const char* shown;
    };
    // One minute less 59 s leaves 1 s. 1667 minutes are 100,020 s, less 20 s is 100,000 s, which
    // is 27 h 46 min 40 s: hours run past 24 and are not turned into days.
    for (const Case& c : {Case{1, 59, "00:00:01"}, Case{1667, 20, "27:46:40"}}) {
        SCOPED_TRACE(c.shown);
        if (topPanel != nullptr) {
            topPanel->removeFromParent();
        }
        // Drops the handler of the previous case, so that its deal cannot be the one the next bar
        // shows.
        PurchaseShopHandler::destroyInstance();
        test_support::runningDeal("deal", c.minutes);
        harness.advanceClock(c.elapsed);
        addTopBar();
        EXPECT_TRUE(node<engine::Node>("nodeBuyCoinsDeal")->isVisible());
        EXPECT_FALSE(node<engine::Node>("nodeBuyCoins")->isVisible());
        EXPECT_EQ(node<BitmapText>("txtDealTimer")->getString(), c.shown);
    }
    // One more second of frames takes the second case from 27:46:40 to 27:46:39, showing that the
    // label is refreshed and not just set at creation.
    harness.stepSeconds(1.0);
    EXPECT_EQ(node<BitmapText>("txtDealTimer")->getString(), "27:46:39");

    // A promotion whose store items were not found, or one that ended, gives the full button back.
    PurchaseShopHandler::getInstance()->getActiveTimeLimitedIAPPromotion()->m_isStoreItemsValidated = false;
    // No event tells the bar about the changed flag; it is noticed when the countdown next
    // updates, within this second.
    harness.stepSeconds(1.0);
    EXPECT_FALSE(node<engine::Node>("nodeBuyCoinsDeal")->isVisible());
    EXPECT_TRUE(node<engine::Node>("nodeBuyCoins")->isVisible());
}

TEST_F(TopBarTest, BuyButtonsAndTheirGlowWaitForTheStoreAndForTheOwner) {
    TopBar* topBar = addTopBar();
    // The owner's permission is enough for the menu and back buttons. The buy buttons also need
    // the store's products, so they stay grey and the glow rests on its first frame.
    topBar->enableButtons(true);
    EXPECT_TRUE(node<Button>("btnMenu")->isEnabled());
    EXPECT_TRUE(node<Button>("btnBack")->isEnabled());
    for (Button* button : buyButtons()) {
        SCOPED_TRACE(button->getName());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->getColor(), kGrey);
    }
    EXPECT_FALSE(buyCoinsGlow()->isPlaying());
    EXPECT_EQ(buyCoinsGlow()->getCurrentFrame(), 0);

    // The second condition is now met, and the bar reacts to the store's event without another
    // call to enableButtons.
    PurchaseShopHandler::getInstance()->onProductsRequestSuccess();
    for (Button* button : buyButtons()) {
        SCOPED_TRACE(button->getName());
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->getColor(), kWhite);
    }
    EXPECT_TRUE(buyCoinsGlow()->isPlaying());

    // The owner's refusal outweighs a ready store; the glow must also rewind to frame 0 and not
    // freeze partway.
    topBar->enableButtons(false);
    EXPECT_FALSE(node<Button>("btnMenu")->isEnabled());
    EXPECT_EQ(node<Button>("btnBack")->getColor(), kGrey);
    EXPECT_FALSE(buyCoinsGlow()->isPlaying());
    EXPECT_EQ(buyCoinsGlow()->getCurrentFrame(), 0);
    for (Button* button : buyButtons()) {
        EXPECT_FALSE(button->isEnabled());
    }
}

TEST_F(TopBarTest, AfterTheOwnerDisabledTheBarTheStoreEventEnablesOnlyTheMenusBuyCredits) {
    TopBar* topBar = addTopBar();
    topBar->enableButtons(false);
    // The reverse order: the store becomes ready while the owner's refusal stands, so this event
    // must not light the bar's own buttons.
    PurchaseShopHandler::getInstance()->onProductsRequestSuccess();
    for (Button* button : buyButtons()) {
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_FALSE(buyCoinsGlow()->isPlaying());
    // Called directly because btnMenu is disabled along with the rest of the bar. The menu's buy
    // button depends on the store and not on the owner's switch.
    topBar->getDropDownMenu()->menuButtonPressed();
    EXPECT_TRUE(node<Button>("menuBtnBuyCredits")->isEnabled());
}

TEST_F(TopBarTest, AReadyStoreEnablesTheBuyButtonsAndTheGlowFromTheStart) {
    // The store's event fires before the bar exists, so the bar cannot hear it and has to ask for
    // the state when it is created.
    PurchaseShopHandler::getInstance()->onProductsRequestSuccess();
    addTopBar(TopBarType::MainMenu);
    for (Button* button : buyButtons()) {
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_TRUE(buyCoinsGlow()->isPlaying());
}

TEST_P(TopBarOnScreensTest, ButtonsReportTheirPlaceAndAskTheShell) {
    ResolutionSelector::setResolution();  // as the start-up does before the promotions are read
    PurchaseShopHandler::getInstance()->onProductsRequestSuccess();
    addTopBar(TopBarType::MainMenu);
    harness.tap(node<Button>("btnShop"));
    harness.tap(node<Button>("btnBuyCoins"));
    topPanel->removeFromParent();
    // The deal must be running before the second bar is built, so that the half-width buttons are
    // on show and can be tapped.
    test_support::runningDeal("deal", 60);
    addTopBar(TopBarType::InGame);
    harness.tap(node<Button>("btnHalfBuyCoins"));
    harness.tap(node<Button>("btnHalfDeal"));
    EXPECT_EQ(uiEvents(), (std::vector<std::string>{"btnShop/main_menu/button/click", "btnBuyCoins/main_menu/button/click",
                                                     "btnHalfBuyCoins/level_scene/button/click",
                                                     "btnHalfDeal/level_scene/button/click"}));
    // Three of the four taps ask for the shop; the deal button alone asks for the promotion.
    EXPECT_EQ(events, (std::vector<std::string>{"OPEN_PURCHASE_SHOP", "OPEN_PURCHASE_SHOP", "OPEN_PURCHASE_SHOP",
                                                "ON_PROMOTION_BUTTON_PRESSED"}));
    EXPECT_EQ(countSound("btn-click"), 4u);
}

TEST_F(TopBarTest, TheBackButtonOnlyClicksUntilItHasACallback) {
    TopBar* topBar = addTopBar();
    Button* back = node<Button>("btnBack");
    harness.tap(back);
    EXPECT_EQ(countSound("btn-click"), 1u);
    // Without a callback the tap is heard but not reported to analytics; the report starts once
    // there is something to go back to.
    EXPECT_TRUE(uiEvents().empty());
    int backs = 0;
    topBar->setBackButtonCallback([&backs] { ++backs; });
    harness.tap(back);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(uiEvents(), (std::vector<std::string>{"btnBack/level_scene/button/click"}));
    EXPECT_EQ(countSound("btn-click"), 2u);
}

TEST_F(TopBarTest, AGoneTopBarLeavesNoListenerBehind) {
    addTopBar();
    topPanel->removeFromParent();
    harness.step();
    setCredits(100, true, true);  // nobody listens any more
    // A listener left behind would start a flight here, which would show up as a container on the
    // popup layer.
    IconFlyAnimationEvent flight(IconFlyAnimationEvent::COINS, engine::Vec2());
    dispatchFlight(flight);
    EXPECT_TRUE(flightsOnPopupLayer().empty());
}

}  // namespace
}  // namespace hudtest
