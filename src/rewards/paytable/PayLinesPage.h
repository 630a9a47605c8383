#pragma once

#include <string>

#include "rewards/paytable/AbstractPayTablePage.h"
#include "rewards/paytable/PayLineData.h"

namespace engine {
class Sprite;
namespace ui {
class Layout;
}
}  // namespace engine

// The machine's pay lines, each a small numbered grid of cells with the line's cells marked,
// as many to a row as fit; below them the rules section with its winning and losing examples.
// A list that fits is widened to the page's full bounds and its slider hidden.
class PayLinesPage : public AbstractPayTablePage {
public:
    // Space between the pay-line blocks of a row, and between the cells of a grid.
    static constexpr float kBlockGap = 30;
    static constexpr float kCellGap = 5;

    // Added under `pageLayout` ("nodePayLines"); null when a node it needs is missing.
    static PayLinesPage* create(engine::Node* pageLayout, const PayLineData& payLineData, float scaleFactor);

    using AbstractPayTablePage::init;
    virtual bool init(engine::Node* pageLayout, const PayLineData& payLineData, float scaleFactor);

    // How many blocks of `blockWidth` fit in `width` with `gap` before each and after the last;
    // -1 when not even the first gap fits.
    static int numberOfBlocksInRow(float gap, float blockWidth, float width);
    // The grid's cells, column by column from the left and bottom to top, marked cells made
    // from `activeBlock`, the others from the page's inactive template.
    engine::ui::Layout* createWinLineBlock(const PayTableGrid& grid, const engine::Sprite* activeBlock) const;
    // The grid with its line number to the left.
    engine::ui::Layout* createNumberedWinLineBlock(int lineNumber, const PayTableGrid& grid,
                                                   const engine::Sprite* activeBlock) const;
    // The grid with a text to the right.
    engine::ui::Layout* createLabeledWinLineBlock(const std::string& text, const PayTableGrid& grid,
                                                  const engine::Sprite* activeBlock) const;

private:
    PayLinesPage() = default;

    void fillLines(engine::Node* pageLayout, const PayLineData& payLineData, const engine::Sprite* activeBlock,
                   float fullWidth);

    engine::ui::BitmapText* m_numberText = nullptr;  // template of the block labels
    engine::Sprite* m_inactiveBlock = nullptr;       // template of the cells off the line
};
