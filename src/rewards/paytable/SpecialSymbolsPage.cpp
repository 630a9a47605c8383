/*
 * Builds the page of special symbols, one list item per symbol, with a picture, a description and,
 * for some symbols, the free-spin payouts. The list width is read once and passed to addRow, which
 * scales each row to it. A row whose payouts overflow their box grows, and its item grows with it
 * before being pushed to the list. The scroller is laid out once the list is complete.
 */
#include "rewards/paytable/SpecialSymbolsPage.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "engine/editor/SceneLoader.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

SpecialSymbolsPage* SpecialSymbolsPage::create(engine::Node* pageLayout, const std::vector<SymbolData>& symbols,
                                               float scaleFactor) {
    engine::RefPtr<SpecialSymbolsPage> page = NodeCreation::adopt(new (std::nothrow) SpecialSymbolsPage());
    if (!page || pageLayout == nullptr || !page->init(pageLayout, symbols, scaleFactor)) {
        return nullptr;
    }
    pageLayout->addChild(page.get());
    return page.get();
}

bool SpecialSymbolsPage::init(engine::Node* pageLayout, const std::vector<SymbolData>& symbols, float scaleFactor) {
    if (!AbstractPayTablePage::init(pageLayout, scaleFactor)) {
        return false;
    }
    const float listWidth = m_listView->getContentSize().width;
    for (const SymbolData& symbol : symbols) {
        // One row that cannot be built fails the whole page, and create then returns null.
        if (!addRow(symbol, listWidth)) {
            return false;
        }
    }
    autoLayoutScroller();
    return true;
}

bool SpecialSymbolsPage::addRow(const SymbolData& symbol, float listWidth) {
    engine::Node* row = engine::SceneLoader::createNode(kRowScene);
    engine::Node* payouts = UIChildCaster::getChildByName<engine::Node>(row, "nodePayouts");
    // The payouts node is required even for symbols that end up hiding it.
    if (row == nullptr || payouts == nullptr) {
        return false;
    }
    addImage(row, symbol.imageName);
    // The same factor applies to both directions, so a row keeps its proportions: a row of 800 by
    // 200 in a list 400 wide becomes 400 by 100.
    const float scale = listWidth / row->getContentSize().width;
    row->setScale(scale);
    const engine::Size scaled(row->getContentSize().width * scale, row->getContentSize().height * scale);
    engine::ui::Layout* item = engine::ui::Layout::create();
    item->setContentSize(scaled);
    const char* boundsName = "txtDescriptionLongBounds";
    // Only a plain trigger lists its free spins; a bonus trigger's rules pay no free spins.
    if (symbol.type == PayTableSymbolType::PlainTrigger && !symbol.freeSpins.empty()) {
        addPayouts(payouts, symbol, true);
        // The visible payouts take up part of the row, so the description is fitted to the short
        // bounds instead of the long ones.
        boundsName = "txtDescriptionShortBounds";
        const int excess = payoutsExcess(payouts);
        if (excess > 0) {
            engine::Node* base = UIChildCaster::getChildByName<engine::Node>(row, "base");
            // Has to be read before growHeight changes the base, or the excess would count twice
            // in the divider's length below.
            const float baseHeight = base != nullptr ? base->getContentSize().height : 0;
            growHeight(row, "base", static_cast<float>(excess));
            growHeight(payouts, "darkBase", static_cast<float>(excess));
            if (auto* divider = UIChildCaster::getChildByName<engine::Node>(payouts, "divider")) {
                const float dividerWidth = divider->getContentSize().width;
                if (dividerWidth > 0) {
                    // The divider is stretched along its own x axis to match the height of the
                    // grown base: an excess of 40 on a base of 160 with a divider width of 100
                    // gives a scale of 2. The width check above prevents a division by zero.
                    divider->setScaleX((static_cast<float>(excess) + baseHeight) / dividerWidth);
                }
                // Moves by half the growth in whole units, so an excess of 41 lowers it by 20.
                divider->setPositionY(divider->getPositionY() - static_cast<float>(excess / 2));
            }
            // The excess is in unscaled row units, while the item is in list units: at a scale of
            // 0.5, an excess of 40 adds 20 to the item, and the row moves up by the same 20.
            const float itemHeight = scale * static_cast<float>(excess) + scaled.height;
            item->setContentSize(engine::Size(scaled.width, itemHeight));
            row->setPositionY(itemHeight - scaled.height);
        }
    } else {
        payouts->setVisible(false);
    }
    const auto* bounds = UIChildCaster::getChildByName<engine::Node>(row, boundsName);
    setCaptionAndFitBreakLines(UIChildCaster::getChildByName<engine::ui::BitmapText>(row, "txtDescription"),
                               CommonModuleUtils::toUpper(symbol.description),
                               bounds != nullptr ? bounds->getContentSize() : engine::Size());
    item->addChild(row);
    m_listView->pushBackCustomItem(item);
    return true;
}
