/*
 * Lays out numbered pay-line grids in rows inside the page's list view, then hands over to the
 * rules section. Blocks are assembled from templates found in the page scene: two cell sprites and
 * a number label, which init must find before any block is made. The first block is built early
 * and measured, and its size decides the blocks per row, whether the list has to scroll and how
 * wide it may be. Once the items are in and the scroller is laid out, the slider's visibility
 * selects the matching background.
 */
#include "rewards/paytable/PayLinesPage.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "rewards/paytable/RulesPayLineSection.h"

namespace {

// A null node is skipped, which lets fillLines pass backgrounds that the scene may lack.
void multiplyWidth(engine::Node* node, float factor) {
    if (node != nullptr) {
        node->setContentSize(engine::Size(node->getContentSize().width * factor, node->getContentSize().height));
    }
}

// Gives each block its own label, so the template's text stays as the scene has it. The anchor is
// centred because the block builders position labels by their middle.
engine::ui::BitmapText* cloneLabel(const engine::ui::BitmapText* model) {
    auto* label = dynamic_cast<engine::ui::BitmapText*>(model->clone());
    label->setVisible(true);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

}  // namespace

PayLinesPage* PayLinesPage::create(engine::Node* pageLayout, const PayLineData& payLineData, float scaleFactor) {
    engine::RefPtr<PayLinesPage> page = NodeCreation::adopt(new (std::nothrow) PayLinesPage());
    if (!page || pageLayout == nullptr || !page->init(pageLayout, payLineData, scaleFactor)) {
        return nullptr;
    }
    pageLayout->addChild(page.get());
    return page.get();
}

bool PayLinesPage::init(engine::Node* pageLayout, const PayLineData& payLineData, float scaleFactor) {
    if (!AbstractPayTablePage::init(pageLayout, scaleFactor)) {
        return false;
    }
    engine::Node* blocks = UIChildCaster::getChildByName<engine::Node>(pageLayout, "nodeBlocks");
    auto* active = UIChildCaster::getChildByName<engine::Sprite>(blocks, "active");
    m_numberText = UIChildCaster::getChildByName<engine::ui::BitmapText>(blocks, "textNumber");
    m_inactiveBlock = UIChildCaster::getChildByName<engine::Sprite>(blocks, "inactive");
    engine::Node* fullBounds = UIChildCaster::getChildByName<engine::Node>(pageLayout, "listViewFullBounds");
    if (active == nullptr || m_numberText == nullptr || m_inactiveBlock == nullptr || fullBounds == nullptr) {
        return false;
    }
    // Scaled before its width is read below, so the lines are fitted to the scaled bounds.
    multiplyWidth(fullBounds, scaleFactor);
    // fillLines takes the front of the list, so it must not be called without lines.
    if (!payLineData.winLines.empty()) {
        fillLines(pageLayout, payLineData, active, fullBounds->getContentSize().width);
    }
    // The section is created after the lines are in place, and the whole page fails when it cannot
    // be made.
    return RulesPayLineSection::create(this, pageLayout, payLineData, scaleFactor) != nullptr;
}

// Requires at least one line. Works in two passes: first it settles width, position and gap from
// one sample block, then it deals the blocks out into list items.
void PayLinesPage::fillLines(engine::Node* pageLayout, const PayLineData& payLineData,
                             const engine::Sprite* activeBlock, float fullWidth) {
    const auto& lines = payLineData.winLines;
    engine::ui::Layout* first = createNumberedWinLineBlock(1, lines.front(), activeBlock);
    const engine::Size blockSize = first->getContentSize();
    // However narrow the page, a row holds one block.
    int perRow = std::max(1, numberOfBlocksInRow(kBlockGap, blockSize.width, fullWidth));
    // Rounds up, so a part-filled row counts: 20 lines at 3 per row give (20 + 2) / 3 = 7 rows.
    const int rows = static_cast<int>((lines.size() + perRow - 1) / perRow);
    const float margin = m_listView->getItemsMargin();
    float usableWidth = fullWidth;
    float x = m_listView->getPositionX();
    // Seven rows of height 100 with a margin of 10 need 760, so a list 600 high has to scroll.
    if (m_listView->getContentSize().height < blockSize.height * rows + (rows - 1) * margin) {
        // The lines scroll: the list keeps its own width beside the slider.
        usableWidth = m_listView->getContentSize().width;
        perRow = std::max(1, numberOfBlocksInRow(kBlockGap, blockSize.width, usableWidth));
        // With a scale factor of 0.8, an x of 100 becomes 80.
        x -= std::fabs((1 - m_scaleFactor) * x);
    } else {
        // Moves by half the width gained: 100 when a list of 800 widens to 1000. The old width
        // must be read here, before the list is resized below.
        x += (fullWidth - m_listView->getContentSize().width) / 2;
    }
    m_listView->setContentSize(engine::Size(usableWidth, m_listView->getContentSize().height));
    m_listView->setPositionX(std::trunc(x));
    // Spreads the leftover width evenly: four blocks of 200 in 1000 leave 200 for five gaps, 40
    // each. A block wider than the list gives a gap of 0 instead of a negative one.
    const float gap = std::max(0.0f, std::floor((usableWidth - blockSize.width * perRow) / (perRow + 1)));

    engine::ui::Layout* item = engine::ui::Layout::create();
    float blockX = gap;
    for (size_t i = 0; i < lines.size(); ++i) {
        engine::ui::Layout* block =
            i == 0 ? first : createNumberedWinLineBlock(static_cast<int>(i + 1), lines[i], activeBlock);
        const float width = block->getContentSize().width;
        // The item's width already ends with a gap, so the sum covers the new block and the gap
        // after it. With blocks of 200 and gaps of 40, three blocks make 760 and a fourth reaches
        // exactly 1000, which still fits. The child count test keeps an empty item from being
        // pushed when one block alone is too wide.
        if (item->getChildrenCount() > 0 && gap + width + item->getContentSize().width > usableWidth) {
            m_listView->pushBackCustomItem(item);
            item = engine::ui::Layout::create();
            blockX = gap;
        }
        block->setPosition(blockX, 0);
        item->addChild(block);
        blockX += width + gap;
        item->setContentSize(engine::Size(blockX, block->getContentSize().height));
    }
    // The loop pushes an item only when the next one starts, so the last row is added here.
    m_listView->pushBackCustomItem(item);
    autoLayoutScroller();

    // Valid only after the layout call above, which settles whether the slider shows.
    const bool scrolls = m_slider->isVisible();
    engine::Node* background = UIChildCaster::getChildByName<engine::Node>(pageLayout, "payLinesBg");
    engine::Node* fullBackground = UIChildCaster::getChildByName<engine::Node>(pageLayout, "payLinesBgFull");
    multiplyWidth(scrolls ? background : fullBackground, m_scaleFactor);
    if (background != nullptr) {
        background->setVisible(scrolls);
    }
    if (fullBackground != nullptr) {
        fullBackground->setVisible(!scrolls);
    }
}

// For a gap of 30, blocks of 200 and a width of 1000 this is 970 / 230, rounded down to 4; they
// take 4 * 200 + 5 * 30 = 950. Callers raise the result to at least 1 before dividing by it.
int PayLinesPage::numberOfBlocksInRow(float gap, float blockWidth, float width) {
    if (width < gap) {
        return -1;
    }
    if (blockWidth + gap <= 0) {
        return 0;
    }
    return static_cast<int>(std::floor((width - gap) / (blockWidth + gap)));
}

engine::ui::Layout* PayLinesPage::createWinLineBlock(const PayTableGrid& grid,
                                                     const engine::Sprite* activeBlock) const {
    engine::ui::Layout* block = engine::ui::Layout::create();
    float x = 0;
    float height = 0;
    for (const std::vector<bool>& column : grid) {
        float y = 0;
        float columnWidth = 0;
        height = 0;
        // Row 0 is the top one while y grows upwards, so the rows are walked backwards from the
        // bottom.
        for (size_t row = column.size(); row-- > 0;) {
            const engine::Sprite* model = column[row] ? activeBlock : m_inactiveBlock;
            engine::Sprite* cell = model != nullptr ? engine::Sprite::createFromFrame(model->getSpriteFrame()) : nullptr;
            if (cell == nullptr) {
                continue;
            }
            cell->setName(column[row] ? "marked" : "cell");
            // The sprite frame carries only the picture, so the template's tint is copied
            // separately.
            cell->setColor(model->getColor());
            cell->setAnchorPoint(engine::Vec2(0, 0));
            cell->setPosition(x, y);
            block->addChild(cell);
            y += cell->getContentSize().height + kCellGap;
            height += cell->getContentSize().height;
            columnWidth = cell->getContentSize().width;  // the top cell's, the last one placed
        }
        x += columnWidth + kCellGap;
    }
    const size_t rows = grid.empty() ? 0 : grid.back().size();
    // Takes off the gap after the last column: five columns 20 wide reach x = 125, giving a width
    // of 120. Three rows of 20 give 60 + 10 = 70. An empty grid gives 0 by 0.
    block->setContentSize(engine::Size(std::max(0.0f, x - kCellGap),
                                       height + kCellGap * static_cast<float>(rows > 0 ? rows - 1 : 0)));
    return block;
}

engine::ui::Layout* PayLinesPage::createNumberedWinLineBlock(int lineNumber, const PayTableGrid& grid,
                                                             const engine::Sprite* activeBlock) const {
    engine::ui::Layout* block = engine::ui::Layout::create();
    engine::ui::Layout* cells = createWinLineBlock(grid, activeBlock);
    engine::ui::BitmapText* label = cloneLabel(m_numberText);
    // The column is as wide as the template's own text, so every number lines up.
    const float columnWidth = label->getBoundingBox().size.width;
    // The text is replaced only after the column width was measured, since that width comes from
    // the template's text.
    label->setName("textNumber");
    label->setString(std::to_string(lineNumber));
    CommonModuleUtils::setTextBMFontHorizntalTextAlignment(label, engine::TextHAlignment::Right);
    label->setPosition(columnWidth / 2, cells->getContentSize().height / 2);
    // With a number column of 40 and cells 120 wide, the grid starts at 50 and the block is 170
    // wide.
    cells->setPosition(columnWidth + 10, 0);
    block->addChild(cells);
    block->addChild(label);
    block->setContentSize(
        engine::Size(columnWidth + 10 + cells->getContentSize().width, cells->getContentSize().height));
    return block;
}

engine::ui::Layout* PayLinesPage::createLabeledWinLineBlock(const std::string& text, const PayTableGrid& grid,
                                                            const engine::Sprite* activeBlock) const {
    engine::ui::Layout* block = engine::ui::Layout::create();
    engine::ui::Layout* cells = createWinLineBlock(grid, activeBlock);
    engine::ui::BitmapText* label = cloneLabel(m_numberText);
    label->setName("textLabel");
    label->setString(text);
    CommonModuleUtils::setTextBMFontHorizntalTextAlignment(label, engine::TextHAlignment::Left);
    // Measured after the text is set, unlike the numbered block, because here the block's width
    // follows its own text. Cells of 120 and a text of 60 put the label's middle at 170 and make
    // the block 200 wide.
    const float labelWidth = label->getBoundingBox().size.width;
    label->setPosition(cells->getContentSize().width + 20 + labelWidth / 2, cells->getContentSize().height / 2);
    block->addChild(cells);
    block->addChild(label);
    block->setContentSize(
        engine::Size(cells->getContentSize().width + 20 + labelWidth, cells->getContentSize().height));
    return block;
}
