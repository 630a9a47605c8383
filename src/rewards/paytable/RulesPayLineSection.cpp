/*
 * Fills the rules part of the pay-lines page: it widens the scene's nodes by the scale factor,
 * sets the rules text and lays the examples out in centred rows. The scaling in init has to come
 * first, because fillExamples reads the scaled widths of the full-width bounds and of the title
 * bases. The number of blocks in a row decides whether the rows fit the list's height, and that
 * decides which width the list gets. Which of the two backgrounds shows is settled last, from the
 * slider's state after layout.
 */
#include "rewards/paytable/RulesPayLineSection.h"

#include <algorithm>
#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "rewards/paytable/PayLinesPage.h"

RulesPayLineSection* RulesPayLineSection::create(PayLinesPage* payLinesPage, engine::Node* pageLayout,
                                                 const PayLineData& payLineData, float scaleFactor) {
    engine::RefPtr<RulesPayLineSection> section = NodeCreation::adopt(new (std::nothrow) RulesPayLineSection());
    if (!section || payLinesPage == nullptr || pageLayout == nullptr ||
        !section->init(payLinesPage, pageLayout, payLineData, scaleFactor)) {
        return nullptr;
    }
    // The section is attached to the page layout, although its list and slider are looked up under
    // the rules node passed to the base init.
    pageLayout->addChild(section.get());
    return section.get();
}

bool RulesPayLineSection::init(PayLinesPage* payLinesPage, engine::Node* pageLayout, const PayLineData& payLineData,
                               float scaleFactor) {
    engine::Node* rules = UIChildCaster::getChildByName<engine::Node>(pageLayout, "nodeRules");
    // The base init must succeed before anything below runs, as fillExamples uses the list and the
    // slider without checking them.
    if (rules == nullptr || !AbstractPayTablePage::init(rules, scaleFactor)) {
        return false;
    }
    engine::Node* base = UIChildCaster::getChildByName<engine::Node>(rules, "base");
    engine::Node* baseFull = UIChildCaster::getChildByName<engine::Node>(rules, "baseFull");
    adjustPositionForScaleFactor("nodeRules", pageLayout, scaleFactor);
    for (engine::Node* titled : {base, baseFull}) {
        adjustPositionForScaleFactor("textTitle", titled, scaleFactor);
        adjustNodeForScaleFactor("titleBase", titled, scaleFactor);
        adjustTextScaleForScaleFactor("textTitle", titled, scaleFactor);
    }
    adjustPositionForScaleFactor("divider", rules, scaleFactor);
    adjustPositionForScaleFactor("listView", rules, scaleFactor);
    adjustNodeForScaleFactor("textDescriptionBounds", rules, scaleFactor);
    adjustNodeForScaleFactor("rulesListViewFullBounds", rules, scaleFactor);
    setCaptionAndFitBreakLinesInBounds(UIChildCaster::getChildByName<engine::ui::BitmapText>(rules, "textDescription"),
                                       CommonModuleUtils::toUpper(payLineData.description));
    // fillExamples measures the first example, so it must not run on an empty list. Without
    // examples the list keeps its width and the two backgrounds keep their size and visibility.
    if (!payLineData.examples.empty()) {
        fillExamples(*payLinesPage, pageLayout, rules, payLineData);
    }
    return true;
}

void RulesPayLineSection::fillExamples(const PayLinesPage& payLinesPage, engine::Node* pageLayout,
                                       engine::Node* rules, const PayLineData& payLineData) {
    engine::Node* blocks = UIChildCaster::getChildByName<engine::Node>(pageLayout, "nodeBlocks");
    const auto* win = UIChildCaster::getChildByName<engine::Sprite>(blocks, "win");
    const auto* lose = UIChildCaster::getChildByName<engine::Sprite>(blocks, "lose");
    const std::string yes = LocalizationHandler::getLocalizedValue("paytable_txt_yes", 0);
    const std::string no = LocalizationHandler::getLocalizedValue("paytable_txt_no", 0);
    // The block made from the first example below is used only for its size; the loop builds that
    // example's visible block anew.
    const auto& examples = payLineData.examples;
    // Every block is as wide as the first, so the examples stand in columns.
    const engine::Size blockSize = payLinesPage.createLabeledWinLineBlock(no, examples.front().grid, lose)->getContentSize();
    const auto* fullBounds = UIChildCaster::getChildByName<engine::Node>(rules, "rulesListViewFullBounds");
    const float fullWidth = fullBounds != nullptr ? fullBounds->getContentSize().width : m_listView->getContentSize().width;
    // At least one block goes in a row even when the bounds are narrower than a block, which also
    // keeps the division below from dividing by zero.
    int perRow = std::max(1, PayLinesPage::numberOfBlocksInRow(kBlockGap, blockSize.width, fullWidth));
    // Rounds up, so a part-filled row counts: 7 examples at 3 per row give (7 + 3 - 1) / 3 = 3
    // rows.
    const int rows = static_cast<int>((examples.size() + perRow - 1) / perRow);
    float usableWidth = fullWidth;
    // The rows are first tried at full width. If they are too high for the list, it goes back to
    // its own narrower width and the blocks per row are counted again. With blocks 100 high, 3
    // rows and an item margin of 10, the height needed is 300 + 50 + 20 = 370.
    if (m_listView->getContentSize().height <
        blockSize.height * rows + kTopMargin + m_listView->getItemsMargin() * (rows - 1)) {
        usableWidth = m_listView->getContentSize().width;
        perRow = std::max(1, PayLinesPage::numberOfBlocksInRow(kBlockGap, blockSize.width, usableWidth));
    }
    m_listView->setContentSize(engine::Size(usableWidth, m_listView->getContentSize().height));
    // The spare width is shared between the gaps, including one at either end: 3 blocks of 100 in
    // a width of 400 leave 100 for 4 gaps, so 25 each. A block wider than the list gives a gap of
    // 0, not a negative one.
    const float gap = std::max(0.0f, (usableWidth - blockSize.width * perRow) / (perRow + 1));

    engine::ui::Layout* item = engine::ui::Layout::create();
    float topMargin = kTopMargin;
    float x = gap;
    for (const PayLineExample& example : examples) {
        engine::ui::Layout* block =
            payLinesPage.createLabeledWinLineBlock(example.isWinning ? yes : no, example.grid, example.isWinning ? win : lose);
        // The item's width already includes the gap after its last block. With the numbers above
        // it goes 150, 275, 400, and a fourth block would need 525, so it starts a new item. The
        // child count keeps an empty item from being pushed when a single block is too wide.
        if (item->getChildrenCount() > 0 && gap + blockSize.width + item->getContentSize().width > usableWidth) {
            m_listView->pushBackCustomItem(item);
            item = engine::ui::Layout::create();
            x = gap;
            topMargin = 0;
        }
        block->setPosition(x, 0);
        item->addChild(block);
        x += blockSize.width + gap;
        // The block sits at y 0, so the top margin, which only the first item has, becomes free
        // space above it.
        item->setContentSize(engine::Size(x, block->getContentSize().height + topMargin));
    }
    // The last item is still open after the loop and holds at least one block, as there is at
    // least one example.
    m_listView->pushBackCustomItem(item);
    autoLayoutScroller();

    // Read only after the scroller has been laid out with the complete list.
    const bool scrolls = m_slider->isVisible();
    for (const auto& [name, shown] : {std::pair{"base", scrolls}, std::pair{"baseFull", !scrolls}}) {
        engine::Node* background = UIChildCaster::getChildByName<engine::Node>(rules, name);
        if (background == nullptr) {
            continue;
        }
        background->setVisible(shown);
        if (shown) {
            const auto* titleBase = UIChildCaster::getChildByName<engine::Node>(background, "titleBase");
            // Follows the title base, whose width init has already scaled; without a title base
            // the background gets a width of 0.
            const float width = titleBase != nullptr ? titleBase->getContentSize().width + 17 : 0;
            background->setContentSize(engine::Size(width, background->getContentSize().height));
        }
    }
}

void RulesPayLineSection::adjustPositionForScaleFactor(const std::string& name, engine::Node* parent,
                                                       float scaleFactor) {
    // A child that is not found is skipped, so a scene may lack it; the same goes for the two
    // helpers below.
    if (auto* node = UIChildCaster::getChildByName<engine::Node>(parent, name)) {
        node->setPositionX(node->getPositionX() * scaleFactor);
    }
}

void RulesPayLineSection::adjustNodeForScaleFactor(const std::string& name, engine::Node* parent, float scaleFactor) {
    if (auto* node = UIChildCaster::getChildByName<engine::Node>(parent, name)) {
        node->setContentSize(engine::Size(node->getContentSize().width * scaleFactor, node->getContentSize().height));
    }
}

void RulesPayLineSection::adjustTextScaleForScaleFactor(const std::string& name, engine::Node* parent,
                                                        float scaleFactor) {
    if (auto* node = UIChildCaster::getChildByName<engine::Node>(parent, name)) {
        // Multiplies the current scale instead of replacing it, so a scale set in the scene is
        // kept in proportion.
        node->setScale(node->getScaleX() * scaleFactor, node->getScaleY() * scaleFactor);
    }
}
