#pragma once

#include <vector>

#include "rewards/paytable/AbstractPayTablePage.h"
#include "rewards/paytable/HowToPlayRow.h"

// The rules of the machine in words: one list item per heading, its lines as points below it,
// the row growing with every line that wraps.
class HowToPlayPage : public AbstractPayTablePage {
public:
    static constexpr const char* kRowScene = "PayTableRuleRow.csb";
    static constexpr const char* kPointScene = "PayTableRulePoint.csb";

    // Added under `pageLayout` ("nodeHowToPlay"); null when a node it needs is missing.
    static HowToPlayPage* create(engine::Node* pageLayout, const std::vector<HowToPlayRow>& rows, float scaleFactor);

    using AbstractPayTablePage::init;
    virtual bool init(engine::Node* pageLayout, const std::vector<HowToPlayRow>& rows, float scaleFactor);
    // A list that fits is centred in the visible width.
    void autoLayoutScroller() override;

private:
    HowToPlayPage() = default;

    bool addRow(const HowToPlayRow& rowData, float listWidth);
};
