#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

Size displayedSize(const Node* item) {
    const Size& size = item->getContentSize();
    return Size(size.width * std::fabs(item->getScaleX()), size.height * std::fabs(item->getScaleY()));
}

Vec2 effectiveAnchor(const Node* item) {
    return item->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : item->getAnchorPoint();
}

}  // namespace

ListView* ListView::create() { return createObject<ListView>(); }

ListView::~ListView() = default;

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::Vertical);
    m_ready = true;
    return true;
}

// ---- items ----

void ListView::adopt(Node* child) {
    if (auto* widget = dynamic_cast<Widget*>(child)) m_items.pushBack(widget);
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    ScrollView::addChild(child, localZOrder, tag);
    adopt(child);
    forceDoLayout();
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    ScrollView::addChild(child, localZOrder, name);
    adopt(child);
    forceDoLayout();
}

void ListView::pushBackCustomItem(Widget* item) {
    GAME_ASSERT(item != nullptr, "ListView: item must not be null");
    addChild(item);
}

void ListView::insertCustomItem(Widget* item, size_t index) {
    GAME_ASSERT(item != nullptr, "ListView: item must not be null");
    ScrollView::addChild(item, item->getLocalZOrder(), item->getName());
    m_items.insert(std::min(index, m_items.size()), item);
    forceDoLayout();
}

void ListView::onInnerChildRemoved(Node* child) {
    if (auto* widget = dynamic_cast<Widget*>(child)) m_items.erase(widget);
    forceDoLayout();
}

void ListView::onInnerChildrenCleared() {
    m_items.clear();
    forceDoLayout();
}

void ListView::removeItem(size_t index) {
    if (index < m_items.size()) removeChild(m_items.at(index));
}

void ListView::removeLastItem() {
    if (!m_items.empty()) removeItem(m_items.size() - 1);
}

void ListView::removeAllItems() { removeAllChildren(); }

Widget* ListView::getItem(size_t index) const { return index < m_items.size() ? m_items.at(index) : nullptr; }

long ListView::getIndex(const Widget* item) const { return m_items.getIndex(item); }

// ---- layout ----

void ListView::setItemsMargin(float margin) {
    m_itemsMargin = margin;
    forceDoLayout();
}

void ListView::setGravity(Gravity gravity) {
    m_gravity = gravity;
    forceDoLayout();
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    forceDoLayout();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    forceDoLayout();
}

void ListView::doLayout() { forceDoLayout(); }

void ListView::forceDoLayout() {
    if (!m_ready) return;
    const bool horizontal = getDirection() == Direction::Horizontal;
    const Size& view = getContentSize();
    const size_t count = m_items.size();
    float total = count > 0 ? m_itemsMargin * static_cast<float>(count - 1) : 0.0f;
    for (const Widget* item : m_items) {
        const Size size = displayedSize(item);
        total += horizontal ? size.width : size.height;
    }
    if (horizontal) {
        setInnerContainerSize(Size(std::max(view.width, total), view.height));
    } else {
        setInnerContainerSize(Size(view.width, std::max(view.height, total)));
    }
    const Size inner = getInnerContainerSize();

    float cursor = horizontal ? 0.0f : inner.height;
    for (Widget* item : m_items) {
        const Size size = displayedSize(item);
        const Vec2 anchor = effectiveAnchor(item);
        Vec2 position;
        if (horizontal) {
            position.x = cursor + anchor.x * size.width;
            cursor += size.width + m_itemsMargin;
            switch (m_gravity) {
                case Gravity::Top:
                    position.y = inner.height - (1 - anchor.y) * size.height;
                    break;
                case Gravity::Bottom:
                    position.y = anchor.y * size.height;
                    break;
                default:
                    position.y = inner.height / 2 + (anchor.y - 0.5f) * size.height;
                    break;
            }
        } else {
            position.y = cursor - (1 - anchor.y) * size.height;
            cursor -= size.height + m_itemsMargin;
            switch (m_gravity) {
                case Gravity::Left:
                    position.x = anchor.x * size.width;
                    break;
                case Gravity::Right:
                    position.x = inner.width - (1 - anchor.x) * size.width;
                    break;
                default:
                    position.x = inner.width / 2 + (anchor.x - 0.5f) * size.width;
                    break;
            }
        }
        item->setPosition(position);
    }
}

// ---- clone ----

Widget* ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    const auto* list = dynamic_cast<const ListView*>(model);
    if (list == nullptr) return;
    m_itemsMargin = list->m_itemsMargin;
    m_gravity = list->m_gravity;
}

}  // namespace engine::ui
