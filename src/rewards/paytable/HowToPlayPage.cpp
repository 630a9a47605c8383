/*
 * Builds a scrolling list of rules from row and point scenes, one list item for each HowToPlayRow.
 * Creation runs the base page's init first, since that sets up the list view and slider used here,
 * then adds the rows and lays out the scroller last. Text is captioned before anything is
 * measured, because the wrapped height decides both where the next point goes and how tall the row
 * becomes.
 */
#include "rewards/paytable/HowToPlayPage.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/editor/SceneLoader.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

// The reference held here releases the page if init fails; on success `pageLayout` keeps it alive
// and the returned pointer owns nothing.
HowToPlayPage* HowToPlayPage::create(engine::Node* pageLayout, const std::vector<HowToPlayRow>& rows,
                                     float scaleFactor) {
    engine::RefPtr<HowToPlayPage> page = NodeCreation::adopt(new (std::nothrow) HowToPlayPage());
    if (!page || pageLayout == nullptr || !page->init(pageLayout, rows, scaleFactor)) {
        return nullptr;
    }
    pageLayout->addChild(page.get());
    return page.get();
}

bool HowToPlayPage::init(engine::Node* pageLayout, const std::vector<HowToPlayRow>& rows, float scaleFactor) {
    if (!AbstractPayTablePage::init(pageLayout, scaleFactor)) {
        return false;
    }
    const float listWidth = m_listView->getContentSize().width;
    for (const HowToPlayRow& row : rows) {
        if (!addRow(row, listWidth)) {
            return false;
        }
    }
    autoLayoutScroller();
    return true;
}

// The base layout has to run first: the slider's visibility, read right after it, tells whether
// the list fits.
void HowToPlayPage::autoLayoutScroller() {
    AbstractPayTablePage::autoLayoutScroller();
    if (!m_slider->isVisible()) {
        m_listView->setPositionX(engine::Director::getInstance()->getVisibleSize().width / 2);
    }
}

bool HowToPlayPage::addRow(const HowToPlayRow& rowData, float listWidth) {
    engine::Node* row = engine::SceneLoader::createNode(kRowScene);
    engine::Node* content = UIChildCaster::getChildByName<engine::Node>(row, "nodeContent");
    engine::Node* point = UIChildCaster::getChildByName<engine::Node>(content, "pointNode");
    engine::Node* base = UIChildCaster::getChildByName<engine::Node>(row, "base");
    if (row == nullptr || content == nullptr || point == nullptr || base == nullptr) {
        return false;
    }
    CommonModuleUtils::setCaptionAndFitBounds(UIChildCaster::getChildByName<engine::ui::BitmapText>(content, "textTitle"),
                                              CommonModuleUtils::toUpper(rowData.heading), false);
    // Each point starts where the text above it ends; the row grows by all that the points
    // need beyond the one line the scene has room for.
    engine::Vec2 pointPosition = point->getPosition();
    // Worked example: the scene's line is 30 high, the first text wraps to 60 and a second needs
    // 30. Growth is 30 + 30 = 60, and the second point sits 60 below the first.
    float growth = 0;
    for (size_t i = 0; i < rowData.lines.size(); ++i) {
        if (i > 0) {
            point = engine::SceneLoader::createNode(kPointScene);
            if (point == nullptr) {
                return false;
            }
            point->setPosition(pointPosition);
            content->addChild(point);
        }
        auto* text = UIChildCaster::getChildByName<engine::ui::BitmapText>(point, "txtOneLine");
        if (text == nullptr) {
            return false;
        }
        // Measured before the caption changes, as this is the room the scene already gives the
        // first line.
        const float before = text->getContentSize().height * text->getScaleY();
        CommonModuleUtils::setCaptionAndBreakLinesInBounds(text, CommonModuleUtils::toUpper(rowData.lines[i]));
        const float after = text->getContentSize().height * text->getScaleY();
        growth += i == 0 ? after - before : after;
        pointPosition.y -= after;
    }
    const engine::Size grown(base->getContentSize().width, base->getContentSize().height + growth);
    base->setContentSize(grown);
    row->setContentSize(grown);
    // The y axis points up, so the content rises with the row's top edge and the extra lines fill
    // the space below.
    content->setPositionY(content->getPositionY() + growth);
    // The scale is uniform, so height shrinks with width: a row 800 by 200 in a list 400 wide
    // becomes 400 by 100. The item takes its size from the bounding box, which includes this
    // scale.
    row->setScale(listWidth / grown.width);
    engine::ui::Layout* item = engine::ui::Layout::create();
    item->setContentSize(row->getBoundingBox().size);
    item->addChild(row);
    m_listView->pushBackCustomItem(item);
    return true;
}
