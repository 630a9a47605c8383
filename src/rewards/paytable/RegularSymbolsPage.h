#pragma once

#include <vector>

#include "rewards/paytable/AbstractSymbolsPage.h"
#include "rewards/paytable/SymbolData.h"

// The paying symbols, two to a list item: picture and payouts per symbol. The two rows of a
// pair grow together when either has more payout lines than its box holds.
class RegularSymbolsPage : public AbstractSymbolsPage {
public:
    static constexpr const char* kRowScene = "PayTableRegularRow.csb";

    // Added under `pageLayout` ("nodeRegularSymbols"); null when a node it needs is missing.
    static RegularSymbolsPage* create(engine::Node* pageLayout, const std::vector<SymbolData>& symbols,
                                      float scaleFactor);

    using AbstractSymbolsPage::init;
    virtual bool init(engine::Node* pageLayout, const std::vector<SymbolData>& symbols, float scaleFactor);

private:
    RegularSymbolsPage() = default;
};
