/*
 * Builds the page of paying symbols by loading a row scene for each symbol, filling in its picture
 * and payouts, and placing the rows side by side in list items. The factory runs init first and
 * attaches the page to the layout only when that succeeds. The loop in init carries the open item,
 * its rows and their largest payout excess from one symbol to the next, because an item's final
 * height is known only once its last row is filled. The scroller is laid out after the last item
 * is in the list.
 */
#include "rewards/paytable/RegularSymbolsPage.h"

#include <algorithm>
#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "engine/editor/SceneLoader.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

RegularSymbolsPage* RegularSymbolsPage::create(engine::Node* pageLayout, const std::vector<SymbolData>& symbols,
                                               float scaleFactor) {
    engine::RefPtr<RegularSymbolsPage> page = NodeCreation::adopt(new (std::nothrow) RegularSymbolsPage());
    // The null test on the layout comes before init, which reads from it.
    if (!page || pageLayout == nullptr || !page->init(pageLayout, symbols, scaleFactor)) {
        return nullptr;
    }
    pageLayout->addChild(page.get());
    return page.get();
}

bool RegularSymbolsPage::init(engine::Node* pageLayout, const std::vector<SymbolData>& symbols, float scaleFactor) {
    if (!AbstractPayTablePage::init(pageLayout, scaleFactor)) {
        return false;
    }
    CommonModuleUtils::setCaptionAndFitBounds(
        UIChildCaster::getChildByName<engine::ui::BitmapText>(pageLayout, "txtHeading"),
        CommonModuleUtils::toUpper(LocalizationHandler::getLocalizedValue("paytable_header_detail_text_page1", 0)),
        false);
    const float listWidth = m_listView->getContentSize().width;
    const float margin = m_listView->getItemsMargin();
    engine::ui::Layout* item = nullptr;
    std::vector<engine::Node*> pair;
    int excess = 0;
    // With no symbols the loop does nothing, and init still succeeds with an empty list.
    for (size_t i = 0; i < symbols.size(); ++i) {
        engine::Node* row = engine::SceneLoader::createNode(kRowScene);
        engine::Node* payouts = UIChildCaster::getChildByName<engine::Node>(row, "nodePayouts");
        if (row == nullptr || payouts == nullptr) {
            return false;
        }
        addImage(row, symbols[i].imageName);
        addPayouts(payouts, symbols[i], false);
        const bool first = i % 2 == 0;
        if (first) {
            item = engine::ui::Layout::create();
            pair.clear();
            excess = 0;
        } else {
            item->setContentSize(engine::Size(item->getContentSize().width + margin, item->getContentSize().height));
        }
        pair.push_back(row);
        // The payouts must already be filled in here, since the excess is measured on them, in the
        // row's own unscaled units.
        excess = std::max(excess, payoutsExcess(payouts));
        // Two rows and one margin fill the list width: with a width of 610 and a margin of 10, a
        // row scales to 300, the second starts at 310 and the item ends at 610.
        const float scale = (listWidth - margin) * 0.5f / row->getContentSize().width;
        row->setScale(scale);
        row->setPositionX(item->getContentSize().width);
        // An odd last symbol completes its item alone, so it is still pushed to the list and takes
        // up only the left half.
        const bool complete = !first || i + 1 == symbols.size();
        float rowHeight = row->getContentSize().height * scale;
        if (complete && excess >= 1) {
            // Both rows of the pair grow by the larger excess, so they stay the same height.
            const float itemHeight = scale * static_cast<float>(excess) + rowHeight;
            for (engine::Node* member : pair) {
                growHeight(member, "base", static_cast<float>(excess));
                growHeight(UIChildCaster::getChildByName<engine::Node>(member, "nodePayouts"), "darkBase",
                           static_cast<float>(excess));
                // With a scale of 0.5, a row height of 100 after scaling and an excess of 30, the
                // item becomes 115 high and its rows move up to 15.
                member->setPositionY(itemHeight - rowHeight);
            }
            rowHeight = itemHeight;
        }
        item->setContentSize(
            engine::Size(item->getContentSize().width + row->getContentSize().width * scale, rowHeight));
        item->addChild(row);
        if (complete) {
            m_listView->pushBackCustomItem(item);
        }
    }
    autoLayoutScroller();
    return true;
}
