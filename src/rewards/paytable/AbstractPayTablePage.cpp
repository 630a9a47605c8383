/*
 * Couples a scrolling list with a slider in both directions and swaps editor labels for ones that
 * wrap and shrink. init finds both widgets, hooks their events and derives the slider's inset from
 * its thumb; autoLayoutScroller is to be called once the rows are in, as it compares their total
 * height with the visible height. After that, onListScrolled turns a container position into a
 * percentage and onSliderEvent does the reverse, both from the same scroll range and m_minPercent.
 */
#include "rewards/paytable/AbstractPayTablePage.h"

#include <algorithm>
#include <cmath>

#include "commonui/CommonModuleUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/Assert.h"
#include "engine/scene/ExtensionData.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ListView.h"
#include "engine/ui/NineSliceSprite.h"

namespace {
constexpr const char* kMissingFontSize = "Font size not found in user data from csb file";
}  // namespace

bool AbstractPayTablePage::init(engine::Node* pageLayout, float scaleFactor) {
    if (!engine::Node::init()) {
        return false;
    }
    m_scaleFactor = scaleFactor;
    m_listView = UIChildCaster::getChildByName<engine::ui::ListView>(pageLayout, "listView");
    m_slider = UIChildCaster::getChildByName<engine::ui::Slider>(pageLayout, "slider");
    if (m_listView == nullptr || m_slider == nullptr) {
        return false;
    }
    // This listener and the slider's capture a bare this, so the page must live as long as the two
    // widgets can send events.
    m_listView->addEventListener(
        [this](engine::Ref* /*sender*/, engine::ui::ScrollView::EventType type) { onListScrolled(type); });
    const engine::Size listSize = m_listView->getContentSize();
    m_listView->setContentSize(engine::Size(listSize.width * scaleFactor, listSize.height));
    m_listView->setScrollBarEnabled(false);

    m_slider->addEventListener([this](engine::Ref* /*sender*/, engine::ui::Slider::EventType) { onSliderEvent(); });
    m_slider->setPositionX(m_slider->getPositionX() * scaleFactor);
    // The stretchable part comes from the bar's original size: 50 units stay fixed at each end, so
    // a bar 300 wide stretches its middle 200. One of 100 or less gets a middle of 0 instead of a
    // negative width.
    const engine::ui::NineSliceSprite* progress = m_slider->getProgressBarRenderer();
    const engine::Size progressSize = progress != nullptr ? progress->getOriginalSize() : engine::Size();
    m_slider->setScale9Enabled(true);
    // The progress bar's rounded ends keep their shape however long the bar is drawn.
    m_slider->setCapInsetsProgressBar(
        engine::Rect(50, 0, std::max(0.0f, progressSize.width - 100), progressSize.height));
    const engine::Sprite* thumb = m_slider->getBallRenderer();
    const float thumbWidth = thumb != nullptr ? thumb->getContentSize().width : 0;
    const float sliderWidth = m_slider->getContentSize().width;
    if (thumbWidth > 0 && sliderWidth > 0) {
        // Half the thumb as a share of the bar: a thumb of 40 on a bar of 400 gives 5, so the
        // slider runs from 5 to 95. When either width is unknown the inset stays 0 and the full
        // range is used.
        m_minPercent = static_cast<int>(std::lround(thumbWidth * 0.5f / sliderWidth * 100));
    }
    m_slider->setPercent(m_minPercent);
    if (!sliderMapsTheList()) {
        m_slider->setVisible(false);
    }
    return true;
}

void AbstractPayTablePage::autoLayoutScroller() {
    // The inner height is only right after a layout, so this comes before the comparison. The
    // slider is only ever hidden here; one hidden earlier is not shown again.
    m_listView->forceDoLayout();
    if (m_listView->getInnerContainerSize().height <= m_listView->getContentSize().height || !sliderMapsTheList()) {
        m_slider->setVisible(false);
        m_slider->setPercent(m_minPercent);
    }
}

void AbstractPayTablePage::onListScrolled(engine::ui::ScrollView::EventType type) {
    if (type != engine::ui::ScrollView::EventType::ContainerMoved || !m_slider->isVisible() || !sliderMapsTheList()) {
        return;
    }
    const float range = m_listView->getInnerContainerSize().height - m_listView->getContentSize().height;
    // A list that fits has nothing to scroll, and a range of 0 would divide by zero below.
    if (range <= 0) {
        return;
    }
    // y runs from -range (the top shown) to 0 (the bottom shown).
    const float y = m_listView->getInnerContainerPosition().y;
    // With an inset of 5 and a range of 1000, y = -1000 gives 5, y = -250 gives 72.5, cut to 72,
    // and y = 0 gives 95.
    m_slider->setPercent(static_cast<int>(m_minPercent + (y / range + 1) * (100 - 2 * m_minPercent)));
}

void AbstractPayTablePage::onSliderEvent() {
    if (!sliderMapsTheList()) {
        return;
    }
    // A drag to 0 counts as the inset, so the list's top is reached while the thumb is still
    // wholly on the bar.
    const int percent = std::clamp(m_slider->getPercent(), m_minPercent, 100 - m_minPercent);
    const float range = m_listView->getInnerContainerSize().height - m_listView->getContentSize().height;
    if (range > 0) {
        // The inverse of the formula in onListScrolled: with an inset of 5 and a range of 1000, 50
        // percent gives 1000 * 45 / 90 - 1000 = -500, the middle of the list.
        const float y = range * static_cast<float>(percent - m_minPercent) / static_cast<float>(100 - 2 * m_minPercent) -
                        range;
        m_listView->setInnerContainerPosition(engine::Vec2(m_listView->getInnerContainerPosition().x, y));
    }
    // Set last, even when the list did not move: it brings the thumb back inside the inset, and it
    // replaces any rounded-down percentage that onListScrolled wrote in answer to the move above.
    m_slider->setPercent(percent);
}

engine::Node* AbstractPayTablePage::setCaptionAndFitBreakLines(engine::ui::BitmapText* label, const std::string& text,
                                                               const engine::Size& bounds) {
    if (label == nullptr || label->getParent() == nullptr) {
        return nullptr;
    }
    GAME_ASSERT(label->getComponent(engine::ExtensionData::kName) != nullptr, kMissingFontSize);
    const int fontSize =
        static_cast<int>(CommonModuleUtils::getNumberFromFormattedString(engine::editorUserData(label)));
    // Created before the old label is touched, so a font that cannot be used leaves that label in
    // place, still able to show the text.
    engine::Label* fitted = engine::Label::createWithBitmapFont(label->getFntFile(), text, engine::TextHAlignment::Left, 0);
    if (fitted == nullptr) {
        label->setString(text);
        return nullptr;
    }
    label->setVisible(false);
    fitted->setName(label->getName());
    // The label's scale is folded into the font size, since the replacement is not scaled itself:
    // size 45 at scale 0.5 gives 22.5, cut to 22.
    fitted->setBitmapFontSize(static_cast<float>(static_cast<int>(label->getScale() * static_cast<float>(fontSize))));
    fitted->setDimensions(bounds.width, bounds.height);
    fitted->setOverflow(engine::Label::Overflow::Shrink);
    fitted->setAnchorPoint(label->getAnchorPoint());
    fitted->setPosition(label->getPosition());
    engine::Node* parent = label->getParent();
    parent->addChild(fitted);
    // Comes after everything needed has been read from the label, as removal may destroy it.
    // Callers must go on with the returned node, not the old pointer; a lookup by name now finds
    // the replacement.
    label->removeFromParent();
    return fitted;
}

engine::Node* AbstractPayTablePage::setCaptionAndFitBreakLinesInBounds(engine::ui::BitmapText* label,
                                                                       const std::string& text) {
    if (label == nullptr) {
        return nullptr;
    }
    return setCaptionAndFitBreakLines(label, text, CommonModuleUtils::getTextBounds(label));
}
