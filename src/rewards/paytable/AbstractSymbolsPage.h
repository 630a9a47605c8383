#pragma once

#include <string>

#include "rewards/paytable/AbstractPayTablePage.h"

struct SymbolData;

// The two symbol pages: a row scene per symbol (or pair of symbols) with the symbol's picture
// and a column of counts and amounts, highest count at the top.
class AbstractSymbolsPage : public AbstractPayTablePage {
public:
    // A list that fits is centred in the visible width.
    void autoLayoutScroller() override;

    // The picture fitted into the row's "imagePanel", centred. A picture of no size is left out
    // (one crash-report line).
    void addImage(engine::Node* row, const std::string& image) const;
    // Fills the payouts node's "payoutsBlock" with one line per entry, lowest count at the
    // bottom: the symbol's free spins when `showFreeSpins`, else its payouts.
    void addPayouts(engine::Node* payoutsNode, const SymbolData& symbol, bool showFreeSpins) const;

protected:
    AbstractSymbolsPage() = default;

    // The part by which a filled "payoutsBlock" is taller than its "payoutsBlockBounds", as a
    // whole number; 0 when it fits.
    static int payoutsExcess(const engine::Node* payoutsNode);
    // Adds `excess` to the content height of the named child of `parent`.
    static void growHeight(engine::Node* parent, const std::string& name, float excess);
};
