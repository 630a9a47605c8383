#pragma once

#include <vector>

#include "rewards/paytable/AbstractSymbolsPage.h"
#include "rewards/paytable/SymbolData.h"

// The symbols that do something besides paying, one to a list item: picture and description;
// a free-spins trigger also lists its free spins per count, beside a shorter description.
class SpecialSymbolsPage : public AbstractSymbolsPage {
public:
    static constexpr const char* kRowScene = "PayTableSpecialRow.csb";

    // Added under `pageLayout` ("nodeSpecialSymbols"); null when a node it needs is missing.
    static SpecialSymbolsPage* create(engine::Node* pageLayout, const std::vector<SymbolData>& symbols,
                                      float scaleFactor);

    using AbstractSymbolsPage::init;
    virtual bool init(engine::Node* pageLayout, const std::vector<SymbolData>& symbols, float scaleFactor);

private:
    SpecialSymbolsPage() = default;

    // The row scene filled for one symbol, in a new list item.
    bool addRow(const SymbolData& symbol, float listWidth);
};
