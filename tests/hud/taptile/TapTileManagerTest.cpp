/*
 * Plays the tap-a-tile sequence on a stepped clock and checks what the player sees, hears and is
 * paid. start covers the tap tiles with skeletons and listens for touches; a tap blocks input and
 * plays "taped", after which the reward is given and "reward" runs until the closing steps restore
 * the screen. The journal records manager events and coin or gem flights in the order they happen,
 * so comparing it whole also catches extra or missing steps. Nothing moves on until the harness is
 * stepped, which lets a test stop in the middle of an animation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../../support/SpecialOfferTables.h"
#include "../../support/AdFill.h"
#include "TapTileViewTestSupport.h"
#include "engine/testing/LogCapture.h"
#include "engine/text/Label.h"
#include "store/ISpecialOfferListener.h"
#include "store/sOfferResponseData.h"

namespace {

using namespace taptiletest;
using Journal = std::vector<std::string>;

// Event names as they stand in the journal. A sequence that gets as far as its reward logs
// kComplete twice, once as the reward is given and once at the close; a forfeited video logs it
// only at the close.
constexpr const char* kTouched = TapTileManager::kTouchedEvent;
constexpr const char* kCanCancel = TapTileManager::kCanCancelEvent;
constexpr const char* kComplete = TapTileManager::kSequenceCompleteEvent;
// "taped" lasts 0.75 s and "reward" 1.5 s; a little more lets the step after them run.
constexpr double kTapped = 0.8;
constexpr double kReward = 1.55;

// The amount is a Label added as a child of the skeleton, and nullptr means that no amount is
// shown. The caller must fetch the skeleton while it is still on the layer, since animationOf
// gives nothing once it has been removed.
engine::Label* amountLabel(engine::SkeletonNode* animation) {
    for (engine::Node* child : animation->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
    }
    return nullptr;
}

TEST_F(TapTileManagerTest, ASpinWithoutTapTilesOffersNothing) {
    spinWithTapTiles(0);
    // Without a tap tile, start must leave no trace: a listener left on would have nothing to
    // match, and a hidden symbol would have no skeleton in its place.
    start();
    EXPECT_FALSE(manager.isTapListenerRegistered());
    EXPECT_TRUE(animationLayer->getChildren().empty());
    EXPECT_EQ(countSound("Tap_A_Tile_For_Bonus_Start_Sound"), 0u);
    for (const auto& [position, item] : items) EXPECT_TRUE(item->isVisible());
}

TEST_F(TapTileManagerTest, StartCoversEveryTapTileWithAScaledSkeletonThatLoopsAfterItsStart) {
    spinWithTapTiles(2);
    start();
    EXPECT_TRUE(manager.isTapListenerRegistered());
    EXPECT_EQ(countSound("Tap_A_Tile_For_Bonus_Start_Sound"), 1u);
    ASSERT_EQ(animationLayer->getChildren().size(), 2u);
    for (const TilePosition& position : tapTiles()) {
        engine::SkeletonNode* animation = animationOf(position);
        ASSERT_NE(animation, nullptr);
        // The symbol is hidden while its skeleton stands in for it, otherwise both would be drawn
        // at the same spot.
        EXPECT_FALSE(items.at(position)->isVisible());
        EXPECT_EQ(animation->getPosition(), worldCentre(position));
        EXPECT_FLOAT_EQ(animation->getScale(), 2.0f);
        // The row serves as drawing order, so a skeleton in a higher-numbered row lies over one in
        // a lower-numbered row.
        EXPECT_EQ(animation->getLocalZOrder(), position.row);
        EXPECT_EQ(currentAnimation(position), "start");
    }
    EXPECT_EQ(inBackground.size(), 2u);
    harness.stepSeconds(0.55);
    for (const TilePosition& position : tapTiles()) {
        EXPECT_EQ(currentAnimation(position), "loop");
        EXPECT_TRUE(animationOf(position)->getCurrent(0)->loop);
    }
}

TEST_F(TapTileManagerTest, TouchesOffTheTapTilesPassOn) {
    spinWithTapTiles(1);
    start();
    // Just a starting value, which may itself be the tap tile; the loop replaces it with a
    // position that differs in reel or row.
    TilePosition other(0, 0);
    for (const auto& [position, item] : items) {
        if (position.reel != tapTiles()[0].reel || position.row != tapTiles()[0].row) other = position;
    }
    // False means the touch was not swallowed and goes on to whatever lies beneath.
    EXPECT_FALSE(tapTile(other)) << "inside the reels, on no tap tile";
    EXPECT_FALSE(harness.tapAt(engine::Vec2(20, 20))) << "outside the reels";
    EXPECT_TRUE(manager.getCommandQueue().isEmpty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(TapTileManagerTest, OfTwoOverlappingTapTilesTheEarlierInTheSpinnersOrderIsTaken) {
    spinWithTapTiles(2);
    start();
    // Makes one point lie inside both items, so that a rule has to choose between them.
    items.at(tapTiles()[1])->setPosition(items.at(tapTiles()[0])->getPosition());
    const engine::Vec2 point = worldCentre(tapTiles()[0]);
    items.at(tapTiles()[1])->setLocalZOrder(5);  // drawn on top, still second in order
    EXPECT_TRUE(harness.tapAt(point));
    EXPECT_EQ(manager.getTappedSpinItem(), items.at(tapTiles()[0]));
}

// The whole coin sequence: the second tap meets the blocker, the credit comes with the reward
// animation, and the closing steps restore the screen.
TEST_F(TapTileManagerTest, ACoinTapRunsTheSequenceAndRestoresEverything) {
    // The bet is 250, so three times the bet pays the 750 expected below.
    useRow(onlyCoinsTimes(3));
    spinWithTapTiles(2);
    start();
    const TilePosition tapped = tapTiles()[0];
    const TilePosition other = tapTiles()[1];
    EXPECT_TRUE(tapTile(tapped));
    EXPECT_EQ(journal, Journal{kTouched});
    // The tile that was not chosen gets its symbol back at once, not at the end of the sequence.
    EXPECT_EQ(animationOf(other), nullptr);
    EXPECT_TRUE(items.at(other)->isVisible());
    EXPECT_FALSE(items.at(tapped)->isVisible());
    EXPECT_EQ(currentAnimation(tapped), "taped");
    EXPECT_EQ(blockerCount(), 1u);
    EXPECT_FALSE(hud->isMainMenuButtonEnabled());
    EXPECT_EQ(countSound("Tap_A_Tile_For_Bonus_ChestOpen_Sound"), 1u);

    EXPECT_TRUE(tapTile(tapped)) << "the blocker swallows it";
    EXPECT_EQ(journal, Journal{kTouched});

    // Kept for the label checks below; it must not be used after the closing steps, which remove
    // the skeleton.
    engine::SkeletonNode* animation = animationOf(tapped);
    harness.stepSeconds(kTapped);
    // The credit is booked as the reward animation begins and does not wait for the flight to
    // land.
    EXPECT_EQ(journal, (Journal{kTouched, kComplete, "fly coins"}));
    EXPECT_EQ(player->getCurrentCredits(), 1000 + 750);
    EXPECT_EQ(currentAnimation(tapped), "reward");
    engine::Label* label = amountLabel(animation);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "750");
    // At 0.8 s the reward animation, which follows the 0.75 s "taped", has run for about 0.05 s.
    EXPECT_LT(label->getOpacity(), 40) << "the fade has just begun";
    harness.stepSeconds(0.5);
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(flightStarts, std::vector<engine::Vec2>{worldCentre(tapped)});

    harness.stepSeconds(kReward);
    EXPECT_EQ(journal, (Journal{kTouched, kComplete, "fly coins", kCanCancel, kComplete}));
    EXPECT_EQ(animationOf(tapped), nullptr);
    EXPECT_TRUE(items.at(tapped)->isVisible());
    EXPECT_EQ(blockerCount(), 0u);
    EXPECT_FALSE(manager.isTapListenerRegistered());
    EXPECT_TRUE(hud->isMainMenuButtonEnabled());
    EXPECT_EQ(manager.getTappedSpinItem(), nullptr);
    EXPECT_TRUE(manager.getCommandQueue().isEmpty());
}

TEST_F(TapTileManagerTest, AGemTapCreditsGemsAndFliesThem) {
    // Equal ends make the count certain: the player starts with 10 gems and ends with 14.
    useRow({{"RewardProbability", Value(R"({"Coins":0,"Gems":100,"SpecialOffer":0})")},
            {"GemReward", Value(ValueVector{Value(4), Value(4)})}});
    spinWithTapTiles(1);
    start();
    tapTile(tapTiles()[0]);
    engine::SkeletonNode* animation = animationOf(tapTiles()[0]);
    harness.stepSeconds(kTapped);
    EXPECT_EQ(player->getCurrentGems(), 14);
    EXPECT_EQ(amountLabel(animation)->getString(), "4");
    harness.stepSeconds(kReward);
    EXPECT_EQ(journal, (Journal{kTouched, kComplete, "fly gems", kCanCancel, kComplete}));
}

// Coins are whole multiples of the bet in 64 bits: a 32-bit float product would pay 123,456,792.
TEST_F(TapTileManagerTest, CoinRewardsAreExactMultiplesOfTheBet) {
    const struct {
        long long bet;
        int multiplier;
        long long credited;
        const char* label;
    } cases[] = {{1000000, 2, 2000000, "2,000,000"}, {123456789, 1, 123456789, "123,456,789"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        journal.clear();
        useRow(onlyCoinsTimes(c.multiplier));
        // The list holds one bet, so index 0 selects it.
        player->updatePlayerValidBetsAndNotify({c.bet});
        player->setPlayerCurrentBetIndex(0);
        // Credits add up from case to case, so the difference is compared and not the balance.
        const long long before = player->getCurrentCredits();
        spinWithTapTiles(1);
        start();
        tapTile(tapTiles()[0]);
        engine::SkeletonNode* animation = animationOf(tapTiles()[0]);
        harness.stepSeconds(kTapped);
        EXPECT_EQ(player->getCurrentCredits() - before, c.credited);
        EXPECT_EQ(amountLabel(animation)->getString(), c.label);
        // The sequence must run out and the manager be stopped before the next case, which uses
        // the same manager for a new spin.
        harness.stepSeconds(kReward);
        manager.stop();
    }
}

TEST_F(TapTileManagerTest, ACoinRewardBeyondSixtyFourBitsIsRefusedWithALogLine) {
    useRow(onlyCoinsTimes(4));
    // Four times 3,000,000,000,000,000,000 is 1.2e19, above the 64-bit limit of about 9.22e18. The
    // bet itself still fits, so it is the product that overflows.
    player->updatePlayerValidBetsAndNotify({3000000000000000000LL});
    player->setPlayerCurrentBetIndex(0);
    spinWithTapTiles(1);
    start();
    tapTile(tapTiles()[0]);
    engine::SkeletonNode* animation = animationOf(tapTiles()[0]);
    engine::testing::LogCapture log;
    harness.stepSeconds(kTapped);
    EXPECT_EQ(log.countContaining("overflows"), 1u);
    EXPECT_EQ(player->getCurrentCredits(), 1000);
    // A refused reward shows no amount either, and the journal below has no flight.
    EXPECT_EQ(amountLabel(animation), nullptr);
    harness.stepSeconds(kReward);
    EXPECT_EQ(journal, (Journal{kTouched, kComplete, kCanCancel, kComplete})) << "the sequence still ends";
}

TEST_F(TapTileManagerTest, AVideoClosedBeforeItsRewardGivesNothingAndTheSequenceStillEnds) {
    useRow({{"ShowVideo", Value(true)}, {"RewardProbability", Value(R"({"Coins":100,"Gems":0,"SpecialOffer":0})")}});
    // Reported before the tap, so that a video is ready when the sequence asks for one.
    adfill::reportVideo(true);
    spinWithTapTiles(1);
    start();
    tapTile(tapTiles()[0]);
    engine::SkeletonNode* animation = animationOf(tapTiles()[0]);
    harness.stepSeconds(kTapped);
    EXPECT_EQ(journal, Journal{kTouched}) << "the video runs";
    EXPECT_EQ(parts->javaPart->messagesNamed("showVideoAd").size(), 1u);
    // False stands for a video closed before its reward was earned. The sequence ends inside this
    // call: the checks below run without another step.
    AdsHandler::getInstance()->notifyAdClosed(0, false);
    EXPECT_EQ(journal, (Journal{kTouched, kCanCancel, kComplete}));
    EXPECT_EQ(player->getCurrentCredits(), 1000);
    EXPECT_EQ(amountLabel(animation), nullptr);
    // Hidden at once, while the node can still be asked.
    EXPECT_FALSE(animation->isVisible());
    EXPECT_EQ(blockerCount(), 0u);
    EXPECT_TRUE(hud->isMainMenuButtonEnabled());
}

TEST_F(TapTileManagerTest, AFailedVideoForfeitsTheRewardAndWaitsForTheFailPopup) {
    useRow({{"ShowVideo", Value(true)}});
    adfill::reportVideo(true);
    spinWithTapTiles(1);
    start();
    tapTile(tapTiles()[0]);
    harness.stepSeconds(kTapped);
    AdsHandler::getInstance()->notifyAdFailed(0, 3);
    engine::Node* popup = popupLayer->getChildByName("ADS_FAIL");
    ASSERT_NE(popup, nullptr);
    // Time alone must not end the sequence; a whole second passes and nothing is added to the
    // journal.
    harness.stepSeconds(1.0);
    EXPECT_EQ(journal, Journal{kTouched}) << "the sequence waits for the popup";
    ASSERT_TRUE(harness.tap(harness.find("**/btnOK", popup)));
    harness.stepSeconds(1.0);
    EXPECT_EQ(journal, (Journal{kTouched, kCanCancel, kComplete}));
    EXPECT_EQ(player->getCurrentCredits(), 1000);
}

class OfferKinds : public ISpecialOfferListener {
public:
    // A result without offer data is recorded as NONE, so it still counts as an answer in the size
    // check.
    void onSpecialOfferResult(const sOfferResponseData& result) override {
        kinds.push_back(result.m_offerData != nullptr ? result.m_offerData->m_type : SpecialOfferType::NONE);
    }
    std::vector<SpecialOfferType> kinds;
};

// The kind shown is drawn again when the dialog is asked for; no dialog can be built yet, so
// the answer comes at once.
TEST_F(TapTileManagerTest, ASpecialOfferTapAsksForTheDialogOfAFreshDrawAndEndsOnItsAnswer) {
    // Both kinds are configured and qualify, so either may be drawn and the check below accepts
    // both.
    offertables::useOffers({engine::Value(offertables::offerRow("MysteryGift", 2, 10, "SecondaryCurrency")),
                            engine::Value(offertables::offerRow("XPMultiplier", 2, 10, "SecondaryCurrency"))});
    useRow({{"RewardProbability", Value(R"({"Coins":0,"Gems":0,"SpecialOffer":100})")},
            {"EligibleSpecialOffers", Value(ValueVector{Value("xpmultiplier"), Value("mysterygift")})}});
    OfferKinds offers;
    SpecialOfferHandler::registerListener(&offers);
    spinWithTapTiles(1);
    start();
    tapTile(tapTiles()[0]);
    harness.stepSeconds(kTapped);
    harness.step();
    // Comes before the assertions: a failed ASSERT leaves the test, and the handler would keep a
    // pointer to a dead local.
    SpecialOfferHandler::unregisterListener(&offers);
    ASSERT_EQ(offers.kinds.size(), 1u);
    EXPECT_TRUE(offers.kinds[0] == SpecialOfferType::XP_MULTIPLIER || offers.kinds[0] == SpecialOfferType::MYSTERY_GIFT);
    EXPECT_EQ(journal, (Journal{kTouched, kComplete, kCanCancel, kComplete}));
    EXPECT_EQ(animationOf(tapTiles()[0]), nullptr);
    EXPECT_EQ(countSound("Tap_A_Tile_For_Bonus_AfterVideo_Sound"), 1u);
    EXPECT_FALSE(SpecialOfferHandler::isListenerRegistered(&offers));
}

TEST_F(TapTileManagerTest, ANextSpinDuringTheRewardKeepsTheCreditAndRestoresTheScreen) {
    useRow(onlyCoinsTimes(2));
    spinWithTapTiles(1);
    start();
    tapTile(tapTiles()[0]);
    engine::SkeletonNode* animation = animationOf(tapTiles()[0]);
    // At 1.1 s the reward animation is about 0.35 s into its 1.5 s: the credit is booked, the
    // closing steps are still to come.
    harness.stepSeconds(kTapped + 0.3);
    manager.reset();
    EXPECT_EQ(player->getCurrentCredits(), 1500);
    EXPECT_FALSE(animation->isVisible());
    EXPECT_EQ(blockerCount(), 0u);
    EXPECT_TRUE(hud->isMainMenuButtonEnabled());
    EXPECT_TRUE(items.at(tapTiles()[0])->isVisible());
    // kCanCancel is missing because the sequence was cut short, but the closing kComplete still
    // tells listeners that it is over.
    EXPECT_EQ(journal, (Journal{kTouched, kComplete, "fly coins", kComplete}));
    // Runs past the moment the animation would have ended; a callback left behind would add a
    // fifth entry.
    harness.stepSeconds(kReward);
    EXPECT_EQ(journal.size(), 4u) << "the cancelled animation ends nothing";
    EXPECT_TRUE(manager.getCommandQueue().isEmpty());
}

TEST_F(TapTileManagerTest, TheBlockerIsAddedOnceAndRemovedOnce) {
    manager.addTouchBlocker();
    // A second blocker would outlive the single removal below and keep the screen locked.
    manager.addTouchBlocker();
    EXPECT_EQ(blockerCount(), 1u);
    EXPECT_TRUE(harness.tapAt(engine::Vec2(1000, 600)));
    manager.removeTouchBlocker();
    EXPECT_EQ(blockerCount(), 0u);
    // Removing a blocker that is no longer there must do nothing; the next tap then passes through
    // again.
    manager.removeTouchBlocker();
    EXPECT_FALSE(harness.tapAt(engine::Vec2(1000, 600)));
}

TEST_F(TapTileManagerTest, ResetEndsTheOfferButLeavesTheAnimationsAndStopRemovesThem) {
    spinWithTapTiles(2);
    start();
    // Counts the stops among all audio operations so far. The test compares against a count taken
    // just before reset, so earlier stops do not matter.
    const auto stops = [this] {
        const std::vector<std::string> ops = harness.audio().ops();
        return std::count(ops.begin(), ops.end(), "stop");
    };
    const auto stopsBefore = stops();
    manager.reset();
    EXPECT_FALSE(manager.isTapListenerRegistered());
    EXPECT_EQ(stops(), stopsBefore + 1) << "the start sound";
    EXPECT_EQ(animationLayer->getChildren().size(), 2u);
    // The skeletons are still on the layer, but without the listener a tap on one is no longer
    // taken.
    EXPECT_FALSE(tapTile(tapTiles()[0]));

    // Only stop clears the layer and shows the symbols again, so a manager that is merely reset
    // keeps its tiles covered.
    manager.stop();
    EXPECT_TRUE(animationLayer->getChildren().empty());
    for (const TilePosition& position : tapTiles()) EXPECT_TRUE(items.at(position)->isVisible());
}

}  // namespace
