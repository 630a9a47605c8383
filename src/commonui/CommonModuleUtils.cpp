/*
 * Collects stateless helpers that the common UI shares: fitting text into boxes, captions, layout,
 * waiting overlays, formatting, parsing, strings, random numbers and device facts. Much of the
 * text code rests on a naming rule, by which the box for a node is a sibling with the node's name
 * plus "Bounds". The caption methods set the string first and then fit it, because the fit
 * measures what the node currently shows. Most helpers accept a null node and do nothing, but
 * those that need a bounds node assert that it exists. The device methods pass the question on to
 * the platform layer.
 */
#include "commonui/CommonModuleUtils.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <memory>
#include <new>
#include <random>
#include <system_error>

#include "commonui/CommonLoadingLayer.h"
#include "commonui/LocalizationHandler.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"
#include "engine/text/Label.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "commonui/UIChildCaster.h"
#include "platform/Device.h"
#include "platform/JavaPart.h"
#include "services/config/ParseModuleUtils.h"

namespace {

constexpr const char* kMissingBounds = "text should have a sibling with the name that ends with Bounds";
// Counts the terminating zero, so a formatted text is cut after 102399 characters.
constexpr size_t kFormatBufferSize = 102400;

// The size the label's text takes, whatever dimensions the label has: its widest line and all
// its lines' height.
engine::Size laidOutSize(const engine::Label* label) {
    float widest = 0;
    for (const engine::Label::Line& line : label->getLines()) {
        widest = std::max(widest, line.width);
    }
    return engine::Size(widest, label->getLineHeight() * static_cast<float>(label->getStringNumLines()));
}

template <class T>
std::string printed(const char* format, T value) {
    // Sized well above the 20 characters that the longest 64-bit integer needs with its sign;
    // snprintf never writes past the end.
    char buffer[100];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Reads the number at the start of `text` after blanks; 0 when there is none.
double leadingNumber(const std::string& text) {
    // from_chars skips no blanks and accepts no leading plus, so both are stepped over by hand.
    // The range from '\t' to '\r' also covers line feed, vertical tab and form feed.
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r'))) {
        ++start;
    }
    if (start < text.size() && text[start] == '+') {
        ++start;
    }
    double value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // Text after the number is ignored, so " +12.5 coins" gives 12.5. A number out of range gives
    // 0, just as a missing one does.
    return result.ec == std::errc() ? value : 0;
}

// Goes through unsigned types so that the upper 32 bits are simply cut off: 4294967301, which is
// 2^32 + 5, gives 5.
int32_t lowHalf(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

std::string getBoundsName(const engine::Node* node) {
    // A null node gives plain "Bounds".
    return (node != nullptr ? node->getName() : std::string()) + "Bounds";
}

// --- Bounds and fitting -----------------------------------------------------------------------

engine::Node* CommonModuleUtils::getBoundsNode(const engine::Node* node) {
    // The box is searched for among the parent's children, so a node that has not been added to a
    // parent yet has no bounds.
    if (node == nullptr || node->getParent() == nullptr) {
        return nullptr;
    }
    return node->getParent()->getChildByName(getBoundsName(node));
}

engine::Size CommonModuleUtils::getTextBounds(const engine::Node* text) {
    const engine::Node* bounds = getBoundsNode(text);
    // A null text has no bounds node either, so it fails this assertion too.
    GAME_ASSERT(bounds != nullptr, kMissingBounds);
    return bounds->getContentSize();
}

void CommonModuleUtils::autofitStringInBounds(engine::Node* text, float margin) {
    const engine::Node* bounds = getBoundsNode(text);
    GAME_ASSERT(bounds != nullptr, kMissingBounds);
    // The box's content size is used as it is; a scale set on the bounds node itself does not
    // count.
    autofitString(text, bounds->getContentSize(), margin);
}

void CommonModuleUtils::autofitString(engine::Node* text, const engine::Size& size, float margin) {
    if (text == nullptr) {
        return;
    }
    // For a box 200 wide with margin 10, 180 is available. A text 300 wide at scale 0.8 shows 240,
    // so the new scale is 0.8 * 180 / 240 = 0.6, and 300 * 0.6 fills exactly 180. Height is not
    // looked at.
    const float available = size.width - 2 * margin;
    const float scale = text->getScale();
    const float width = text->getContentSize().width * scale;
    if (width > available && width > 0) {
        const float newScale = scale * available / width;
        if (newScale < scale) {
            // The scale only ever goes down. A node that was shrunk for a long caption stays small
            // when a short one follows, unless the caller resets its scale first.
            text->setScale(newScale);
        }
    }
}

void CommonModuleUtils::autofitStringAndMaintainScale(engine::Node* text, const engine::Size& size, float /*margin*/) {
    if (text == nullptr) {
        return;
    }
    const float scale = text->getScale();
    const float width = text->getContentSize().width * scale;
    const float height = text->getContentSize().height * scale;
    // Leaves before the divisions below when the node has no visible extent.
    if (width <= 0 || height <= 0) {
        return;
    }
    // The tighter side decides: 400 by 100 at scale 1 in a box of 200 by 80 gives min(0.5, 0.8) =
    // 0.5. One factor for both sides keeps the proportions. The margin has no influence.
    const float newScale = scale * std::min(size.width / width, size.height / height);
    if (newScale < scale) {
        text->setScale(newScale);
    }
}

void CommonModuleUtils::fitNodeInside(engine::Node* node, const engine::Size& contentSize,
                                      const engine::Size& boxSize) {
    if (node == nullptr || contentSize.width <= 0 || contentSize.height <= 0) {
        return;
    }
    // Replaces the current scale and can also enlarge, unlike the autofit methods: content of 100
    // by 50 in a box of 300 by 100 gets min(3, 2) = 2.
    node->setScale(std::min(boxSize.width / contentSize.width, boxSize.height / contentSize.height));
}

int CommonModuleUtils::autofitString(engine::ui::Text* text) {
    if (text == nullptr) {
        return 0;
    }
    engine::Label* label = text->getVirtualRenderer();
    // A copy, so the box to be filled stays the same while the font size changes in the loop
    // below.
    const engine::Size content = text->getContentSize();
    int fontSize = static_cast<int>(text->getFontSize());
    if (content.width <= 0 || content.height <= 0) {
        return fontSize;
    }
    // Fixing the width first makes the label wrap at the box edge, so the measured height includes
    // the wrapped lines. The height setting is kept as it was.
    label->setDimensions(content.width, label->getDimensions().height);
    auto fits = [&]() {
        const engine::Size rendered = laidOutSize(label);
        return rendered.width <= content.width && rendered.height <= content.height;
    };
    // Whole points down; the smallest size stops the search even if the text still overflows.
    while (!fits() && fontSize > 1) {
        --fontSize;
        text->setFontSize(static_cast<float>(fontSize));
    }
    return fontSize;
}

int CommonModuleUtils::autofitString(engine::ui::BitmapText* text) {
    if (text == nullptr) {
        return 0;
    }
    // The text's content size is its box. The lines a text of that width would need, times its
    // height, must fit the box height; otherwise the scale goes down in steps of 1 %.
    const engine::Label* label = text->getVirtualRenderer();
    const engine::Size box = text->getContentSize();
    if (box.width <= 0 || box.height <= 0) {
        return static_cast<int>(text->getScale());
    }
    auto fits = [&](float scale) {
        const engine::Size rendered = laidOutSize(label);
        // With a text of 300 by 40 in a box of 200 by 60, scale 1 needs ceil(1.5) = 2 lines and 80
        // of height, which is too much. At 0.75 it still needs 2 lines, but 2 * 40 * 0.75 = 60
        // just fits, so the search ends there.
        const float lines = std::ceil(rendered.width * scale / box.width);
        return lines * rendered.height * scale <= box.height;
    };
    float scale = text->getScale();
    if (!fits(scale)) {
        const float start = scale;
        for (int percent = 99; percent >= 1 && !fits(scale); --percent) {
            // Each step is a percentage of the starting scale, not of the previous step. If
            // nothing fits, 1 % of the starting scale is what remains.
            scale = start * static_cast<float>(percent) / 100.0f;
        }
        text->setScale(scale);
    }
    return static_cast<int>(scale);
}

// --- Captions ---------------------------------------------------------------------------------

void CommonModuleUtils::setCaptionAndFitBounds(engine::ui::BitmapText* text, const std::string& caption, bool centre) {
    // Returning on null matters to setButtonLabel, which passes on the result of its child lookup
    // unchecked.
    if (text == nullptr) {
        return;
    }
    // With `centre` false the alignment set earlier stays; it is not reset to left.
    if (centre) {
        setTextBMFontHorizntalTextAlignment(text, engine::TextHAlignment::Center);
        setTextBMFontVerticalTextAlignment(text, engine::TextVAlignment::Center);
    }
    text->setString(caption);
    // Needs the bounds sibling, so a non-null text must already be in its parent together with its
    // box.
    autofitStringInBounds(text, 0);
}

void CommonModuleUtils::setLocalizedCaptionAndFitBounds(engine::ui::BitmapText* text, const std::string& key,
                                                        bool centre) {
    setCaptionAndFitBounds(text, LocalizationHandler::getLocalizedValue(key, 0), centre);
}

void CommonModuleUtils::setButtonLabel(engine::ui::Button* button, const std::string& caption) {
    // A missing label is already reported by the lookup; the button then keeps no caption.
    setCaptionAndFitBounds(UIChildCaster::getChildByName<engine::ui::BitmapText>(button, "label"), caption, true);
}

void CommonModuleUtils::setButtonLocalizedLabel(engine::ui::Button* button, const std::string& key) {
    setButtonLabel(button, LocalizationHandler::getLocalizedValue(key, 0));
}

// Breaks a caption at spaces until its widest line fits the given width. `full` collects the
// breaks already chosen, while `work` is cut back from the right to try shorter last lines. If
// each character were 1 wide and the limit 10, "get more coins now" would first be tried as "get
// more coins", which is too wide, then as "get more", which fits. The break goes there, and "coins
// now" with 9 fits as the second line. The resulting height is not checked.
void CommonModuleUtils::setCaptionAndBreakLines(engine::ui::BitmapText* text, const std::string& caption,
                                                const engine::Size& size) {
    if (text == nullptr) {
        return;
    }
    setTextBMFontHorizntalTextAlignment(text, engine::TextHAlignment::Left);
    std::string full = caption;
    std::string work = caption;
    size_t lastBreak = 0;
    text->setString(full);
    while (text->getBoundingBox().size.width > size.width) {
        const size_t space = work.rfind(' ');
        // A space at or before the last break lies in a line that is already settled, so the
        // current line holds a single word that is too wide. lastBreak starts at 0, so a space at
        // the very start is no place to break either.
        if (space == std::string::npos || space <= lastBreak) {
            // No space left to break at: one line, scaled into the bounds.
            text->setString(caption);
            // This way out discards all the breaks and needs the bounds sibling, even when the
            // caller gave its own size.
            autofitStringInBounds(text, 0);
            return;
        }
        work = work.substr(0, space);
        text->setString(work);
        if (text->getBoundingBox().size.width <= size.width) {
            // The space is overwritten, not added to, so positions in `full` and `work` keep
            // matching and `space` is valid in both.
            full[space] = '\n';
            work = full;
            lastBreak = space;
        }
        // The text showed the trial piece until now; the loop condition has to measure the whole
        // caption with its breaks.
        text->setString(full);
    }
}

void CommonModuleUtils::setCaptionAndBreakLinesInBounds(engine::ui::BitmapText* text, const std::string& caption) {
    // A null text fails the assertion in getTextBounds before the null check of
    // setCaptionAndBreakLines is reached.
    setCaptionAndBreakLines(text, caption, getTextBounds(text));
}

void CommonModuleUtils::setTextBMFontHorizntalTextAlignment(engine::ui::BitmapText* text,
                                                           engine::TextHAlignment alignment) {
    if (text != nullptr) {
        text->getVirtualRenderer()->setHorizontalAlignment(alignment);
    }
}

void CommonModuleUtils::setTextBMFontVerticalTextAlignment(engine::ui::BitmapText* text,
                                                          engine::TextVAlignment alignment) {
    if (text != nullptr) {
        text->getVirtualRenderer()->setVerticalAlignment(alignment);
    }
}

// --- Layout and widgets -----------------------------------------------------------------------

void CommonModuleUtils::moveToTextLeftCorner(const engine::Node* text, engine::Node* node) {
    if (text == nullptr || node == nullptr) {
        return;
    }
    // Puts the node at the text's left edge and at its own height, provided the text is anchored
    // at its horizontal middle: x = 300 with a shown width of 120 gives 240. The bounding box
    // already includes the text's scale.
    node->setPosition(text->getPositionX() - text->getBoundingBox().size.width / 2, text->getPositionY());
}

engine::Size CommonModuleUtils::getGlobalScale(const engine::Node* node) {
    if (node == nullptr) {
        return engine::Size();
    }
    const engine::Size& content = node->getContentSize();
    // The result is local size divided by world size, so a node 100 wide that covers 200 in world
    // space gives 0.5. Measuring the edges as distances between corners keeps the result
    // independent of rotation. An edge without length gives 0 in place of a division by zero.
    const engine::Vec2 origin = node->toWorldSpace(engine::Vec2(0, 0));
    const float bottom = origin.distance(node->toWorldSpace(engine::Vec2(content.width, 0)));
    const float left = origin.distance(node->toWorldSpace(engine::Vec2(0, content.height)));
    return engine::Size(bottom > FLT_EPSILON ? content.width / bottom : 0,
                        left > FLT_EPSILON ? content.height / left : 0);
}

void CommonModuleUtils::readjustChildrens(engine::Node* node, float spacing) {
    if (node == nullptr) {
        return;
    }
    std::vector<engine::Node*> members;
    float total = 0;
    for (engine::Node* child : node->getChildren()) {
        // Hidden children and those without width are left out completely, so they leave no gap in
        // the row.
        if (child->isVisible() && child->getContentSize().width > 0) {
            members.push_back(child);
            total += child->getContentSize().width * child->getScaleX();
        }
    }
    // Also protects the count below: size() is unsigned, and 0 - 1 would wrap to a huge number.
    if (members.empty()) {
        return;
    }
    total += spacing * static_cast<float>(members.size() - 1);
    // Centres the row: in a node 400 wide, children of 100 and 60 with spacing 20 total 180, so x
    // starts at 200 - 90 = 110. The first covers 110 to 210 and the second 230 to 290.
    float x = node->getContentSize().width / 2 - total / 2;
    for (engine::Node* member : members) {
        const float width = member->getContentSize().width * member->getScaleX();
        // x is the child's left edge; adding its anchor share makes the edge land there whatever
        // the anchor is. The vertical position is kept.
        member->setPosition(x + width * member->getAnchorPoint().x, member->getPositionY());
        x += width + spacing;
    }
}

void CommonModuleUtils::setEnabled(engine::ui::Widget* widget, bool enabled, const engine::Color3B& disabledColour) {
    if (widget == nullptr) {
        return;
    }
    widget->setEnabled(enabled);
    // Enabling sets plain white, so any other tint the widget had is lost.
    widget->setColor(enabled ? engine::Color3B(255, 255, 255) : disabledColour);
}

void CommonModuleUtils::applyTouchEventScale(engine::Ref* sender, engine::ui::TouchEventType eventType,
                                             float factor) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    GAME_ASSERT(widget != nullptr, "applyTouchEventScale needs a widget as sender");
    switch (eventType) {
        case engine::ui::Widget::TouchEventType::Began:
            // The scale is multiplied here and divided again at the end of the touch, so 0.8 with
            // factor 1.1 goes to 0.88 and back to 0.8. This holds only if both events arrive with
            // the same factor, which must not be 0.
            widget->setScale(widget->getScale() * factor);
            break;
        case engine::ui::Widget::TouchEventType::Ended:
        case engine::ui::Widget::TouchEventType::Canceled:
            widget->setScale(widget->getScale() / factor);
            break;
        case engine::ui::Widget::TouchEventType::Moved:
            break;
    }
}

// --- Overlays -------------------------------------------------------------------------------

CommonLoadingLayer* CommonModuleUtils::getLoadingLayer(const std::function<void()>& onClose) {
    return CommonLoadingLayer::create(engine::Color4B(0, 2, 12, 180), onClose);
}

CommonLoadingLayer* CommonModuleUtils::getAnswerWaitingLayer() {
    CommonLoadingLayer* layer = getLoadingLayer(std::function<void()>());
    if (layer != nullptr) {
        // Without a close callback the overlay stops the back key, but only while this flag is on;
        // otherwise the key could reach the screen below during the wait.
        layer->m_isBackKeyEnabled = true;
    }
    return layer;
}

// --- Formatting and conversion ----------------------------------------------------------------

std::string CommonModuleUtils::durationToString(int64_t seconds) {
    // Seconds are dropped first, then the unit is chosen. 172800 seconds are 2 days; 90000 seconds
    // are 25 hours, which is no multiple of 24 and stays in hours; 5400 seconds are 90 minutes.
    // Less than a minute gives 0 with the singular key.
    const int64_t minutes = seconds / 60;
    const int64_t hours = minutes / 60;
    int64_t number = 0;
    const char* key = nullptr;
    if (minutes >= 1440 && hours % 24 == 0) {
        number = minutes / 1440;
        key = minutes >= 2880 ? "time_in_pulural_day" : "time_in_singular_day";
    } else if (minutes >= 60 && minutes % 60 == 0) {
        number = minutes / 60;
        key = minutes >= 120 ? "time_in_pulural_hour" : "time_in_singular_hour";
    } else {
        number = minutes;
        key = minutes > 1 ? "time_in_pulural_min" : "time_in_singular_min";
    }
    return getStringFromLongLong(number) + " " + LocalizationHandler::getLocalizedValue(key, 0);
}

std::string CommonModuleUtils::getFormattedTimeString(int seconds) {
    if (seconds < 0) {
        return std::string();
    }
    char buffer[64];
    // Hours are not wrapped into days: 90061 seconds give "25:01:01".
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return buffer;
}

std::string CommonModuleUtils::getStringFromInt(int value) { return printed("%d", value); }

std::string CommonModuleUtils::getStringFromfloat(float value) { return printed("%f", static_cast<double>(value)); }

std::string CommonModuleUtils::getStringFromLong(long value) { return printed("%ld", value); }

std::string CommonModuleUtils::getStringFromLongLong(long long value) { return printed("%lld", value); }

std::string CommonModuleUtils::getStringFromDouble(double value) { return printed("%f", value); }

std::string CommonModuleUtils::getStdStringWithFormat(const char* format, ...) {
    if (format == nullptr) {
        return std::string();
    }
    // Nearly every text (a store key, a crash-report line) fits a buffer on the stack; the large
    // one is taken only for a longer text. Taking 100 KB from the heap for each call cost far
    // more than the formatting, several times a spin.
    char small[512];
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    // The first vsnprintf uses up `arguments`, so a second pass over the same values needs this
    // copy. It has to be ended on both ways out.
    va_copy(again, arguments);
    const int written = std::vsnprintf(small, sizeof small, format, arguments);
    va_end(arguments);
    // The count excludes the terminating zero, so 511 characters still fit and 512 go on to the
    // large buffer.
    if (written < 0 || static_cast<size_t>(written) < sizeof small) {
        va_end(again);
        return written < 0 ? std::string() : std::string(small);
    }
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kFormatBufferSize]);
    // If the large buffer cannot be had, the result is an empty string, as with a format error.
    const int rewritten = buffer ? std::vsnprintf(buffer.get(), kFormatBufferSize, format, again) : -1;
    va_end(again);
    if (rewritten < 0) {
        return std::string();
    }
    return std::string(buffer.get());
}

std::string CommonModuleUtils::getStringFromPoint(const engine::Vec2& point) {
    char buffer[64];
    // The casts cut toward zero: (12.7, -3.2) gives "{12,-3}".
    std::snprintf(buffer, sizeof buffer, "{%d,%d}", static_cast<int>(point.x), static_cast<int>(point.y));
    return buffer;
}

double CommonModuleUtils::getNumberFromFormattedString(const std::string& text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        // Commas are taken as thousands separators, so "1,250,000" gives 1250000.
        if (c != ',') {
            digits.push_back(c);
        }
    }
    return leadingNumber(digits);
}

float CommonModuleUtils::getFloatFromPriceString(const std::string& text) {
    std::string digits;
    for (char c : text) {
        // Currency signs, blanks, commas and a minus are all dropped, so "$1,299.50" gives 1299.5
        // and the result is never negative. A text without digits gives 0.
        if ((c >= '0' && c <= '9') || c == '.') {
            digits.push_back(c);
        }
    }
    float value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return result.ec == std::errc() ? value : 0;
}

double CommonModuleUtils::getCurrentTimeInSeconds() { return static_cast<double>(engine::Clock::nowTime()); }

int64_t CommonModuleUtils::daysToSeconds(int64_t days) { return days * 86400; }

std::string CommonModuleUtils::getCurrentDateString() {
    const std::time_t now = engine::Clock::nowTime();
    std::tm fields{};
    gmtime_r(&now, &fields);
    char buffer[64];
    // The fields are UTC and go in unadjusted: tm_mon counts from 0 and tm_year from 1900, so
    // March appears as 2 and the year 2000 as 100.
    std::snprintf(buffer, sizeof buffer, "%d_%d_%d", fields.tm_mday, fields.tm_mon, fields.tm_year);
    return buffer;
}

std::string CommonModuleUtils::getDeploymentPlatform() { return "android"; }

// --- Strings ----------------------------------------------------------------------------------

bool CommonModuleUtils::replace(std::string& text, const std::string& from, const std::string& to) {
    // An empty replacement is refused too, so this cannot be used to delete text.
    if (from.empty() || to.empty()) {
        return false;
    }
    const size_t at = text.find(from);
    if (at == std::string::npos) {
        return false;
    }
    // Changes the first occurrence only, in the caller's string.
    text.replace(at, from.size(), to);
    return true;
}

std::vector<std::string> CommonModuleUtils::tokenizeString(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> pieces;
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, start);
        // Each character of `delimiters` separates on its own, and a run of them counts as one, so
        // ",a,,b," split at "," gives "a" and "b" with no empty pieces.
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return pieces;
}

std::string CommonModuleUtils::toLower(std::string text) {
    for (char& c : text) {
        // Only ASCII letters change, whatever the locale; the bytes of other UTF-8 characters stay
        // as they are.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string CommonModuleUtils::toUpper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

bool CommonModuleUtils::strIcompare(const std::string& a, const std::string& b) {
    // Comparing the sizes first spares the two copies; lowering never changes a length.
    return a.size() == b.size() && toLower(a) == toLower(b);
}

std::string CommonModuleUtils::removeUniCode(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Keeps printable ASCII only. Tabs, line breaks and every byte of a multi-byte UTF-8
        // character go, so "Café" becomes "Caf".
        if (byte >= 32 && byte <= 126) {
            kept.push_back(c);
        }
    }
    return kept;
}

// --- Other ------------------------------------------------------------------------------------

bool CommonModuleUtils::writeToFile(const std::string& path, const unsigned char* data, size_t length) {
    // Null data with length 0 is allowed and asks for an empty file.
    if (path.empty() || (data == nullptr && length > 0)) {
        engine::log(engine::LogLevel::Error, "CommonModuleUtils", "writeToFile \"%s\": no path or no data",
                    path.c_str());
        return false;
    }
    const engine::Bytes bytes = length > 0 ? engine::Bytes(data, data + length) : engine::Bytes();
    return engine::FileUtils::getInstance()->writeBytes(path, bytes);
}

engine::Value CommonModuleUtils::convertDocumentToCObject(const char* jsonText) {
    return ParseModuleUtils::convertDocumentToCObject(jsonText);
}

int CommonModuleUtils::getRandomInt(int min, int max) {
    // A fresh generator is seeded for each call, so no state is shared between calls and no
    // sequence can be repeated from here.
    std::mt19937 generator(engine::Random::deviceSeed());
    // 53 random bits, as a double in [0, 1): never 1, so `max` is never reached.
    const uint64_t high = generator() >> 5;
    const uint64_t low = generator() >> 6;
    // 27 high bits are moved up by 2^26 and joined with 26 low bits, then divided by 2^53.
    const double unit = (static_cast<double>(high) * 67108864.0 + static_cast<double>(low)) / 9007199254740992.0;
    // Subtracted in 64 bits, because the distance between two ints can exceed the range of int.
    const double span = static_cast<double>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // For min 1 and max 7 the span is 6; a unit of 0.5 adds 3 and gives 4, and the results run
    // from 1 to 6. Equal limits give min.
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(span * unit));
}

bool CommonModuleUtils::isImageValid(const std::string& path) { return !path.empty() && engine::Image::isValid(path); }

// --- Device -----------------------------------------------------------------------------------

std::string CommonModuleUtils::getDeviceManufacturer() { return platform::Device::getDeviceManufacturer(); }

std::string CommonModuleUtils::getDeviceModel() { return platform::Device::getDeviceModel(); }

std::string CommonModuleUtils::getDeviceOSVersion() { return platform::Device::getDeviceOSVersion(); }

std::string CommonModuleUtils::getDeviceUniqueIdentifier() { return platform::Device::getDeviceUniqueIdentifier(); }

bool CommonModuleUtils::isConnectedToNetwork() { return platform::Device::isConnectedToInternet(); }

// The Java side answers a long; the native side keeps its low half.
int32_t CommonModuleUtils::getRamMemoryStatus() { return lowHalf(platform::Device::getRamMemoryStatus()); }

int32_t CommonModuleUtils::getHeapMemoryStatus() { return lowHalf(platform::Device::getHeapMemoryStatus()); }

int32_t CommonModuleUtils::getTotalRamMemoryStatus() { return lowHalf(platform::Device::getTotalRamMemoryStatus()); }

int CommonModuleUtils::getNetworkType() { return platform::Device::getNetworkType(); }

std::string CommonModuleUtils::getDevicePlatform() { return "android"; }

bool CommonModuleUtils::setupEasyNDK(const char* className, const char* methodName, bool isStatic) {
    if (className == nullptr || *className == '\0') {
        return false;
    }
    // A std::string must not be built from a null pointer, so a null method name becomes an empty
    // one.
    const std::string method = methodName != nullptr ? methodName : "";
    std::shared_ptr<platform::JavaPart> javaPart = platform::JavaPart::current();
    if (isStatic) {
        if (javaPart) {
            javaPart->callStaticVoidMethod(className, method);
        }
        // For a static call the answer is true even without a Java part, and the call's own result
        // is not looked at. The instance call below does report failure.
        return true;
    }
    return javaPart && javaPart->callInstanceVoidMethod(className, method);
}

bool CommonModuleUtils::setupJavaModule(const char* className, const char* methodName, bool isStatic) {
    if (className == nullptr || *className == '\0') {
        return false;
    }
    const std::string method = methodName != nullptr ? methodName : "";
    std::shared_ptr<platform::JavaPart> javaPart = platform::JavaPart::current();
    if (!javaPart) {
        return false;
    }
    // Unlike setupEasyNDK, this returns the call's result for the static form as well.
    return isStatic ? javaPart->callStaticVoidMethod(className, method)
                    : javaPart->callInstanceVoidMethod(className, method);
}
