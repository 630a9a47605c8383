/*
 * Shows a background picture with a cross over it that is visible while the box is selected. A
 * completed tap arrives in releaseUpEvent, which flips the selection and then tells the listener.
 * The background alone sets the natural size, and onSizeChanged stretches both pictures to the
 * final content size.
 */
#include "engine/ui/CheckBox.h"

#include "engine/ui/NineSliceSprite.h"

namespace engine::ui {

namespace {
constexpr int kBackgroundZ = -2;
// Above the background, but below children added at the default order of 0.
constexpr int kCrossZ = -1;
}  // namespace

CheckBox* CheckBox::create() { return createObject<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, ResourceType type) {
    CheckBox* box = create();
    if (box != nullptr) {
        box->loadTextureBackGround(background, type);
        box->loadTextureFrontCross(cross, type);
    }
    return box;
}

CheckBox::~CheckBox() = default;

bool CheckBox::init() {
    if (!Widget::init()) return false;
    m_background = NineSliceSprite::create();
    m_cross = NineSliceSprite::create();
    if (m_background == nullptr || m_cross == nullptr) return false;
    m_background->setScale9Enabled(false);
    m_cross->setScale9Enabled(false);
    Node::addChild(m_background, kBackgroundZ, std::string());
    Node::addChild(m_cross, kCrossZ, std::string());
    m_cross->setVisible(false);
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextureBackGround(const std::string& image, ResourceType type) {
    m_background->loadPicture(image, type);
    refreshContentSize();
}

void CheckBox::loadTextureFrontCross(const std::string& image, ResourceType type) {
    m_cross->loadPicture(image, type);
    // The cross never affects the box's size, so it is only fitted to the current one.
    onSizeChanged();
}

void CheckBox::setSelected(bool selected) {
    m_selected = selected;
    // Changes the picture without calling the listener; only releaseUpEvent reports a change.
    m_cross->setVisible(selected);
}

void CheckBox::addEventListener(EventCallback callback) { m_callback = std::move(callback); }

void CheckBox::releaseUpEvent() {
    // Keeps the box alive until the end, because a listener may remove it from its parent.
    RefPtr<CheckBox> keep(this);
    Widget::releaseUpEvent();
    // Flipped before the callback, so the listener sees the new state: an unselected box reports
    // Selected.
    setSelected(!m_selected);
    // Calls a copy, so a listener may replace m_callback while it is running.
    if (EventCallback callback = m_callback) {
        callback(this, m_selected ? EventType::Selected : EventType::Unselected);
    }
}

Size CheckBox::getVirtualRendererSize() const {
    return m_background != nullptr ? m_background->getOriginalSize() : Size();
}

Node* CheckBox::getVirtualRenderer() { return m_background; }

void CheckBox::onSizeChanged() {
    // Size changes may come before init has created both pictures.
    if (m_background == nullptr || m_cross == nullptr) return;
    const Size& size = getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    m_background->setPreferredSize(size);
    m_background->setPosition(centre);
    m_cross->setPreferredSize(size);
    m_cross->setPosition(centre);
}

Widget* CheckBox::createCloneInstance() const { return CheckBox::create(); }

void CheckBox::copySpecialProperties(const Widget* model) {
    const auto* box = dynamic_cast<const CheckBox*>(model);
    if (box == nullptr) return;
    m_background->copyPictureFrom(*box->m_background);
    m_cross->copyPictureFrom(*box->m_cross);
    // Sets the mark without raising an event; the listener is not copied here.
    setSelected(box->m_selected);
}

}  // namespace engine::ui
