#pragma once

#include <string>

#include "rewards/paytable/AbstractPayTablePage.h"
#include "rewards/paytable/PayLineData.h"

class PayLinesPage;

// The rules part of the pay-lines page ("nodeRules", with its own list and slider): the rules
// text and the examples, each a grid marked as a win or a loss with a yes or no beside it.
class RulesPayLineSection : public AbstractPayTablePage {
public:
    // Space between example blocks, and above the first row of them.
    static constexpr float kBlockGap = 20;
    static constexpr float kTopMargin = 50;

    // Added under `pageLayout`; draws its grids through `payLinesPage`. Null when a node it
    // needs is missing.
    static RulesPayLineSection* create(PayLinesPage* payLinesPage, engine::Node* pageLayout,
                                       const PayLineData& payLineData, float scaleFactor);

    using AbstractPayTablePage::init;
    virtual bool init(PayLinesPage* payLinesPage, engine::Node* pageLayout, const PayLineData& payLineData,
                      float scaleFactor);

    // The named child of `parent` with its x position, its content width or its scale
    // multiplied by `scaleFactor`.
    static void adjustPositionForScaleFactor(const std::string& name, engine::Node* parent, float scaleFactor);
    static void adjustNodeForScaleFactor(const std::string& name, engine::Node* parent, float scaleFactor);
    static void adjustTextScaleForScaleFactor(const std::string& name, engine::Node* parent, float scaleFactor);

private:
    RulesPayLineSection() = default;

    void fillExamples(const PayLinesPage& payLinesPage, engine::Node* pageLayout, engine::Node* rules,
                      const PayLineData& payLineData);
};
