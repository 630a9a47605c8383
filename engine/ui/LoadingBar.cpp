#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/NineSliceSprite.h"

namespace engine::ui {

namespace {
constexpr int kRendererZ = -1;
}

LoadingBar* LoadingBar::create() { return createObject<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& image, ResourceType type, float percent) {
    LoadingBar* bar = create();
    if (bar != nullptr) {
        bar->loadTexture(image, type);
        bar->setPercent(percent);
    }
    return bar;
}

LoadingBar::~LoadingBar() = default;

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    m_bar = NineSliceSprite::create();
    if (m_bar == nullptr) return false;
    m_bar->setScale9Enabled(false);
    Node::addChild(m_bar, kRendererZ, std::string());
    ignoreContentAdaptWithSize(true);
    return true;
}

void LoadingBar::loadTexture(const std::string& image, ResourceType type) {
    m_bar->loadPicture(image, type);
    refreshContentSize();
}

void LoadingBar::setPercent(float percent) {
    // NaN would poison every later comparison; it counts as empty.
    m_percent = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
    m_bar->setFill(m_percent / 100.0f, m_direction == Direction::Right);
}

void LoadingBar::setDirection(Direction direction) {
    m_direction = direction;
    setPercent(m_percent);
}

void LoadingBar::setScale9Enabled(bool enabled) {
    if (enabled == m_scale9Enabled) return;
    m_scale9Enabled = enabled;
    m_bar->setScale9Enabled(enabled);
    rememberAdaptationForScale9(enabled);
}

void LoadingBar::setCapInsets(const Rect& insets) { m_bar->setCapInsets(insets); }

const Rect& LoadingBar::getCapInsets() const { return m_bar->getCapInsets(); }

Size LoadingBar::getVirtualRendererSize() const { return m_bar != nullptr ? m_bar->getOriginalSize() : Size(); }

Node* LoadingBar::getVirtualRenderer() { return m_bar; }

void LoadingBar::onSizeChanged() {
    if (m_bar == nullptr) return;
    const Size& size = getContentSize();
    m_bar->setPreferredSize(size);
    m_bar->setPosition(size.width / 2, size.height / 2);
}

Widget* LoadingBar::createCloneInstance() const { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(const Widget* model) {
    const auto* bar = dynamic_cast<const LoadingBar*>(model);
    if (bar == nullptr) return;
    m_bar->copyPictureFrom(*bar->m_bar);
    m_scale9Enabled = bar->m_scale9Enabled;
    m_direction = bar->m_direction;
    setPercent(bar->m_percent);
}

}  // namespace engine::ui
