#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"
#include "engine/services/Value.h"

// The ".csb" vocabulary: which fields each node type knows, the shape each field must have, and
// readers that turn checked field values into engine values. The parser, the loader's readers
// and the validator share it, so that a field accepted in one place is read the same way in all.
namespace engine::scene_schema {

enum class FieldKind {
    String,
    Int,
    Number,
    Byte,          // number in 0..255
    Bool,
    Vec2,          // [x, y]
    NumberOrVec2,  // n or [x, y]
    Color3,        // [r, g, b], each 0..255
    Rect4,         // [x, y, w, h]
    BoolPair,      // [bool, bool]
    Picture,       // {"frame": name} or {"file": path}
    Enum,          // one of the rule's names
    Layout,        // the layout component's object
    AutoPlay,      // {"animation": name, "loop": bool}
    Children,      // [node, ...]
};

struct FieldRule {
    const char* name;
    FieldKind kind;
    std::vector<const char*> choices;  // FieldKind::Enum only
};

// The node types of the format, in the order the format lists them.
const std::vector<std::string>& nodeTypes();
bool isNodeType(std::string_view type);
// The rule of a field for a node type (common fields included); nullptr when the type does not
// know the field.
const FieldRule* findField(std::string_view type, std::string_view field);
// "" when `value` has the field's shape, else the reason ("expects [x, y]").
std::string checkValue(const FieldRule& rule, const Value& value);

// Timeline vocabulary.
const std::vector<std::string>& timelineProperties();
bool isTimelineProperty(std::string_view property);
// "" when `value` fits the property, else the reason.
std::string checkTimelineValue(std::string_view property, const Value& value);
const std::vector<std::string>& easeNames();
bool isEaseName(std::string_view ease);

// Readers for checked values (they tolerate other shapes by giving nothing).
std::optional<Vec2> readVec2(const Value& value);
std::optional<Vec2> readNumberOrVec2(const Value& value);  // n gives (n, n)
std::optional<Color3B> readColor3(const Value& value);
std::optional<Rect> readRect4(const Value& value);
uint8_t readByte(const Value& value);                      // clamped and rounded

struct Picture {
    enum class Kind { Frame, File } kind = Kind::File;
    std::string name;
};
std::optional<Picture> readPicture(const Value& value);

}  // namespace engine::scene_schema
