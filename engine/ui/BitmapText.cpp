/*
 * Shows a string through a child Label and takes the widget's size from that label. Changing the
 * font means building a new label, carrying settings over from the old one and swapping the child.
 * init installs a fallback label through setFntFile, so the text methods can use m_label without a
 * check once init has succeeded. Cloning copies more of the label's state than a font change does.
 */
#include "engine/ui/BitmapText.h"

#include "engine/base/Assert.h"
#include "engine/text/Label.h"

namespace engine::ui {

namespace {
// Negative, so the label draws below children added at the default order of 0.
constexpr int kRendererZ = -1;
constexpr float kFallbackFontSize = 32;
}  // namespace

BitmapText* BitmapText::create() { return createObject<BitmapText>(); }

BitmapText* BitmapText::create(const std::string& text, const std::string& fntFile) {
    BitmapText* widget = create();
    if (widget == nullptr) return nullptr;
    // The font goes first; setString then measures the text once with the final label.
    widget->setFntFile(fntFile);
    widget->setString(text);
    return widget;
}

BitmapText::~BitmapText() = default;

bool BitmapText::init() {
    if (!Widget::init()) return false;
    Widget::ignoreContentAdaptWithSize(true);
    setFntFile("");
    return m_label != nullptr;
}

void BitmapText::setString(const std::string& text) {
    m_label->setString(text);
    refreshContentSize();
}

const std::string& BitmapText::getString() const { return m_label->getString(); }

void BitmapText::setFntFile(const std::string& fntFile) {
    // Stored before loading, so getFntFile reports the requested name even when the fallback label
    // is used.
    m_fntFile = fntFile;
    Label* label = nullptr;
    if (fntFile.empty()) {
        // Without a font the text measures with the fallback metrics (advance 16, line height
        // 32), which a 32-point system-font label gives without looking a file up.
        label = Label::createWithSystemFont("", "", kFallbackFontSize);
    } else {
        label = Label::createWithBitmapFont(fntFile, "");
        ENGINE_SOFT_ASSERT(label != nullptr, "BitmapText: font '" + fntFile + "' cannot be loaded");
        if (label == nullptr) label = Label::createWithSystemFont("", "", kFallbackFontSize);
    }
    // Leaves the previous label in place, so a failure here never takes away a working one.
    if (label == nullptr) return;
    if (m_label != nullptr) {
        // The old label must be read before removeChild, which may release its last reference.
        label->setString(m_label->getString());
        label->setAlignment(m_label->getHorizontalAlignment(), m_label->getVerticalAlignment());
        label->setMaxLineWidth(m_label->getMaxLineWidth());
        Node::removeChild(m_label, true);
    }
    m_label = label;
    // With the anchor at the corner and the default position, the label's rectangle starts at the
    // widget's origin.
    m_label->setAnchorPoint(Vec2::ZERO);
    Node::addChild(m_label, kRendererZ, std::string());
    refreshContentSize();
}

// The argument is ignored on purpose: passing false still leaves adaptation on.
void BitmapText::ignoreContentAdaptWithSize(bool) { Widget::ignoreContentAdaptWithSize(true); }

Size BitmapText::getVirtualRendererSize() const { return m_label != nullptr ? m_label->getContentSize() : Size(); }

const Size& BitmapText::getContentSize() const {
    // The base size serves calls made before init has created the label. Otherwise the reference
    // belongs to the current label, so do not hold it across setFntFile, which replaces that
    // label.
    return m_label != nullptr ? m_label->getContentSize() : Widget::getContentSize();
}

Widget* BitmapText::createCloneInstance() const { return BitmapText::create(); }

void BitmapText::copySpecialProperties(const Widget* model) {
    const auto* text = dynamic_cast<const BitmapText*>(model);
    if (text == nullptr) return;
    const Label* source = text->m_label;
    // Equal names keep the existing label. A clone starts with "", so a model without a font needs
    // no new label.
    if (text->m_fntFile != m_fntFile) {
        // The model already reported a font that cannot be loaded; the copy stays quiet.
        Label* label = text->m_fntFile.empty() ? nullptr : Label::createWithBitmapFont(text->m_fntFile, "");
        if (label == nullptr) label = Label::createWithSystemFont("", "", kFallbackFontSize);
        if (label == nullptr) return;
        Node::removeChild(m_label, true);
        m_label = label;
        m_label->setAnchorPoint(Vec2::ZERO);
        Node::addChild(m_label, kRendererZ, std::string());
        m_fntFile = text->m_fntFile;
    }
    // Text fitting adjusts the renderer; the copy keeps those adjustments.
    if (!source->getBitmapFontFile().empty()) m_label->setBitmapFontSize(source->getBitmapFontSize());
    m_label->setAlignment(source->getHorizontalAlignment(), source->getVerticalAlignment());
    m_label->setMaxLineWidth(source->getMaxLineWidth());
    m_label->setLineBreakWithoutSpace(source->isLineBreakWithoutSpace());
    m_label->setOverflow(source->getOverflow());
    m_label->setDimensions(source->getDimensions().width, source->getDimensions().height);
    m_label->setString(source->getString());
}

}  // namespace engine::ui
