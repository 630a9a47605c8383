/*
 * Draws a button from three stacked pictures and a title label, with one picture visible at a
 * time. Press-state callbacks end in show, which records the state and lets getShownRenderer
 * choose the picture, falling back to the normal one. Size flows the other way: the normal picture
 * or the title supplies the natural size, and onSizeChanged then fits the pictures to the final
 * content size and centres everything. The children are created in init, and the loading and title
 * methods rely on them being there.
 */
#include "engine/ui/Button.h"

#include "engine/base/Assert.h"
#include "engine/services/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/NineSliceSprite.h"

namespace engine::ui {

namespace {
// Pictures draw below the title, and both below the children the button is given.
constexpr int kPictureZ = -2;
// Above the pictures, yet still below children added at the default order of 0.
constexpr int kTitleZ = -1;
}  // namespace

Button* Button::create() { return createObject<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       ResourceType type) {
    Button* button = create();
    if (button != nullptr) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

Button::~Button() = default;

bool Button::init() {
    if (!Widget::init()) return false;
    m_normal = NineSliceSprite::create();
    m_pressed = NineSliceSprite::create();
    m_disabled = NineSliceSprite::create();
    if (m_normal == nullptr || m_pressed == nullptr || m_disabled == nullptr) return false;
    // All three pictures stay attached as children for the button's whole setup; states differ
    // only in visibility, so a press creates nothing.
    for (NineSliceSprite* picture : {m_normal, m_pressed, m_disabled}) {
        picture->setScale9Enabled(false);
        Node::addChild(picture, kPictureZ, std::string());
    }
    // With no font name set, this builds an empty system-font label of size 20. The pictures must
    // exist by now, because the size refresh can reach onSizeChanged.
    replaceTitle(false);
    if (m_title == nullptr) return false;
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    show(Shown::Normal);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          ResourceType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& image, ResourceType type) {
    m_normal->loadPicture(image, type);
    // This picture decides the natural size, so the content size is worked out again, unlike for
    // the pressed and disabled pictures.
    refreshContentSize();
    updatePressState();
}

void Button::loadTexturePressed(const std::string& image, ResourceType type) {
    m_pressed->loadPicture(image, type);
    // The button's size does not depend on this picture; the call only fits the newly loaded
    // picture to the current size. The state is updated next because gaining or losing a picture
    // can change the fallback in getShownRenderer.
    onSizeChanged();
    updatePressState();
}

void Button::loadTextureDisabled(const std::string& image, ResourceType type) {
    m_disabled->loadPicture(image, type);
    onSizeChanged();
    updatePressState();
}

// ---- title ----

void Button::replaceTitle(bool bitmapFont) {
    Label* label = nullptr;
    if (bitmapFont) {
        label = Label::createWithBitmapFont(m_titleFontName, "");
        ENGINE_SOFT_ASSERT(label != nullptr, "Button: title font '" + m_titleFontName + "' cannot be loaded");
    } else {
        const std::string extension = FileUtils::getFileExtension(m_titleFontName);
        label = (extension == ".ttf" || extension == ".otf")
                    ? Label::createWithTrueType("", m_titleFontName, m_titleFontSize)
                    : Label::createWithSystemFont("", m_titleFontName, m_titleFontSize);
    }
    // The old title stays when no label could be made, so m_title does not become null after init.
    if (label == nullptr) return;
    if (m_title != nullptr) {
        // Text, colour and alignment move to the new label before the old one is removed and
        // possibly destroyed. A pointer obtained earlier from getTitleLabel no longer refers to
        // the button's title afterwards.
        label->setString(m_title->getString());
        label->setColor(m_title->getColor());
        label->setAlignment(m_title->getHorizontalAlignment(), m_title->getVerticalAlignment());
        Node::removeChild(m_title, true);
    }
    // A bitmap title keeps the font's own size until a size is given.
    if (bitmapFont && m_titleFontSizeSet) label->setBitmapFontSize(m_titleFontSize);
    m_title = label;
    Node::addChild(m_title, kTitleZ, std::string());
    refreshContentSize();
}

void Button::setTitleText(const std::string& text) {
    m_title->setString(text);
    refreshContentSize();
}

const std::string& Button::getTitleText() const { return m_title->getString(); }

void Button::setTitleFontName(const std::string& name) {
    // Must be set before replaceTitle, which reads the name from the field. "title.fnt" takes the
    // bitmap branch, "title.ttf" the TrueType one, and any other extension a system font.
    m_titleFontName = name;
    replaceTitle(FileUtils::getFileExtension(name) == ".fnt");
}

void Button::setTitleFontSize(float size) {
    m_titleFontSize = size;
    // Remembered so that a bitmap font chosen later is also scaled to this size instead of keeping
    // its own.
    m_titleFontSizeSet = true;
    // The label itself tells which kind it is, since the font name may be that of a bitmap font
    // that failed to load.
    if (!m_title->getBitmapFontFile().empty()) {
        m_title->setBitmapFontSize(size);
    } else {
        m_title->setTrueTypeFontSize(size);
    }
    refreshContentSize();
}

void Button::setTitleColor(const Color3B& color) { m_title->setColor(color); }

const Color3B& Button::getTitleColor() const { return m_title->getColor(); }

// ---- nine-slice ----

void Button::setScale9Enabled(bool enabled) {
    // An unchanged value stops here, so rememberAdaptationForScale9 runs only on a real switch.
    if (enabled == m_scale9Enabled) return;
    m_scale9Enabled = enabled;
    for (NineSliceSprite* picture : {m_normal, m_pressed, m_disabled}) picture->setScale9Enabled(enabled);
    rememberAdaptationForScale9(enabled);
}

void Button::setCapInsets(const Rect& insets) {
    m_capInsets = insets;
    for (NineSliceSprite* picture : {m_normal, m_pressed, m_disabled}) picture->setCapInsets(insets);
}

// ---- states ----

void Button::show(Shown state) {
    // Set first, because getShownRenderer reads it. With Pressed and no pressed picture it returns
    // m_normal, so the normal picture stays visible and the other two are hidden.
    m_shown = state;
    NineSliceSprite* shown = getShownRenderer();
    for (NineSliceSprite* picture : {m_normal, m_pressed, m_disabled}) picture->setVisible(picture == shown);
}

NineSliceSprite* Button::getShownRenderer() const {
    switch (m_shown) {
        case Shown::Pressed:
            return m_pressed->hasPicture() ? m_pressed : m_normal;
        case Shown::Disabled:
            return m_disabled->hasPicture() ? m_disabled : m_normal;
        case Shown::Normal:
            break;
    }
    return m_normal;
}

void Button::onPressStateChangedToNormal() { show(Shown::Normal); }
void Button::onPressStateChangedToPressed() { show(Shown::Pressed); }
void Button::onPressStateChangedToDisabled() { show(Shown::Disabled); }

// ---- size ----

Size Button::getVirtualRendererSize() const {
    // Uses the picture's original size, not the preferred size that onSizeChanged gives it. The
    // null checks cover calls made before init has created the children.
    if (m_normal != nullptr && m_normal->hasPicture()) return m_normal->getOriginalSize();
    return m_title != nullptr ? m_title->getContentSize() : Size();
}

Node* Button::getVirtualRenderer() { return getShownRenderer(); }

void Button::onSizeChanged() {
    // Size changes can arrive during init, before all children exist.
    if (m_normal == nullptr || m_title == nullptr) return;
    const Size& size = getContentSize();
    // A 120 x 40 button puts the centre at (60, 20). The pictures are stretched to the full size,
    // while the title only moves.
    const Vec2 centre(size.width / 2, size.height / 2);
    for (NineSliceSprite* picture : {m_normal, m_pressed, m_disabled}) {
        picture->setPreferredSize(size);
        picture->setPosition(centre);
    }
    m_title->setPosition(centre);
}

// ---- clone ----

Widget* Button::createCloneInstance() const { return Button::create(); }

void Button::copySpecialProperties(const Widget* model) {
    const auto* button = dynamic_cast<const Button*>(model);
    if (button == nullptr) return;
    m_normal->copyPictureFrom(*button->m_normal);
    m_pressed->copyPictureFrom(*button->m_pressed);
    m_disabled->copyPictureFrom(*button->m_disabled);
    // Assigned directly, so the adaptation bookkeeping in setScale9Enabled does not run during a
    // copy.
    m_scale9Enabled = button->m_scale9Enabled;
    m_capInsets = button->m_capInsets;
    m_titleFontName = button->m_titleFontName;
    m_titleFontSize = button->m_titleFontSize;
    m_titleFontSizeSet = button->m_titleFontSizeSet;
    // The font fields above must be copied first, as replaceTitle builds from them. The kind comes
    // from the model's actual label, so a bitmap font that failed there is not tried and reported
    // again here.
    if (!m_titleFontName.empty()) replaceTitle(!button->m_title->getBitmapFontFile().empty());
    m_title->setString(button->getTitleText());
    m_title->setColor(button->getTitleColor());
}

}  // namespace engine::ui
