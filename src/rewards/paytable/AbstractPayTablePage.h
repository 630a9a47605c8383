#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace engine {
class Label;
namespace ui {
class BitmapText;
class ListView;
}  // namespace ui
}  // namespace engine

// What every pay-table page shares: a list of rows that its editor layout holds ("listView"),
// and a slider beside it ("slider") that follows the list and moves it. The slider's ends are
// inset by half its thumb, so that the thumb never leaves the bar: `m_minPercent` is the top of
// the list, 100 - `m_minPercent` its bottom. A thumb as wide as the bar leaves no way to map
// the two, so such a slider stays hidden and the list scrolls on its own.
//
// A page is a node added under the layout it fills; the layout and its list own the rows.
class AbstractPayTablePage : public engine::Node {
public:
    using engine::Node::init;
    // Finds the list and the slider; false when the layout lacks either.
    virtual bool init(engine::Node* pageLayout, float scaleFactor);
    // Lays the filled list out; a list that fits hides its slider.
    virtual void autoLayoutScroller();

    // A bitmap-font label replaced by one of the font size its editor node notes in its user
    // data, shrunk into `bounds`: the replacement keeps the label's name, font, anchor and
    // position. The replacement, or null when the font cannot be used (the label then shows
    // the text as it is).
    static engine::Node* setCaptionAndFitBreakLines(engine::ui::BitmapText* label, const std::string& text,
                                                    const engine::Size& bounds);
    // The same into the size of the label's bounds node.
    static engine::Node* setCaptionAndFitBreakLinesInBounds(engine::ui::BitmapText* label, const std::string& text);

    engine::ui::ListView* getListView() const { return m_listView; }
    engine::ui::Slider* getSlider() const { return m_slider; }
    int getMinPercent() const { return m_minPercent; }

protected:
    AbstractPayTablePage() = default;

    // Whether the slider's percentages can stand for scroll positions at all.
    bool sliderMapsTheList() const { return 100 - 2 * m_minPercent > 0; }
    void onListScrolled(engine::ui::ScrollView::EventType type);
    void onSliderEvent();

    engine::ui::ListView* m_listView = nullptr;
    engine::ui::Slider* m_slider = nullptr;
    int m_minPercent = 0;
    float m_scaleFactor = 1.0f;
};
