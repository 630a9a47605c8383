/*
 * Plays the mystery gift offer: the dialog is shown, its button starts a video, and a watched
 * video leads to a collect popup whose amount goes to the wallet. Outcomes are read from the
 * listener's lines, the wallet's changes and the crash log. Offers have to be configured before a
 * dialog is shown or created, because the dialog works from the record in the current table. Draws
 * are random but seeded, so each run repeats them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SpecialOfferDialogTestSupport.h"
#include "commonui/CollectPopup.h"
#include "spin/random/RandomNumberGenerator.h"
#include "store/SpecialOffer/UI/MysteryGiftSpecialOfferDialog.h"

namespace {

using engine::Value;
using engine::ValueMap;
using Lines = std::vector<std::string>;
using offertables::useOffers;

class MysteryGiftSpecialOfferDialogTest : public offertest::SpecialOfferDialogTest {
protected:
    // The generator is shared by the whole process, so the destructor puts back device seeding for
    // the tests that follow.
    MysteryGiftSpecialOfferDialogTest() { RandomNumberGenerator::seed(7); }
    ~MysteryGiftSpecialOfferDialogTest() override { RandomNumberGenerator::seedFromDevice(); }

    // Both ends belong to the range, so range(2, 2) fixes the draw at 2.
    static Value range(int min, int max) { return Value(engine::ValueVector{Value(min), Value(max)}); }
    // The probability is the percentage for coins, and the rest goes to gems. Coins are a
    // multiplier of the maximum bet, while gems are the amount itself.
    static ValueMap gift(int probability, Value coins, Value gems) {
        ValueMap row = offertables::offerRow("MysteryGift");
        row["RewardCoinsProbability"] = Value(probability);
        row["RewardCoinsMultiplier"] = std::move(coins);
        row["RewardGems"] = std::move(gems);
        return row;
    }
    // The gift shown, its video watched or not, and the collect popup's amount collected.
    void play(bool watched = true) {
        adfill::reportVideo(true);  // a video shown is gone from the cache
        ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, SpecialOfferType::MYSTERY_GIFT, true));
        settle();
        ASSERT_TRUE(tap("**/collectButton"));
        settle();
        ASSERT_EQ(javaPart->messagesNamed("showVideoAd").size(), 1u);
        // Forgets the video message just counted, so the next call of play() in the same test
        // again expects exactly one.
        javaPart->clear();
        videoEnds(watched);
        settle();
    }
    long long collect() {
        auto popups = popupsOf<CollectPopup>();
        EXPECT_EQ(popups.size(), 1u);
        // The function returns a value, so it cannot use ASSERT; -1 is an amount that no draw
        // gives.
        if (popups.empty()) return -1;
        // Read before the tap, since collecting closes the popup.
        const long long shown = popups.front()->getPopupData().rewardAmount;
        EXPECT_TRUE(tap("**/btnCollect"));
        harness.step(200);
        return shown;
    }
};

TEST_F(MysteryGiftSpecialOfferDialogTest, WithoutAVideoTheGiftFailsAtOnceWithoutItsSoundOrEvent) {
    adfill::reportVideo(false);
    useOffers({Value(gift(100, range(2, 2), range(5, 5)))});
    ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, SpecialOfferType::MYSTERY_GIFT, false));
    // The failure is reported within the call, before any frame runs, while the dialog itself is
    // gone only after the next step.
    EXPECT_EQ(listener.heard, Lines{"VIDEO_FAILED offerMysteryGift"});
    EXPECT_EQ(played(MysteryGiftSpecialOfferDialog::kStartSound), 0);
    EXPECT_EQ(customEvents(), Lines{});
    harness.step();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(MysteryGiftSpecialOfferDialogTest, AVideoLeftEarlyCancelsAndCreditsNothing) {
    adfill::reportVideo(true);
    offertables::useOffers({Value(gift(100, range(2, 2), range(5, 5)))});
    play(false);
    EXPECT_EQ(listener.heard, Lines{"CANCELLED offerMysteryGift"});
    EXPECT_EQ(dialogWallet->changes, Lines{});
    EXPECT_EQ(played(MysteryGiftSpecialOfferDialog::kStartSound), 1);
    EXPECT_EQ(customEvents(), (Lines{"MysteryGift_VideoAd_Shown=1", "MysteryGift_VideoAd_Shown=1"}));
}

TEST_F(MysteryGiftSpecialOfferDialogTest, TheDrawPaysExactlyWhatTheCollectPopupShows) {
    adfill::reportVideo(true);
    const struct {
        const char* what;
        int probability;
        Value coins;
        Value gems;
        long long maxBet;
        const char* credited;
    } cases[] = {
        {"always coins", 100, range(2, 2), range(5, 5), 1000000, "coins 2000000 0 0 1"},
        {"beyond 32 bits", 100, range(3, 3), range(5, 5), 2147483648LL, "coins 6442450944 0 0 1"},
        {"always gems", 0, range(2, 2), range(5, 5), 1000000, "gems 5 0 0 1"},
    };
    // Coins pay the multiplier times the maximum bet: 2 x 1000000 = 2000000, and 3 x 2147483648 =
    // 6442450944, which needs 64 bits all the way to the wallet. The gems case stays at 5 whatever
    // the bet.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogWallet->changes.clear();
        dialogWallet->maxBet = c.maxBet;
        listener.heard.clear();
        offertables::useOffers({Value(gift(c.probability, c.coins, c.gems))});
        play();
        const long long shown = collect();
        EXPECT_EQ(dialogWallet->changes, Lines{c.credited});
        // The spaces around the number make it match as a whole: a shown 200000 would not be found
        // in "coins 2000000 0 0 1".
        EXPECT_NE(std::string(c.credited).find(" " + std::to_string(shown) + " "), std::string::npos);
        EXPECT_EQ(listener.heard, Lines{"ACTIVATED offerMysteryGift"});
        const Lines lines = crashLines();
        const std::string logged = "MysteryGiftSpecialOfferDialog::applyReward [isCoinReward : " +
                                   std::string(c.probability == 100 ? "1" : "0") +
                                   "], [rewardAmount : " + std::to_string(shown) + "]";
        EXPECT_NE(std::find(lines.begin(), lines.end(), logged), lines.end()) << logged;
        harness.step();
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(MysteryGiftSpecialOfferDialogTest, EveryDrawReachesTheConfiguredMaxima) {
    dialogWallet->maxBet = 10;
    // The dialog of the offers as configured now (a new table replaces the records).
    auto made = [this](const ValueMap& row) {
        useOffers({Value(row)});
        MysteryGiftSpecialOfferDialog* dialog = MysteryGiftSpecialOfferDialog::create(offer("offerMysteryGift"));
        dialog->m_engineDelegate = dialogWallet;
        return dialog;
    };
    MysteryGiftSpecialOfferDialog* ranges = made(gift(50, range(1, 3), range(1, 4)));
    std::set<long long> coins, gems;
    // With a maximum bet of 10 the multipliers 1 to 3 must give 10, 20 and 30. 400 draws make it
    // practically certain that each value turns up, both ends included.
    for (int i = 0; i < 400; ++i) {
        coins.insert(ranges->getRewardCoinsAmount());
        gems.insert(ranges->getRewardGemsAmount());
    }
    EXPECT_EQ(coins, (std::set<long long>{10, 20, 30}));
    EXPECT_EQ(gems, (std::set<long long>{1, 2, 3, 4}));
    // r runs over 1..100: a percentage of 1 still pays coins sometimes, 99 gems sometimes.
    for (int probability : {1, 99}) {
        MysteryGiftSpecialOfferDialog* dialog = made(gift(probability, range(1, 1), range(1, 1)));
        std::set<bool> seen;
        // At 1 percent, 3000 draws give about 30 of the rare result, so missing it altogether is
        // next to impossible.
        for (int i = 0; i < 3000; ++i) {
            seen.insert(dialog->getIsCoinReward());
        }
        EXPECT_EQ(seen.size(), 2u) << probability;
    }
}

TEST_F(MysteryGiftSpecialOfferDialogTest, WithoutAWalletTheGiftLogsTheFailureAndStillEnds) {
    adfill::reportVideo(true);
    useOffers({Value(gift(0, range(2, 2), range(5, 5)))});
    // The steps of play() are written out here because the wallet has to be taken away between
    // showing the dialog and tapping its button.
    ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, SpecialOfferType::MYSTERY_GIFT, false));
    // Only the dialog's own pointer is dropped. The fixture keeps the wallet, so its empty list of
    // changes can still be checked.
    dialog()->m_engineDelegate.reset();
    settle();
    ASSERT_TRUE(tap("**/collectButton"));
    settle();
    videoEnds(true);
    settle();
    // A coin percentage of 0 makes the gift gems, and the popup shows the drawn 5 even though
    // nothing can be credited.
    EXPECT_EQ(collect(), 5);
    EXPECT_EQ(dialogWallet->changes, Lines{});
    const Lines lines = crashLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "MysteryGiftSpecialOfferDialog::applyReward m_engineDelegate == nullptr FAIL"),
              lines.end());
    EXPECT_EQ(listener.heard, Lines{"ACTIVATED offerMysteryGift"});
}

}  // namespace
