#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Types.h"
#include "engine/services/Value.h"

namespace engine {
class Node;
class Ref;
enum class TextHAlignment;
enum class TextVAlignment;
namespace ui {
// Only declared, so the string helpers bring no widget header along.
enum class TouchEventType;
class BitmapText;
class Button;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

class CommonLoadingLayer;

// The name of the invisible sibling that marks the area a node named N may fill: N + "Bounds".
std::string getBoundsName(const engine::Node* node);

// Helpers nearly every screen uses: fitting captions into their editor-marked bounds, line
// breaking, localized captions, row layout, pressed-button feedback, duration, time and number
// texts, string helpers, and the device queries answered by the app's Java part. Static only.
// The node helpers run on the main thread; the string helpers are reentrant.
class CommonModuleUtils {
public:
    // --- Bounds and fitting -------------------------------------------------------------
    // The sibling of `node` named getBoundsName(node), or null.
    static engine::Node* getBoundsNode(const engine::Node* node);
    // The content size of the text's bounds node, which must exist.
    static engine::Size getTextBounds(const engine::Node* text);
    // Shrinks the text's scale until its width fits the bounds width less the margin on both
    // sides; a text that fits is never enlarged and the height is not tested.
    static void autofitStringInBounds(engine::Node* text, float margin);
    static void autofitString(engine::Node* text, const engine::Size& size, float margin);
    // Shrinks the scale until width and height fit `size` (the margin is not used).
    static void autofitStringAndMaintainScale(engine::Node* text, const engine::Size& size, float margin);
    // Scales the node so that `contentSize` fits `boxSize` on both axes; may enlarge.
    static void fitNodeInside(engine::Node* node, const engine::Size& contentSize, const engine::Size& boxSize);
    // Lowers the font size of a TrueType text until its wrapped text fits its content size;
    // the final font size.
    static int autofitString(engine::ui::Text* text);
    // Lowers the scale of a bitmap-font text until its text fits its content size; the final
    // scale truncated to an integer.
    static int autofitString(engine::ui::BitmapText* text);

    // --- Captions -------------------------------------------------------------------------
    static void setCaptionAndFitBounds(engine::ui::BitmapText* text, const std::string& caption, bool centre);
    static void setLocalizedCaptionAndFitBounds(engine::ui::BitmapText* text, const std::string& key, bool centre);
    // The button's bitmap-font child "label", centred, with the caption fitted to "labelBounds".
    static void setButtonLabel(engine::ui::Button* button, const std::string& caption);
    static void setButtonLocalizedLabel(engine::ui::Button* button, const std::string& key);
    // Breaks the caption at spaces, greedily, so that every line fits the width; a caption that
    // cannot be broken that way is shown unbroken and scaled into the text's bounds node.
    static void setCaptionAndBreakLines(engine::ui::BitmapText* text, const std::string& caption,
                                        const engine::Size& size);
    static void setCaptionAndBreakLinesInBounds(engine::ui::BitmapText* text, const std::string& caption);
    static void setTextBMFontHorizntalTextAlignment(engine::ui::BitmapText* text, engine::TextHAlignment alignment);
    static void setTextBMFontVerticalTextAlignment(engine::ui::BitmapText* text, engine::TextVAlignment alignment);

    // --- Layout and widgets ----------------------------------------------------------------
    // Places `node` at the left edge of a text anchored at its centre.
    static void moveToTextLeftCorner(const engine::Node* text, engine::Node* node);
    // The scale that cancels the scaling of the node's ancestors, per axis (0 for an axis that
    // shrinks to nothing in world space).
    static engine::Size getGlobalScale(const engine::Node* node);
    // Lays the visible children with a width out in one row, centred in the node.
    static void readjustChildrens(engine::Node* node, float spacing);
    static void setEnabled(engine::ui::Widget* widget, bool enabled, const engine::Color3B& disabledColour);
    // Pressed-button feedback: the scale is multiplied by `factor` when a touch begins and
    // divided by it when the touch ends or is cancelled. The sender must be a widget.
    static void applyTouchEventScale(engine::Ref* sender, engine::ui::TouchEventType eventType, float factor);

    // --- Formatting and conversion ---------------------------------------------------------
    // "<number> <localized unit>": whole days, else whole hours, else minutes.
    static std::string durationToString(int64_t seconds);
    // "%02d:%02d:%02d" of hours, minutes, seconds; "" for a negative value.
    static std::string getFormattedTimeString(int seconds);
    static std::string getStringFromInt(int value);
    static std::string getStringFromfloat(float value);
    static std::string getStringFromLong(long value);
    static std::string getStringFromLongLong(long long value);
    static std::string getStringFromDouble(double value);
    // printf-style, cut at 102399 characters; "" when the buffer cannot be had. Only literal
    // formats: outside text goes in as an argument, never as the format.
    static std::string getStdStringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static std::string getStringFromPoint(const engine::Vec2& point);
    // "1,234.5" reads 1234.5; a text without a number reads 0.
    static double getNumberFromFormattedString(const std::string& text);
    // Everything but digits and dots is dropped: "$1.99" reads 1.99; no number reads 0.
    static float getFloatFromPriceString(const std::string& text);
    static double getCurrentTimeInSeconds();
    static int64_t daysToSeconds(int64_t days);
    // Today (UTC) as "<day of month>_<month from 0>_<years since 1900>".
    static std::string getCurrentDateString();
    static std::string getDeploymentPlatform();

    // --- Strings ---------------------------------------------------------------------------
    // Replaces the first occurrence; false (and no change) when either text is empty or `from`
    // does not occur.
    static bool replace(std::string& text, const std::string& from, const std::string& to);
    // Pieces between any of the delimiter characters; empty pieces are dropped.
    static std::vector<std::string> tokenizeString(const std::string& text, const std::string& delimiters);
    static std::string toLower(std::string text);
    static std::string toUpper(std::string text);
    static bool strIcompare(const std::string& a, const std::string& b);
    // Only printable ASCII (32 to 126) stays.
    static std::string removeUniCode(const std::string& text);

    // --- Overlays --------------------------------------------------------------------------
    // The waiting overlay in the app's colour (0, 2, 12, 180), autoreleased; `onClose` may be
    // empty (no close button then).
    static CommonLoadingLayer* getLoadingLayer(const std::function<void()>& onClose);
    // The same overlay for a wait only an answer ends (a purchase, an ad on its way): no close
    // button, and it keeps the back key, so nothing under it closes meanwhile. Null when it
    // cannot be made.
    static CommonLoadingLayer* getAnswerWaitingLayer();

    // --- Other -----------------------------------------------------------------------------
    // Writes the bytes atomically (temporary file, then rename): true when all were written;
    // a failed write leaves any earlier file as it was.
    static bool writeToFile(const std::string& path, const unsigned char* data, size_t length);
    // The engine value of a JSON text; a null value when it does not parse.
    static engine::Value convertDocumentToCObject(const char* jsonText);
    // From `min` up to, not including, `max` (`min` when they are equal).
    static int getRandomInt(int min, int max);
    // Shuffles in place: for each position i but the last, j is drawn uniformly from 0 to
    // n - 1 - i and, when it is not 0, the elements at i and i + j swap. Each element type has a
    // twister of its own, seeded with one device seed at its first use and kept from then on.
    template <class T>
    static void shuffleVector(std::vector<T>& vector) {
        if (vector.size() < 2) {
            return;
        }
        static std::mt19937 twister(engine::Random::deviceSeed());
        const size_t count = vector.size();
        for (size_t i = 0; i + 1 < count; ++i) {
            const size_t j = std::uniform_int_distribution<size_t>(0, count - 1 - i)(twister);
            if (j != 0) {
                std::swap(vector[i], vector[i + j]);
            }
        }
    }
    static bool isImageValid(const std::string& path);

    // --- Device (answered by the app's Java part) ------------------------------------------
    static std::string getDeviceManufacturer();
    static std::string getDeviceModel();
    static std::string getDeviceOSVersion();
    // The device's identifier; empty when the Java part cannot tell.
    static std::string getDeviceUniqueIdentifier();
    static bool isConnectedToNetwork();
    // Megabytes; -1 when the Java part cannot tell.
    static int32_t getRamMemoryStatus();
    static int32_t getHeapMemoryStatus();
    static int32_t getTotalRamMemoryStatus();
    // The Java part's network code; 2 when it cannot tell. On 1 downloads start at once.
    static int getNetworkType();
    static std::string getDevicePlatform();

    // Calls the argument-less "()V" method `methodName` of the Java class at the slash-separated
    // path `className`: the static method when `isStatic`, otherwise the method of an object of the
    // class made without running a constructor. An empty class name calls nothing and gives false.
    // A static call gives true even when the method cannot be found; an instance call gives false
    // when the class or method cannot be reached.
    static bool setupEasyNDK(const char* className, const char* methodName, bool isStatic);
    // The same call, but false whenever the class or the method cannot be found, static or not.
    static bool setupJavaModule(const char* className, const char* methodName, bool isStatic);
};
