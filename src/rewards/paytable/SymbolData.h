#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rewards/paytable/PayTableSymbolType.h"

// One symbol as the two symbol pages of the pay table show it. A plain value: built from the
// level's files each time the pay table opens, read by the pages and dropped.
struct SymbolData {
    // (symbol count, shown payout) or (symbol count, free spins); highest count first.
    using CountedValue = std::pair<int, int>;

    std::string imageName;    // sprite-frame name of the picture
    std::string name;         // the tile's name in the level
    std::string description;  // from the pay-table file; empty without one
    PayTableSymbolType type = PayTableSymbolType::Regular;
    bool hasExtraFlags = false;
    std::vector<CountedValue> payouts;
    std::vector<CountedValue> freeSpins;
    // Pictures of the symbol's win group; the pay table does not fill them yet.
    std::vector<std::string> groupImages;

    // The order of the special-symbols page: by type; among regular symbols those with extra
    // flags first, then the larger first payout (none counting as -1). Others of one type tie.
    bool operator<(const SymbolData& other) const;

    // The order of the paying-symbols page: bonus triggers, plain triggers, then the rest by
    // their payouts compared position by position (larger first; a longer list wins a tie of
    // its beginning).
    static bool comesFirstAmongPayingSymbols(const SymbolData& first, const SymbolData& second);
};
