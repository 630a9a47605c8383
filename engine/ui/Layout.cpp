#include "engine/ui/Layout.h"

#include "engine/scene/LayerColor.h"
#include "engine/ui/NineSliceSprite.h"

namespace engine::ui {

namespace {
// Backgrounds draw below every child the panel is given.
constexpr int kBackgroundColorZ = -2;
constexpr int kBackgroundImageZ = -1;
}  // namespace

Layout::~Layout() = default;

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::addTouchEventListener(TouchCallback callback) {
    if (callback) setTouchEnabled(true);
    Widget::addTouchEventListener(std::move(callback));
}

void Layout::addClickEventListener(ClickCallback callback) {
    if (callback) setTouchEnabled(true);
    Widget::addClickEventListener(std::move(callback));
}

void Layout::setBackgroundColor(const Color3B& color) {
    m_backgroundColor = color;
    if (m_backgroundColorNode == nullptr) {
        const Size& size = getContentSize();
        m_backgroundColorNode = LayerColor::create(Color4B(color.r, color.g, color.b, m_backgroundOpacity),
                                                   size.width, size.height);
        if (m_backgroundColorNode == nullptr) return;
        Node::addChild(m_backgroundColorNode, kBackgroundColorZ, std::string());
    }
    m_backgroundColorNode->setColor(color);
    m_backgroundColorNode->setOpacity(m_backgroundOpacity);
}

void Layout::setBackgroundOpacity(uint8_t opacity) {
    m_backgroundOpacity = opacity;
    if (m_backgroundColorNode != nullptr) m_backgroundColorNode->setOpacity(opacity);
}

void Layout::setBackgroundImage(const std::string& image, ResourceType type) {
    if (image.empty()) {
        if (m_backgroundImage != nullptr) {
            Node::removeChild(m_backgroundImage, true);
            m_backgroundImage = nullptr;
        }
        return;
    }
    if (m_backgroundImage == nullptr) {
        m_backgroundImage = NineSliceSprite::create();
        if (m_backgroundImage == nullptr) return;
        m_backgroundImage->setScale9Enabled(m_backgroundImageScale9);
        m_backgroundImage->setCapInsets(m_backgroundImageCapInsets);
        Node::addChild(m_backgroundImage, kBackgroundImageZ, std::string());
    }
    m_backgroundImage->loadPicture(image, type);
    onSizeChanged();
}

void Layout::setBackgroundImageScale9Enabled(bool enabled) {
    m_backgroundImageScale9 = enabled;
    if (m_backgroundImage != nullptr) m_backgroundImage->setScale9Enabled(enabled);
}

void Layout::setBackgroundImageCapInsets(const Rect& insets) {
    m_backgroundImageCapInsets = insets;
    if (m_backgroundImage != nullptr) m_backgroundImage->setCapInsets(insets);
}

void Layout::onSizeChanged() {
    const Size& size = getContentSize();
    if (m_backgroundColorNode != nullptr) {
        m_backgroundColorNode->setContentSize(size);
    }
    if (m_backgroundImage != nullptr) {
        m_backgroundImage->setPreferredSize(size);
        m_backgroundImage->setPosition(size.width / 2, size.height / 2);
    }
}

Widget* Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* model) {
    const auto* layout = dynamic_cast<const Layout*>(model);
    if (layout == nullptr) return;
    m_clippingEnabled = layout->m_clippingEnabled;
    m_backgroundOpacity = layout->m_backgroundOpacity;
    if (layout->m_backgroundColorNode != nullptr) setBackgroundColor(layout->m_backgroundColor);
    m_backgroundImageScale9 = layout->m_backgroundImageScale9;
    m_backgroundImageCapInsets = layout->m_backgroundImageCapInsets;
    if (layout->m_backgroundImage != nullptr) {
        if (m_backgroundImage == nullptr) {
            m_backgroundImage = NineSliceSprite::create();
            if (m_backgroundImage == nullptr) return;
            Node::addChild(m_backgroundImage, kBackgroundImageZ, std::string());
        }
        m_backgroundImage->copyPictureFrom(*layout->m_backgroundImage);
        onSizeChanged();
    }
}

}  // namespace engine::ui
