#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class BitmapText;
class Button;
}  // namespace engine::ui

// Steps through the pay table's pages with the popup's two arrows: one page shown at a time,
// its indicator lit and its number in the title. The arrows stop at the ends; the one that
// leads nowhere is greyed out.
class PayTablePager : public engine::Node {
public:
    static constexpr const char* kClickSound = "btn-click";

    // Added under `popupNode`; null when the popup lacks an arrow, the title or an indicator.
    static PayTablePager* create(engine::Node* popupNode, const std::vector<engine::Node*>& pages);

    using engine::Node::init;
    virtual bool init(engine::Node* popupNode);

    void btnLeftArrowClicked(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType);
    void btnRightArrowClicked(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType);
    void setCurrentPage();

    int getCurrentPage() const { return m_currentPage; }

private:
    explicit PayTablePager(std::vector<engine::Node*> pages) : m_pages(std::move(pages)) {}

    int m_currentPage = 0;
    engine::ui::BitmapText* m_title = nullptr;
    engine::ui::Button* m_btnLeftArrow = nullptr;
    engine::ui::Button* m_btnRightArrow = nullptr;
    std::vector<engine::Node*> m_pageIndicators;
    // The page layouts, in page order; the popup's scene owns them.
    std::vector<engine::Node*> m_pages;
};
