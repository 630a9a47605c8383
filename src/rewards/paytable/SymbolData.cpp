/*
 * Orders pay-table symbols for the two symbol pages: one comparison serves the special symbols,
 * the other the paying ones, and both return false for equal symbols, as a sort needs.
 */
#include "rewards/paytable/SymbolData.h"

#include <algorithm>

namespace {

// With -1 for an empty list, a symbol without payouts still sorts behind one whose first payout is
// 0.
int firstPayout(const SymbolData& symbol) { return symbol.payouts.empty() ? -1 : symbol.payouts.front().second; }

// Triggers lead the paying-symbols page; every other type shares the last rank.
int payingPageRank(PayTableSymbolType type) {
    switch (type) {
        case PayTableSymbolType::BonusTrigger:
            return 0;
        case PayTableSymbolType::PlainTrigger:
            return 1;
        default:
            return 2;
    }
}

}  // namespace

bool SymbolData::operator<(const SymbolData& other) const {
    if (type != other.type) {
        return static_cast<int>(type) < static_cast<int>(other.type);
    }
    if (type != PayTableSymbolType::Regular) {
        return false;
    }
    if (hasExtraFlags != other.hasExtraFlags) {
        return hasExtraFlags;
    }
    return firstPayout(*this) > firstPayout(other);
}

bool SymbolData::comesFirstAmongPayingSymbols(const SymbolData& first, const SymbolData& second) {
    const int firstRank = payingPageRank(first.type);
    const int secondRank = payingPageRank(second.type);
    if (firstRank != secondRank) {
        return firstRank < secondRank;
    }
    // Rank 2 alone goes on to compare payouts; two triggers of equal rank count as equivalent.
    if (firstRank < 2) {
        return false;
    }
    const size_t shared = std::min(first.payouts.size(), second.payouts.size());
    for (size_t i = 0; i < shared; ++i) {
        if (first.payouts[i].second != second.payouts[i].second) {
            return first.payouts[i].second > second.payouts[i].second;
        }
    }
    // Payouts 50, 20, 5 against 50, 20: the loop finds no difference, then 3 > 2 puts the first
    // symbol ahead.
    return first.payouts.size() > second.payouts.size();
}
