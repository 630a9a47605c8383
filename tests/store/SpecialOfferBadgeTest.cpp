/*
 * Checks the badges that running offers put on the scene: their changing label, their tooltip,
 * their stacking and the ways they move. An offer is first set up through the tables, then its
 * badge is shown through SpecialOfferHandler and looked up again by type. Time passes through the
 * harness, so the waits follow the test clock. The handler keeps the banner offset for the badges
 * as a group, so it also reaches a badge shown later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpecialOfferDialogTestSupport.h"
#include "engine/base/Clock.h"
#include "engine/ui/BitmapText.h"
#include "hud/HudLayer.h"
#include "store/SpecialOffer/UI/FreeSpinsMultiplierBadge.h"
#include "store/SpecialOffer/UI/ISpecialOfferBadge.h"
#include "store/SpecialOffer/UI/WinMultiplierBadge.h"

namespace {

using engine::Value;
using Lines = std::vector<std::string>;
using Type = SpecialOfferType;

class SpecialOfferBadgeTest : public offertest::SpecialOfferDialogTest {
protected:
    // Null when the type has no badge on show, which the tests use to see that one has gone.
    // label() does not check for this, so call it only while the badge is shown.
    ISpecialOfferBadge* badge(Type type) const {
        return dynamic_cast<ISpecialOfferBadge*>(SpecialOfferHandler::getActiveBadge(type));
    }
    std::string label(Type type) const { return badge(type)->getLabel()->getString(); }
    // Frames enough for the label's switch to play through.
    void switchPlays() { harness.step(60); }
};

TEST_F(SpecialOfferBadgeTest, TheLabelAlternatesEveryThreeSecondsBetweenTheOfferAndTheTimeLeft) {
    // The length is given in minutes: 4 * 24 * 60 is 5760, or four days. The start is set so that
    // 600 seconds are left, which is why the label below begins with "00:0".
    offertables::runOffer(Type::WIN_MULTIPLIER, 600, 3, {}, 4 * 24 * 60);
    ASSERT_TRUE(SpecialOfferHandler::showOfferBadge(scene, Type::WIN_MULTIPLIER));
    EXPECT_EQ(label(Type::WIN_MULTIPLIER), "ALL WINS x3");
    harness.stepSeconds(2.9);
    EXPECT_EQ(label(Type::WIN_MULTIPLIER), "ALL WINS x3");
    // Brings the total to three seconds, when the switch begins. The text is read only after the
    // switch has played.
    harness.stepSeconds(0.1);
    switchPlays();
    EXPECT_EQ(label(Type::WIN_MULTIPLIER).substr(0, 4), "00:0") << "the time left";
    const struct {
        int64_t secondsLeft;
        const char* shown;
    } cases[] = {{90000, "1 DAY LEFT"}, {172800, "2 DAYS LEFT"}, {86399, "23:59:59"}, {-5, "00:00:00"}};
    // The offer is changed in place, so the badge sees the new start time without the offer being
    // loaded again.
    auto& running = const_cast<SpecialOfferDataModel&>(offer("offerWinMultiplier"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Start plus four days is the end, so this places the end `secondsLeft` from now. For
        // 90000 the start is now - 255600, and 90000 / 86400 gives one whole day. Exactly 172800
        // counts as two days, 86399 falls to the clock form, and -5 is held at zero.
        running.m_startTime = engine::Clock::nowMilliseconds() / 1000 + c.secondsLeft - 4 * 24 * 3600;
        // Called directly, so the label is written again at once without the clock moving away
        // from the value just set.
        badge(Type::WIN_MULTIPLIER)->onUpdate(1.0f);
        EXPECT_EQ(label(Type::WIN_MULTIPLIER), c.shown);
    }
    running.m_startTime = engine::Clock::nowMilliseconds() / 1000;
    harness.stepSeconds(2.0);
    switchPlays();
    EXPECT_EQ(label(Type::WIN_MULTIPLIER), "ALL WINS x3");
    EXPECT_TRUE(SpecialOfferHandler::hideOfferBadge(Type::WIN_MULTIPLIER));
    harness.step();
    // Looked up one frame after the hide call, which has already reported success.
    EXPECT_EQ(badge(Type::WIN_MULTIPLIER), nullptr);
}

TEST_F(SpecialOfferBadgeTest, TheTooltipOpensForThreeSecondsAndAnyTapClosesIt) {
    offertables::runOffer(Type::FREE_SPINS_MULTIPLIER, 600, 2);
    ASSERT_TRUE(SpecialOfferHandler::showOfferBadge(scene, Type::FREE_SPINS_MULTIPLIER));
    engine::Node* tooltip = badge(Type::FREE_SPINS_MULTIPLIER)->getTooltip();
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtDescription", scene)->getString(),
              "Free spins you win count 2 times while this offer runs.");
    ASSERT_TRUE(tap("**/btnSpecialOffer"));
    EXPECT_TRUE(tooltip->isVisible());
    harness.stepSeconds(2.9f);
    EXPECT_TRUE(tooltip->isVisible());
    // 2.9 + 0.2 passes the three seconds, so the tooltip closes by itself without a tap.
    harness.stepSeconds(0.2f);
    EXPECT_FALSE(tooltip->isVisible());

    ASSERT_TRUE(tap("**/btnSpecialOffer"));
    EXPECT_TRUE(tooltip->isVisible());
    // The button would normally open the tooltip, so this tap must be used up by the closing. If
    // it also reached the button, the tooltip would be open again.
    tap("**/btnSpecialOffer");
    EXPECT_FALSE(tooltip->isVisible()) << "the button closes it without opening it again";
    ASSERT_TRUE(tap("**/btnSpecialOffer"));
    EXPECT_TRUE(tooltip->isVisible());
    // The tap result tells whether something took the touch. A tap outside closes the tooltip and
    // still passes on to what lies below, while a tap on its background is kept.
    EXPECT_FALSE(harness.tapAt(engine::Vec2(1024, 900))) << "outside: closed, not swallowed";
    EXPECT_FALSE(tooltip->isVisible());
    ASSERT_TRUE(tap("**/btnSpecialOffer"));
    EXPECT_TRUE(harness.tap(harness.find("**/nodeMessage/Background", scene))) << "on it: swallowed";
    EXPECT_FALSE(tooltip->isVisible());
}

TEST_F(SpecialOfferBadgeTest, TheWinBadgeLiesAboveTheFreeSpinsBadgeAndOnlyThoseTwoHaveBadges) {
    // All four offers get a table row and a state, so the refusals below come from the type having
    // no badge.
    offertables::runOffer(Type::FREE_SPINS_MULTIPLIER, 600, 2,
                          {Value(offertables::offerRow("XPMultiplier")), Value(offertables::offerRow("LevelUpMultiplier"))});
    offertables::writeState("offerWinMultiplier", 1700000000 - 60);
    offertables::writeState("offerXPMultiplier", 1700000000 - 60);
    offertables::writeState("offerLevelUpMultiplier", 1700000000 - 60);
    offertables::useOffers({Value(offertables::offerRow("XPMultiplier")), Value(offertables::offerRow("LevelUpMultiplier")),
                            Value(offertables::offerRow("WinMultiplier")),
                            Value(offertables::offerRow("FreeSpinsMultiplier"))});
    ASSERT_TRUE(SpecialOfferHandler::showOfferBadge(scene, Type::WIN_MULTIPLIER));
    ASSERT_TRUE(SpecialOfferHandler::showOfferBadge(scene, Type::FREE_SPINS_MULTIPLIER));
    // The win badge was shown first and still lies on top, so the order follows the type and not
    // the order of showing.
    EXPECT_EQ(badge(Type::WIN_MULTIPLIER)->getLocalZOrder(), 1);
    EXPECT_EQ(badge(Type::FREE_SPINS_MULTIPLIER)->getLocalZOrder(), 0);
    EXPECT_FALSE(SpecialOfferHandler::showOfferBadge(scene, Type::XP_MULTIPLIER));
    EXPECT_FALSE(SpecialOfferHandler::showOfferBadge(scene, Type::LEVEL_UP_MULTIPLIER));
    EXPECT_FALSE(SpecialOfferHandler::hideOfferBadge(Type::XP_MULTIPLIER));
}

TEST_F(SpecialOfferBadgeTest, TheBannerMovesEveryBadgeOnceAndBackExactly) {
    offertables::writeState("offerWinMultiplier", 1700000000 - 60);
    offertables::runOffer(Type::FREE_SPINS_MULTIPLIER, 600, 2, {Value(offertables::offerRow("WinMultiplier"))});
    ASSERT_TRUE(SpecialOfferHandler::showOfferBadge(scene, Type::FREE_SPINS_MULTIPLIER));
    const engine::Vec2 start = badge(Type::FREE_SPINS_MULTIPLIER)->getRoot()->getPosition();
    // Only this first offset counts until it is discarded. The badges end up 50.5 higher, not 80
    // and not 130.5.
    SpecialOfferHandler::adjustForBannerView(engine::Vec2(0, 50.5f));
    SpecialOfferHandler::adjustForBannerView(engine::Vec2(0, 80));  // one at a time
    ASSERT_TRUE(SpecialOfferHandler::showOfferBadge(scene, Type::WIN_MULTIPLIER));  // gets the offset too
    for (Type type : {Type::FREE_SPINS_MULTIPLIER, Type::WIN_MULTIPLIER}) {
        EXPECT_EQ(badge(type)->getRoot()->getPosition(), start + engine::Vec2(0, 50.5f));
    }
    SpecialOfferHandler::discardBannerViewAdjustment();
    for (Type type : {Type::FREE_SPINS_MULTIPLIER, Type::WIN_MULTIPLIER}) {
        // Compared without a tolerance, so the badge has to land on its old position exactly. The
        // win badge never stood there without the offset and must arrive there too.
        EXPECT_EQ(badge(type)->getRoot()->getPosition(), start);
    }
}

TEST_F(SpecialOfferBadgeTest, AnEmptyInformationLineRaisesTheFreeSpinsBadge) {
    offertables::runOffer(Type::FREE_SPINS_MULTIPLIER, 600, 2);
    ASSERT_TRUE(SpecialOfferHandler::showOfferBadge(scene, Type::FREE_SPINS_MULTIPLIER));
    engine::Node* root = badge(Type::FREE_SPINS_MULTIPLIER)->getRoot();
    const engine::Vec2 anchor = root->getAnchorPoint();
    for (bool isEmpty : {true, false}) {
        // The event carries a pointer to this local, which is enough because the listeners run
        // before the dispatch returns.
        bool data = isEmpty;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HudLayer::kInformationTextEvent, &data);
        // The shift is 0.05 from the first anchor, and a filled line brings back exactly that
        // anchor, so repeated events do not add up.
        EXPECT_EQ(root->getAnchorPoint(), isEmpty ? anchor + engine::Vec2(0, 0.05f) : anchor);
    }
}

}  // namespace
