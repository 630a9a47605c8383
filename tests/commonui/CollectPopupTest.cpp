/*
 * Drives a reward popup from opening to the callback that reports the reward. The first test steps
 * through appear, icon flight and disappear, using the step counts below, while the fixture
 * gathers reported rewards and the inherited flights list gathers the flight events. The other
 * tests look at the gem variant, the layout of the amount, the texts and sound on opening, the
 * compact scene and the rejected amounts.
 */
#include <string>
#include <utility>
#include <vector>

#include "RewardPopupTestSupport.h"
#include "commonui/CollectPopup.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

using commonuitest::RewardPopupTest;

namespace {

// The collect scenes appear in 17 steps and disappear in 13; the flight gets 1.1 s, 66 steps.
constexpr int kAppearSteps = 17;
// The first test takes 65 of these steps and then one more, so a flight wait that ends a single
// step early or late is caught.
constexpr int kFlightWaitSteps = 66;
constexpr int kDisappearSteps = 13;

class CollectPopupTest : public RewardPopupTest {
protected:
    using Reward = std::pair<Currency, long long>;

    // create attaches the popup to scene itself, so callers never add it. The callback appends to
    // rewards, which makes a repeated report visible as a second entry.
    CollectPopup* open(long long amount, Currency currency, const std::string& descriptionKey = "rate_desc") {
        return CollectPopup::create(scene, "rate_title", descriptionKey, amount, currency,
                                    [this](Currency c, long long a) { rewards.emplace_back(c, a); });
    }
    // The search starts at this popup's own layer, so a node of the same name elsewhere in the
    // scene is not picked up.
    engine::Node* content(CollectPopup* popup) {
        return harness.find("centerContainer/popupContent", popup->getPopupLayer());
    }
    engine::Node* node(CollectPopup* popup, const std::string& name) { return harness.find(name, content(popup)); }

    std::vector<Reward> rewards;
};

TEST_F(CollectPopupTest, EveryWayOutFliesTheRewardFromTheCollectButtonWaitsAndThenReportsItOnce) {
    const struct {
        const char* how;
        const char* button;  // null: the back key
    } ways[] = {{"collect button", "btnCollect"}, {"close button", "btnClose"}, {"back key", nullptr}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // The counts below are per way out, so whatever the previous pass recorded has to go
        // first.
        rewards.clear();
        flights.clear();
        harness.audio().clear();
        // The popup leaves the scene during the test. This reference keeps it alive so that
        // getParent can still be called on it afterwards.
        engine::RefPtr<CollectPopup> popup = open(500, Currency::COINS);
        ASSERT_TRUE(popup);
        harness.step(kAppearSteps);
        // Read before the way out is taken, because the flight must start at the collect button
        // even when the close button or the back key ended the popup.
        const engine::Vec2 buttonWorld = worldPositionOf(node(popup.get(), "btnCollect"));
        if (way.button != nullptr) {
            EXPECT_TRUE(harness.tap(node(popup.get(), way.button)));
        } else {
            harness.pressBack();
        }
        ASSERT_EQ(flights.size(), 1u);
        EXPECT_EQ(flights[0].type, IconFlyAnimationEvent::COINS);
        EXPECT_EQ(flights[0].start, buttonWorld);
        EXPECT_EQ(countSound("btn-click"), 1u);
        EXPECT_EQ(countSound("Default_PopUpsDisapear_Sound"), 1u);

        // While the icons fly: every touch swallowed, the back key off, the disappear not begun.
        harness.step(kFlightWaitSteps - 1);
        harness.tap(node(popup.get(), "btnCollect"));
        harness.tap(node(popup.get(), "btnClose"));
        harness.pressBack();
        EXPECT_EQ(countSound("btn-click"), 1u);
        EXPECT_EQ(flights.size(), 1u);
        // 66 is a timeline frame here, not the number of wait steps: 17 + 65 steps have passed
        // since opening and the frame is still below it.
        EXPECT_LT(popup->getTimeline()->getCurrentFrame(), 66);
        harness.step();
        EXPECT_EQ(popup->getTimeline()->getCurrentFrame(), 66);  // the disappear animation starts

        // After 12 of the 13 steps nothing is reported yet; the 13th both reports the reward and
        // detaches the popup.
        harness.step(kDisappearSteps - 1);
        EXPECT_TRUE(rewards.empty());
        harness.step();
        EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::COINS, 500}}));
        EXPECT_EQ(popup->getParent(), nullptr);
        // Thirty spare steps give a second report or a second flight the time to show up.
        harness.step(30);
        EXPECT_EQ(rewards.size(), 1u);
        EXPECT_EQ(flights.size(), 1u);
    }
}

TEST_F(CollectPopupTest, AGemRewardShowsOnlyTheGemAndFliesGems) {
    engine::RefPtr<CollectPopup> popup = open(20, Currency::GEMS);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(visibleAt(content(popup.get()), "gemIcon"));
    EXPECT_FALSE(visibleAt(content(popup.get()), "coinIcon"));
    harness.step(kAppearSteps);
    harness.tap(node(popup.get(), "btnClose"));
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].type, IconFlyAnimationEvent::GEMS);
    // 66 + 13 = 79 steps cover flight and disappear in one go, since the border between them is
    // checked in the test above.
    harness.step(kFlightWaitSteps + kDisappearSteps);
    EXPECT_EQ(rewards, (std::vector<Reward>{{Currency::GEMS, 20}}));
}

TEST_F(CollectPopupTest, TheAmountIsGroupedByThousandsWithTheIconJustLeftOfItWhateverItsLength) {
    const struct {
        long long amount;
        const char* shown;
    } cases[] = {{5, "5"}, {5000, "5,000"}, {1234567, "1,234,567"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        engine::RefPtr<CollectPopup> popup = open(c.amount, Currency::COINS);
        ASSERT_TRUE(popup);
        auto* credits = dynamic_cast<engine::ui::BitmapText*>(node(popup.get(), "txtCredits"));
        ASSERT_NE(credits, nullptr);
        EXPECT_EQ(credits->getString(), c.shown);
        for (const char* icon : {"coinIcon", "gemIcon"}) {
            engine::Node* sprite = node(popup.get(), icon);
            // Both icons share one position, worked out from the coin's width even for the gem.
            // With a text 100 wide and a coin 50 wide, the icon's x lies 50 + 30 = 80 left of the
            // text's x. For centred, unscaled nodes that leaves a gap of 5.
            const float expectedX =
                credits->getPositionX() - (credits->getBoundingBox().size.width * 0.5f +
                                           node(popup.get(), "coinIcon")->getContentSize().width * 0.6f);
            EXPECT_FLOAT_EQ(sprite->getPositionX(), expectedX) << icon;
            EXPECT_FLOAT_EQ(sprite->getPositionY(), credits->getPositionY()) << icon;
            EXPECT_LT(sprite->getBoundingBox().getMaxX(), credits->getBoundingBox().getMinX()) << icon;
        }
        // Taken out at once so that the next case opens its popup without this one in the scene.
        popup->removeFromParent(true);
    }
}

TEST_F(CollectPopupTest, ItShowsTheLocalizedTextsAndPlaysTheSuccessSoundOnAppear) {
    engine::RefPtr<CollectPopup> popup = open(500, Currency::COINS);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getPopupLayer()->getName(), "CollectPopup");
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(textAt(content(popup.get()), "txtTitle"), localized("rate_title"));
    EXPECT_EQ(textAt(content(popup.get()), "txtDescription"), localized("rate_desc"));
    EXPECT_EQ(textAt(content(popup.get()), "btnCollect/label"), localized("common_collect_text"));
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SuccessPopUp_Sound"});
    // The popup data holds the texts after localization, not the keys that were passed to create.
    EXPECT_EQ(popup->getPopupData(),
              CollectPopup::PopupData(localized("rate_title"), localized("rate_desc"), 500, Currency::COINS));
    popup->removeFromParent(true);
}

TEST_F(CollectPopupTest, AnEmptyDescriptionKeyUsesTheCompactSceneAndNeverLooksForADescription) {
    engine::RefPtr<CollectPopup> popup = open(500, Currency::COINS, "");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getPopupLayer()->getName(), "MysteryBonusPopup");
    EXPECT_TRUE(popup->getPopupData().description.empty());
    EXPECT_EQ(textAt(content(popup.get()), "txtCredits"), "500");
    for (const std::string& line : crashLogLines()) {
        EXPECT_EQ(line.find("txtDescription"), std::string::npos) << line;
    }
    popup->removeFromParent(true);
}

TEST_F(CollectPopupTest, AnAmountOfZeroOrLessBreaksTheContractAndAttachesNothing) {
    // The last value is the smallest long long. It is written as a subtraction because
    // 9223372036854775808 does not fit the type and so cannot be negated as a literal.
    for (long long amount : {0LL, -1LL, -9223372036854775807LL - 1}) {
        SCOPED_TRACE(amount);
        // Counted before the call, so a popup attached ahead of the amount check would show as one
        // child more.
        const size_t children = scene->getChildrenCount();
        EXPECT_EQ(violationOf([&] { open(amount, Currency::COINS); }), "Check reward amount!! Should be > 0");
        EXPECT_EQ(scene->getChildrenCount(), children);
    }
}

}  // namespace
