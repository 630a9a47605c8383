/*
 * Holds the field tables of the scene format as data, and checks or converts values against them.
 * A caller takes a type's field rule from findField and hands it to checkValue, which gives an
 * empty string or a short reason. Timeline properties go through a rule table of their own into
 * the same checkValue, so nodes and tracks share the shape tests. The optional-returning readers
 * test the shape again and give nothing on a mismatch. The tables are function-local statics,
 * built on first use and constant afterwards, so references and pointers into them stay valid
 * while the program runs.
 */
#include "engine/editor/SceneSchema.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine::scene_schema {

namespace {

using K = FieldKind;

// Rules that apply to each type besides its own. findField searches here first, so a type's own
// field must not reuse one of these names: its rule would not be reached. 'type' and 'children'
// are listed too, because SceneValidator reports a key without a rule as unknown.
const std::vector<FieldRule>& commonFields() {
    // Static because findField hands out the addresses of the elements; with a plain local vector
    // they would dangle.
    static const std::vector<FieldRule> fields = {
        {"type", K::String, {}},
        {"name", K::String, {}},
        {"tag", K::Int, {}},
        {"actionTag", K::Int, {}},
        {"position", K::Vec2, {}},
        {"anchor", K::Vec2, {}},
        {"size", K::Vec2, {}},
        {"scale", K::NumberOrVec2, {}},
        {"rotation", K::NumberOrVec2, {}},
        {"skew", K::Vec2, {}},
        {"visible", K::Bool, {}},
        {"opacity", K::Byte, {}},
        {"color", K::Color3, {}},
        {"cascadeColor", K::Bool, {}},
        {"cascadeOpacity", K::Bool, {}},
        {"z", K::Int, {}},
        {"globalZ", K::Number, {}},
        {"flip", K::BoolPair, {}},
        {"userData", K::String, {}},
        {"customProperty", K::String, {}},
        {"class", K::String, {}},
        {"layout", K::Layout, {}},
        {"touchEnabled", K::Bool, {}},
        {"enabled", K::Bool, {}},
        {"children", K::Children, {}},
    };
    return fields;
}

// Returned by value, so that scrollViewFields can extend its copy without changing what Layout
// accepts.
std::vector<FieldRule> layoutFields() {
    return {{"clip", K::Bool, {}}, {"bgColor", K::Color3, {}}, {"bgOpacity", K::Byte, {}}, {"bgImage", K::Picture, {}}};
}

// Adds 5 rules to the 4 of layoutFields. A rule added there therefore reaches ScrollView and,
// through listViewFields, ListView as well.
std::vector<FieldRule> scrollViewFields() {
    std::vector<FieldRule> fields = layoutFields();
    // The same field name can have other choices in another type: four names fit here, while
    // LoadingBar's 'direction' takes just 'left' and 'right'.
    fields.push_back({"direction", K::Enum, {"vertical", "horizontal", "both", "none"}});
    fields.push_back({"innerSize", K::Vec2, {}});
    fields.push_back({"bounce", K::Bool, {}});
    fields.push_back({"inertia", K::Bool, {}});
    fields.push_back({"scrollBar", K::Bool, {}});
    return fields;
}

// Adds 2 rules to the 9 of scrollViewFields, which makes 11 beside the common ones.
std::vector<FieldRule> listViewFields() {
    std::vector<FieldRule> fields = scrollViewFields();
    fields.push_back({"itemsMargin", K::Number, {}});
    fields.push_back(
        {"gravity", K::Enum, {"left", "centerHorizontal", "right", "top", "centerVertical", "bottom"}});
    return fields;
}

// Own fields by type name; an empty list, as for Node, leaves the common fields alone. The keys
// also decide isNodeType, so a new type has to be entered both here and in nodeTypes.
const std::unordered_map<std::string, std::vector<FieldRule>>& typeFields() {
    static const std::unordered_map<std::string, std::vector<FieldRule>> fields = {
        {"Node", {}},
        {"Sprite", {{"frame", K::String, {}}, {"file", K::String, {}}}},
        {"ImageView", {{"picture", K::Picture, {}}, {"scale9", K::Bool, {}}, {"capInsets", K::Rect4, {}}}},
        {"Button",
         {{"normal", K::Picture, {}},
          {"pressed", K::Picture, {}},
          {"disabled", K::Picture, {}},
          {"title", K::String, {}},
          {"titleFont", K::String, {}},
          {"titleFontSize", K::Number, {}},
          {"titleColor", K::Color3, {}},
          {"scale9", K::Bool, {}},
          {"capInsets", K::Rect4, {}}}},
        {"Text",
         {{"text", K::String, {}},
          {"font", K::String, {}},
          {"fontSize", K::Number, {}},
          {"hAlign", K::Enum, {"left", "center", "right"}},
          {"vAlign", K::Enum, {"top", "center", "bottom"}},
          {"areaSize", K::Vec2, {}}}},
        {"BitmapText", {{"text", K::String, {}}, {"font", K::String, {}}}},
        {"Layout", layoutFields()},
        {"ScrollView", scrollViewFields()},
        {"ListView", listViewFields()},
        {"Slider",
         {{"bar", K::Picture, {}},
          {"progressBar", K::Picture, {}},
          {"ball", K::Picture, {}},
          {"ballPressed", K::Picture, {}},
          {"ballDisabled", K::Picture, {}},
          {"percent", K::Number, {}},
          {"maxPercent", K::Number, {}},
          {"scale9", K::Bool, {}},
          {"capInsets", K::Rect4, {}}}},
        {"LoadingBar",
         {{"bar", K::Picture, {}},
          {"percent", K::Number, {}},
          {"direction", K::Enum, {"left", "right"}},
          {"scale9", K::Bool, {}},
          {"capInsets", K::Rect4, {}}}},
        {"CheckBox", {{"background", K::Picture, {}}, {"cross", K::Picture, {}}, {"selected", K::Bool, {}}}},
        {"ParticleSystem", {{"file", K::String, {}}}},
        {"Skeleton",
         {{"file", K::String, {}}, {"animation", K::String, {}}, {"loop", K::Bool, {}}, {"timeScale", K::Number, {}}}},
        {"SceneRef", {{"file", K::String, {}}, {"autoPlay", K::AutoPlay, {}}}},
    };
    return fields;
}

// A number held as float or double passes when it has no fraction: 3.0 is an integer, 3.5 is not.
// Booleans and other non-numeric types fall to the default and fail.
bool isInteger(const Value& v) {
    switch (v.getType()) {
        case Value::Type::Byte:
        case Value::Type::Integer:
        case Value::Type::Unsigned:
        case Value::Type::Int64:
            return true;
        case Value::Type::Float:
        case Value::Type::Double: {
            double d = v.asDouble();
            // NaN and infinity are refused, and so is a whole number more than 2147483647 away
            // from zero, such as 3e9.
            return std::isfinite(d) && std::floor(d) == d && std::fabs(d) <= 2147483647.0;
        }
        default:
            return false;
    }
}

// The exact count matters, because the readers index the items afterwards without testing the size
// again. One item that is not a number refuses the whole vector.
bool isNumberVector(const Value& v, size_t count) {
    if (!v.isVector() || v.asValueVector().size() != count) {
        return false;
    }
    const ValueVector& items = v.asValueVector();
    return std::all_of(items.begin(), items.end(), [](const Value& item) { return item.isNumber(); });
}

// Fractions pass, 127.5 for one, since readByte rounds later. It also serves as the per-item test
// for colours in checkValue.
bool isByte(const Value& v) { return v.isNumber() && v.asDouble() >= 0 && v.asDouble() <= 255; }

// Exactly one member is allowed, so an object naming both a frame and a file is refused instead of
// one of them being picked.
std::string checkPicture(const Value& v) {
    const char* expected = "expects {\"frame\": name} or {\"file\": path}";
    // The size test also guards begin() below, which must not be dereferenced on an empty map.
    if (!v.isMap() || v.asValueMap().size() != 1) {
        return expected;
    }
    const auto& [key, inner] = *v.asValueMap().begin();
    return (key == "frame" || key == "file") && inner.isString() ? "" : expected;
}

// Either half may be null: [null, 0.5] passes, [0.5] does not. The field name goes into the
// reason, which tells the two percent fields apart.
std::string checkNullableNumberPair(const Value& v, const char* name) {
    if (v.isVector() && v.asValueVector().size() == 2) {
        const ValueVector& items = v.asValueVector();
        if (std::all_of(items.begin(), items.end(), [](const Value& i) { return i.isNumber() || i.isNull(); })) {
            return "";
        }
    }
    return std::string("layout ") + name + " expects [n|null, n|null]";
}

// Each member is optional and an empty object passes. The first bad member met ends the check, so
// two mistakes still give one reason; {"left": "5"} gives "layout left expects a number". These
// keys have no FieldRule, so a new one needs a branch here.
std::string checkLayout(const Value& v) {
    if (!v.isMap()) {
        return "expects an object";
    }
    for (const auto& [key, inner] : v.asValueMap()) {
        if (key == "percentPosition" || key == "percentSize") {
            std::string reason = checkNullableNumberPair(inner, key.c_str());
            if (!reason.empty()) return reason;
        } else if (key == "left" || key == "right" || key == "bottom" || key == "top") {
            if (!inner.isNumber()) return "layout " + key + " expects a number";
        } else if (key == "stretchWidth" || key == "stretchHeight") {
            if (inner.getType() != Value::Type::Boolean) return "layout " + key + " expects true or false";
        } else {
            return "layout has unknown field '" + key + "'";
        }
    }
    return "";
}

// 'animation' is required and must be a string, 'loop' may be left out, and another key is
// refused.
std::string checkAutoPlay(const Value& v) {
    if (!v.isMap()) {
        return "expects {\"animation\": name, \"loop\": bool}";
    }
    const ValueMap& map = v.asValueMap();
    auto animation = map.find("animation");
    if (animation == map.end() || !animation->second.isString()) {
        return "autoPlay needs an animation name";
    }
    // 'animation' has been tested above and is just let through here.
    for (const auto& [key, inner] : map) {
        if (key == "loop") {
            if (inner.getType() != Value::Type::Boolean) return "autoPlay loop expects true or false";
        } else if (key != "animation") {
            return "autoPlay has unknown field '" + key + "'";
        }
    }
    return "";
}

}  // namespace

// Must hold the same names as the keys of typeFields. The list is separate because an
// unordered_map has no dependable order to offer.
const std::vector<std::string>& nodeTypes() {
    static const std::vector<std::string> types = {"Node",      "Sprite",     "ImageView",  "Button",
                                                   "Text",      "BitmapText", "Layout",     "ScrollView",
                                                   "ListView",  "Slider",     "LoadingBar", "CheckBox",
                                                   "ParticleSystem", "Skeleton", "SceneRef"};
    return types;
}

// A std::string is built for the lookup because the map's default hash takes no string_view.
bool isNodeType(std::string_view type) { return typeFields().count(std::string(type)) != 0; }

// The pointer refers into the static tables, so the caller must not free it. Common rules are
// tried before the type is looked up: an unknown type still gets the rule for 'tag' but nullptr
// for 'frame'. Test the type itself with isNodeType.
const FieldRule* findField(std::string_view type, std::string_view field) {
    for (const FieldRule& rule : commonFields()) {
        // Compares characters, not the addresses of the literals, because one side is a
        // string_view.
        if (field == rule.name) return &rule;
    }
    auto it = typeFields().find(std::string(type));
    if (it == typeFields().end()) {
        return nullptr;
    }
    for (const FieldRule& rule : it->second) {
        if (field == rule.name) return &rule;
    }
    return nullptr;
}

// Judges the shape alone, not whether a named file exists. The switch has no default, so a
// compiler can warn when a new FieldKind lacks a case; the return after it catches values outside
// the enum.
std::string checkValue(const FieldRule& rule, const Value& value) {
    switch (rule.kind) {
        case K::String:
            return value.isString() ? "" : "expects a string";
        case K::Int:
            return isInteger(value) ? "" : "expects an integer";
        case K::Number:
            return value.isNumber() ? "" : "expects a number";
        case K::Byte:
            return isByte(value) ? "" : "expects a number in 0..255";
        case K::Bool:
            return value.getType() == Value::Type::Boolean ? "" : "expects true or false";
        case K::Vec2:
            return isNumberVector(value, 2) ? "" : "expects [x, y]";
        case K::NumberOrVec2:
            return value.isNumber() || isNumberVector(value, 2) ? "" : "expects a number or [x, y]";
        case K::Color3: {
            // Count and range are tested apart to give separate reasons: [1, 2] gets "expects [r,
            // g, b]", while [300, 0, 0] gets the one about 0..255.
            if (!isNumberVector(value, 3)) return "expects [r, g, b]";
            const ValueVector& items = value.asValueVector();
            return std::all_of(items.begin(), items.end(), isByte) ? "" : "expects colour parts in 0..255";
        }
        case K::Rect4:
            return isNumberVector(value, 4) ? "" : "expects [x, y, w, h]";
        case K::BoolPair: {
            // The size test has to precede the indexing; && stops there for a shorter vector.
            bool ok = value.isVector() && value.asValueVector().size() == 2 &&
                      value.asValueVector()[0].getType() == Value::Type::Boolean &&
                      value.asValueVector()[1].getType() == Value::Type::Boolean;
            return ok ? "" : "expects [bool, bool]";
        }
        case K::Picture:
            return checkPicture(value);
        // The match is exact, case included, and a value that is not a string gets the same reason
        // as a wrong name. For LoadingBar's direction, "up" gives "expects one of 'left' 'right'".
        case K::Enum: {
            if (value.isString()) {
                std::string text = value.asString();
                for (const char* choice : rule.choices) {
                    if (text == choice) return "";
                }
            }
            std::string reason = "expects one of";
            for (const char* choice : rule.choices) {
                reason += std::string(" '") + choice + "'";
            }
            return reason;
        }
        case K::Layout:
            return checkLayout(value);
        case K::AutoPlay:
            return checkAutoPlay(value);
        // Tests the array alone; the items in it are not looked at here.
        case K::Children:
            return value.isVector() ? "" : "expects an array of nodes";
    }
    return "has an unknown shape";
}

// Keep in step with the table in checkTimelineValue. A property listed here alone would pass
// isTimelineProperty, and its values would then be refused as an unknown property.
const std::vector<std::string>& timelineProperties() {
    static const std::vector<std::string> properties = {"position", "scale", "rotation", "skew",    "anchor",
                                                        "size",     "opacity", "color",  "visible", "z",
                                                        "frame",    "event"};
    return properties;
}

bool isTimelineProperty(std::string_view property) {
    const auto& all = timelineProperties();
    return std::find(all.begin(), all.end(), property) != all.end();
}

// Tracks have their own rules because shapes can differ from the node's: 'frame' is a string on a
// Sprite but a picture object on a track, and 'event' is no node field.
std::string checkTimelineValue(std::string_view property, const Value& value) {
    static const std::unordered_map<std::string, FieldRule> rules = {
        {"position", {"position", K::Vec2, {}}}, {"scale", {"scale", K::NumberOrVec2, {}}},
        {"rotation", {"rotation", K::NumberOrVec2, {}}}, {"skew", {"skew", K::Vec2, {}}},
        {"anchor", {"anchor", K::Vec2, {}}},     {"size", {"size", K::Vec2, {}}},
        {"opacity", {"opacity", K::Byte, {}}},   {"color", {"color", K::Color3, {}}},
        {"visible", {"visible", K::Bool, {}}},   {"z", {"z", K::Int, {}}},
        {"frame", {"frame", K::Picture, {}}},    {"event", {"event", K::String, {}}},
    };
    auto it = rules.find(std::string(property));
    if (it == rules.end()) {
        return "unknown property";
    }
    return checkValue(it->second, value);
}

// Vocabulary only: adding a name makes isEaseName accept it, but the curve itself is not computed
// here.
const std::vector<std::string>& easeNames() {
    static const std::vector<std::string> names = {"linear", "step",      "quadIn", "quadOut", "quadInOut", "sineIn",
                                                   "sineOut", "sineInOut", "backIn", "backOut", "backInOut"};
    return names;
}

bool isEaseName(std::string_view ease) {
    const auto& all = easeNames();
    return std::find(all.begin(), all.end(), ease) != all.end();
}

std::optional<Vec2> readVec2(const Value& value) {
    if (!isNumberVector(value, 2)) return std::nullopt;
    const ValueVector& items = value.asValueVector();
    return Vec2(items[0].asFloat(), items[1].asFloat());
}

// readVec2 gives nothing for a plain number, so that case is handled before the call. 2 gives (2,
// 2) and [2, 3] gives (2, 3).
std::optional<Vec2> readNumberOrVec2(const Value& value) {
    if (value.isNumber()) return Vec2(value.asFloat(), value.asFloat());
    return readVec2(value);
}

// Clamping must come before the cast, since 300 would wrap to 44 in a uint8_t. As it is, 300 gives
// 255, -5 gives 0 and 127.5 gives 128. The type is not tested here; readColor3 does that before it
// calls.
uint8_t readByte(const Value& value) {
    double d = std::clamp(value.asDouble(), 0.0, 255.0);
    return static_cast<uint8_t>(std::lround(d));
}

// More tolerant than checkValue: a part outside 0..255 is clamped instead of refused, so [300, 0,
// 0] gives (255, 0, 0).
std::optional<Color3B> readColor3(const Value& value) {
    if (!isNumberVector(value, 3)) return std::nullopt;
    const ValueVector& items = value.asValueVector();
    return Color3B(readByte(items[0]), readByte(items[1]), readByte(items[2]));
}

std::optional<Rect> readRect4(const Value& value) {
    if (!isNumberVector(value, 4)) return std::nullopt;
    const ValueVector& items = value.asValueVector();
    return Rect(items[0].asFloat(), items[1].asFloat(), items[2].asFloat(), items[3].asFloat());
}

// Goes through checkPicture, so checker and reader accept the same objects. Once it passes, there
// is one member and its key is 'frame' or 'file', which is why a single comparison below settles
// the kind.
std::optional<Picture> readPicture(const Value& value) {
    if (!checkPicture(value).empty()) return std::nullopt;
    const auto& [key, inner] = *value.asValueMap().begin();
    Picture picture;
    picture.kind = key == "frame" ? Picture::Kind::Frame : Picture::Kind::File;
    picture.name = inner.asString();
    return picture;
}

}  // namespace engine::scene_schema
