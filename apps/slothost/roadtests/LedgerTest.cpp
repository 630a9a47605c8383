/*
 * Checks a ledger of credits by feeding it a start balance and entries, then asking for the
 * replayed end, the summary line and the disagreement with a claimed end and a stored balance. The
 * replay is start minus bets plus wins plus rewards, and an empty disagreement text means that
 * everything matches.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "Ledger.h"

namespace {

using slothost::Ledger;

// A road of three spins: a charged one that wins, a free one that wins, a charged one that loses,
// with a level-up reward and a lost gamble in between.
Ledger sampleRoad() {
    Ledger ledger;
    ledger.open(1000000);
    ledger.charge(200);
    ledger.pay(600);
    ledger.reward(5000);
    ledger.charge(0);
    ledger.pay(1200);
    // A loss goes in as a negative reward: 5000 - 1200 leaves 3800, so the end is 1000000 - 700 +
    // 1800 + 3800 = 1004900.
    ledger.reward(-1200);
    ledger.charge(500);
    return ledger;
}

TEST(LedgerTest, TheLineAddsUpEachKindOfEntry) {
    const Ledger ledger = sampleRoad();
    EXPECT_EQ(ledger.replayed(), std::optional<long long>(1004900));
    EXPECT_EQ(ledger.line(1004900), "ledger start 1000000 bet 700 win 1800 rewards 3800 end 1004900");
    EXPECT_EQ(ledger.disagreement(1004900, 1004900), "");
}

TEST(LedgerTest, AnEndThatTheEntriesOrTheStoreDoNotGiveIsNamed) {
    const Ledger ledger = sampleRoad();
    const struct Case {
        long long end;
        std::optional<long long> stored;
        const char* reason;
    } cases[] = {
        {1005000, 1005000, "start - bet + win + rewards is 1004900, the end is 1005000"},
        {1004900, 1004700, "the store holds 1004700 credits, the end is 1004900"},
        {1004900, std::nullopt, "the store holds no credits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(ledger.disagreement(c.end, c.stored), c.reason);
    }
}

TEST(LedgerTest, ASumBeyondSixtyFourBitsDisagreesWithEveryEnd) {
    Ledger ledger;
    ledger.open(LLONG_MAX);
    ledger.pay(1);
    EXPECT_EQ(ledger.replayed(), std::nullopt);
    EXPECT_EQ(ledger.disagreement(LLONG_MAX, LLONG_MAX), "start - bet + win + rewards leaves 64 bits");
    // The overflow is not remembered: a bet of 1 cancels the win of 1 and the sum fits again.
    ledger.charge(1);
    EXPECT_EQ(ledger.replayed(), std::optional<long long>(LLONG_MAX));
}

}  // namespace
