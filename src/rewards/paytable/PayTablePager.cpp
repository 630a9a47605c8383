/*
 * Switches between ready-made page nodes by toggling their visibility. The two arrow handlers move
 * a zero-based index within bounds, and setCurrentPage then redraws everything that depends on it:
 * pages, indicators, title and arrows. The pager creates none of these nodes; it looks up the
 * controls in the popup and is given the pages.
 */
#include "rewards/paytable/PayTablePager.h"

#include <new>
#include <string>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

namespace {
const engine::Color3B kDisabledArrow(192, 192, 192);
}  // namespace

// The popup keeps the pager alive once it is added; the returned pointer owns nothing.
PayTablePager* PayTablePager::create(engine::Node* popupNode, const std::vector<engine::Node*>& pages) {
    engine::RefPtr<PayTablePager> pager = NodeCreation::adopt(new (std::nothrow) PayTablePager(pages));
    if (!pager || popupNode == nullptr || !pager->init(popupNode)) {
        return nullptr;
    }
    popupNode->addChild(pager.get());
    return pager.get();
}

bool PayTablePager::init(engine::Node* popupNode) {
    if (!engine::Node::init()) {
        return false;
    }
    engine::Node* pageNode = UIChildCaster::getChildByName<engine::Node>(popupNode, "pageNode");
    // Indicator names count from 1 while the vectors count from 0, so "pageActive1" belongs to
    // m_pages[0]. One indicator is required per page, which lets setCurrentPage use the same index
    // for both vectors.
    for (size_t page = 1; page <= m_pages.size(); ++page) {
        engine::Node* indicator = UIChildCaster::getChildByName<engine::Node>(pageNode, "pageActive" + std::to_string(page));
        if (indicator == nullptr) {
            return false;
        }
        indicator->setVisible(false);
        m_pageIndicators.push_back(indicator);
    }
    m_btnLeftArrow = UIChildCaster::getChildByName<engine::ui::Button>(popupNode, "btnLeftArrow");
    m_btnRightArrow = UIChildCaster::getChildByName<engine::ui::Button>(popupNode, "btnRightArrow");
    m_title = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(popupNode, "txtTitle");
    if (m_btnLeftArrow == nullptr || m_btnRightArrow == nullptr || m_title == nullptr || m_pages.empty()) {
        return false;
    }
    // The callbacks hold a plain `this`, so the pager must live as long as the buttons can be
    // touched.
    m_btnLeftArrow->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { btnLeftArrowClicked(sender, type); });
    m_btnRightArrow->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { btnRightArrowClicked(sender, type); });
    // Needs the title, arrows and indicators found above; it shows the first page and hides the
    // others.
    setCurrentPage();
    return true;
}

void PayTablePager::btnLeftArrowClicked(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType touchType) {
    // A touch reports several phases; acting only on the end gives one step per tap.
    if (touchType != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    SoundsHandler::playSfx(kClickSound, false);
    if (m_currentPage > 0) {
        --m_currentPage;
        setCurrentPage();
    }
}

void PayTablePager::btnRightArrowClicked(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType touchType) {
    if (touchType != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    SoundsHandler::playSfx(kClickSound, false);
    // With four pages, index 3 gives 4 < 4, so the index stays on the last page.
    if (m_currentPage + 1 < static_cast<int>(m_pages.size())) {
        ++m_currentPage;
        setCurrentPage();
    }
}

// Must follow each change of m_currentPage, since nothing else brings the nodes in line with it.
void PayTablePager::setCurrentPage() {
    for (size_t page = 0; page < m_pages.size(); ++page) {
        const bool current = static_cast<int>(page) == m_currentPage;
        m_pageIndicators[page]->setVisible(current);
        m_pages[page]->setVisible(current);
    }
    CommonModuleUtils::setCaptionAndFitBounds(
        m_title,
        LocalizationHandler::getLocalizedValue("paytable_header_text_page", 0) + std::to_string(m_currentPage + 1),
        false);
    // Both arrows are enabled first because the page just left may have greyed one out.
    CommonModuleUtils::setEnabled(m_btnLeftArrow, true, kDisabledArrow);
    CommonModuleUtils::setEnabled(m_btnRightArrow, true, kDisabledArrow);
    if (m_currentPage == 0) {
        CommonModuleUtils::setEnabled(m_btnLeftArrow, false, kDisabledArrow);
    } else if (m_currentPage + 1 == static_cast<int>(m_pages.size())) {
        CommonModuleUtils::setEnabled(m_btnRightArrow, false, kDisabledArrow);
    }
}
