#include "engine/ui/ImageView.h"

#include "engine/ui/NineSliceSprite.h"

namespace engine::ui {

namespace {
constexpr int kRendererZ = -1;  // below the children the image view is given
}

ImageView* ImageView::create() { return createObject<ImageView>(); }

ImageView* ImageView::create(const std::string& image, ResourceType type) {
    ImageView* view = create();
    if (view != nullptr) view->loadTexture(image, type);
    return view;
}

ImageView::~ImageView() = default;

bool ImageView::init() {
    if (!Widget::init()) return false;
    m_renderer = NineSliceSprite::create();
    if (m_renderer == nullptr) return false;
    m_renderer->setScale9Enabled(false);
    Node::addChild(m_renderer, kRendererZ, std::string());
    ignoreContentAdaptWithSize(true);
    return true;
}

void ImageView::loadTexture(const std::string& image, ResourceType type) {
    m_renderer->loadPicture(image, type);
    refreshContentSize();
}

const std::string& ImageView::getTextureFile() const { return m_renderer->getPictureName(); }

ResourceType ImageView::getTextureType() const { return m_renderer->getPictureType(); }

void ImageView::setScale9Enabled(bool enabled) {
    if (enabled == m_scale9Enabled) return;
    m_scale9Enabled = enabled;
    m_renderer->setScale9Enabled(enabled);
    rememberAdaptationForScale9(enabled);
}

void ImageView::setCapInsets(const Rect& insets) { m_renderer->setCapInsets(insets); }

const Rect& ImageView::getCapInsets() const { return m_renderer->getCapInsets(); }

void ImageView::setFlippedX(bool flipped) { m_renderer->setFlippedX(flipped); }
void ImageView::setFlippedY(bool flipped) { m_renderer->setFlippedY(flipped); }
bool ImageView::isFlippedX() const { return m_renderer->isFlippedX(); }
bool ImageView::isFlippedY() const { return m_renderer->isFlippedY(); }

Size ImageView::getVirtualRendererSize() const { return m_renderer->getOriginalSize(); }

Node* ImageView::getVirtualRenderer() { return m_renderer; }

void ImageView::onSizeChanged() {
    if (m_renderer == nullptr) return;
    const Size& size = getContentSize();
    m_renderer->setPreferredSize(size);
    m_renderer->setPosition(size.width / 2, size.height / 2);
}

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget* model) {
    const auto* view = dynamic_cast<const ImageView*>(model);
    if (view == nullptr) return;
    m_renderer->copyPictureFrom(*view->m_renderer);
    m_scale9Enabled = view->m_scale9Enabled;
}

}  // namespace engine::ui
