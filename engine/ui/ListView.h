#pragma once

#include <string>

#include "engine/base/RefVector.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

// A scroll view whose widget children are items laid out in a column (vertical, the default)
// or a row (horizontal). Items are laid out again at once on every change made through the
// list: adding, inserting or removing items, margin, gravity, direction and view size.
//
// Vertically: inner height = max(view height, Σ item heights + margin × (n − 1)); item 0 at
// the top, each next one below the previous plus the margin; x by gravity (Left,
// CenterHorizontal, Right; a vertical gravity centres). Horizontally the same along x from the
// left, y by gravity (Top, CenterVertical, Bottom; a horizontal gravity centres). Item sizes
// are their content sizes times their scales.
//
// Every widget added as a child becomes an item (at the end); other nodes go into the inner
// container without being laid out. An item removed in any way (removeItem, removeChild, its
// own removeFromParent) stops being an item. The inner container spans the view across the
// list's direction. forceDoLayout (and doLayout, the same) repeats the layout
// after items changed their own sizes.
class ListView : public ScrollView {
public:
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, size_t index);  // index past the end appends
    void removeItem(size_t index);                      // out of range: ignored
    void removeLastItem();
    void removeAllItems();
    const RefVector<Widget>& getItems() const { return m_items; }
    Widget* getItem(size_t index) const;  // nullptr out of range
    long getIndex(const Widget* item) const;  // -1 when not an item

    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_itemsMargin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return m_gravity; }
    void setDirection(Direction direction) override;

    void doLayout();
    void forceDoLayout();

    using ScrollView::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

protected:
    ListView() = default;
    ~ListView() override;
    void onSizeChanged() override;
    void onInnerChildRemoved(Node* child) override;
    void onInnerChildrenCleared() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    void adopt(Node* child);

    RefVector<Widget> m_items;
    float m_itemsMargin = 0;
    Gravity m_gravity = Gravity::CenterHorizontal;
    bool m_ready = false;  // set once init finished
};

}  // namespace engine::ui
