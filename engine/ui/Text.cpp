/*
 * Shows a string through a child label and keeps the widget's size and the label's layout in step.
 * While adapting, the label wraps in the text area and its measured size becomes the content size;
 * otherwise the custom size is pushed into the label by onSizeChanged. A change of font name swaps
 * the label for a new one, so a label pointer obtained earlier must not be kept across it.
 */
#include "engine/ui/Text.h"

#include "engine/services/FileUtils.h"

namespace engine::ui {

namespace {

constexpr int kRendererZ = -1;

Label* makeLabel(const std::string& text, const std::string& fontName, float fontSize) {
    const std::string extension = FileUtils::getFileExtension(fontName);
    if (extension == ".ttf" || extension == ".otf") {
        return Label::createWithTrueType(text, fontName, fontSize);
    }
    return Label::createWithSystemFont(text, fontName, fontSize);
}

}  // namespace

Text* Text::create() { return createObject<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    if (widget == nullptr) return nullptr;
    widget->m_fontName = fontName;
    widget->m_fontSize = fontSize;
    // Both font fields are set first, so this one rebuild uses the final name and size.
    widget->replaceLabel();
    widget->setString(text);
    return widget;
}

Text::~Text() = default;

bool Text::init() {
    if (!Widget::init()) return false;
    replaceLabel();
    // replaceLabel gives no result, so failure shows only as a null label. Setters such as
    // setString use the label without testing it.
    if (m_label == nullptr) return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

// Labels cannot switch between font kinds, so a font change builds a new label with the
// same text and settings.
void Text::replaceLabel() {
    Label* label = makeLabel(m_label != nullptr ? m_label->getString() : std::string(), m_fontName, m_fontSize);
    // On failure the previous label stays in place and in use.
    if (label == nullptr) return;
    if (m_label != nullptr) {
        label->setAlignment(m_label->getHorizontalAlignment(), m_label->getVerticalAlignment());
        // Removal may free the old label, so its text and alignment have been read by now.
        Node::removeChild(m_label, true);
    }
    // When not adapting, the refresh below gives the new label its dimensions through
    // onSizeChanged.
    if (isIgnoreContentAdaptWithSize()) label->setDimensions(m_areaSize.width, m_areaSize.height);
    m_label = label;
    m_label->setAnchorPoint(Vec2::ZERO);
    Node::addChild(m_label, kRendererZ, std::string());
    refreshContentSize();
}

void Text::setString(const std::string& text) {
    m_label->setString(text);
    refreshContentSize();
}

const std::string& Text::getString() const { return m_label->getString(); }

void Text::setFontSize(float size) {
    m_fontSize = size;
    // Unlike a new font name, a new size keeps the same label object.
    m_label->setTrueTypeFontSize(size);
    refreshContentSize();
}

float Text::getFontSize() const { return m_fontSize; }

void Text::setFontName(const std::string& name) {
    if (name == m_fontName) return;
    m_fontName = name;
    replaceLabel();
}

void Text::setTextAreaSize(const Size& size) {
    m_areaSize = size;
    // When not adapting, the area is only stored; ignoreContentAdaptWithSize(true) applies it
    // later.
    if (isIgnoreContentAdaptWithSize()) m_label->setDimensions(size.width, size.height);
    refreshContentSize();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { m_label->setHorizontalAlignment(alignment); }

TextHAlignment Text::getTextHorizontalAlignment() const { return m_label->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { m_label->setVerticalAlignment(alignment); }

TextVAlignment Text::getTextVerticalAlignment() const { return m_label->getVerticalAlignment(); }

Size Text::getVirtualRendererSize() const { return m_label != nullptr ? m_label->getContentSize() : Size(); }

void Text::ignoreContentAdaptWithSize(bool ignore) {
    // Adapting, the label wraps inside the area; the custom size takes over in onSizeChanged.
    if (ignore && m_label != nullptr) m_label->setDimensions(m_areaSize.width, m_areaSize.height);
    // Must follow the new dimensions, because the base call measures the label to refresh the
    // content size.
    Widget::ignoreContentAdaptWithSize(ignore);
}

const Size& Text::getContentSize() const {
    // Asks the label directly, as the size stored in the node goes stale when the label is changed
    // from outside. Widget::hitTest also gets its rectangle through this override.
    return m_label != nullptr && isIgnoreContentAdaptWithSize() ? m_label->getContentSize() : Widget::getContentSize();
}

void Text::onSizeChanged() {
    // While adapting, the label decides the size, so nothing is pushed back into it.
    if (m_label == nullptr || isIgnoreContentAdaptWithSize()) return;
    const Size& size = getCustomSize();
    // Skips setting dimensions the label already has.
    if (m_label->getDimensions() != size) m_label->setDimensions(size.width, size.height);
}

Widget* Text::createCloneInstance() const { return Text::create(); }

void Text::copySpecialProperties(const Widget* model) {
    const auto* text = dynamic_cast<const Text*>(model);
    if (text == nullptr) return;
    m_fontName = text->m_fontName;
    m_fontSize = text->m_fontSize;
    m_areaSize = text->m_areaSize;
    // Still uses this widget's own adaptation mode; the refresh at the end of
    // Widget::copyProperties lays the label out again under the model's mode.
    replaceLabel();
    // replaceLabel carried over this widget's old text and alignment, so the model's are written
    // after it.
    m_label->setString(text->getString());
    m_label->setAlignment(text->getTextHorizontalAlignment(), text->getTextVerticalAlignment());
}

}  // namespace engine::ui
