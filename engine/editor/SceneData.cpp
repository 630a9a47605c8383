/*
 * Parses scene JSON into a tree of node descriptions and an optional timeline, and answers path
 * lookups on that tree. Each JSON field is converted to a Value, checked against the schema and
 * stored, and then the child nodes are parsed recursively with one shared counter that numbers
 * them. The first problem ends the parse: the result is null and `error` holds the reason, with
 * the name path for a problem in a node. After a successful parse the data is handed out as const
 * and can be shared.
 */
#include "engine/editor/SceneData.h"

#include "engine/base/Json.h"
#include "engine/editor/SceneSchema.h"
#include "engine/editor/TimelineData.h"

namespace engine {

namespace schema = scene_schema;

// Turns the JSON text into SceneData. Everything is checked here, once per file, so that the
// loader builds trees from data it can trust.
class SceneDataParser {
public:
    // The number tests run from narrow to wide, because IsNumber also accepts integers: 5 becomes
    // an int, 3000000000 an int64 and 0.5 a double. An integer too large for int64 also ends up as
    // a double.
    static Value toValue(const rapidjson::Value& json) {
        if (json.IsBool()) return Value(json.GetBool());
        if (json.IsInt()) return Value(json.GetInt());
        if (json.IsInt64()) return Value(static_cast<int64_t>(json.GetInt64()));
        if (json.IsNumber()) return Value(json.GetDouble());
        // Passing the length keeps text after an embedded NUL.
        if (json.IsString()) return Value(std::string(json.GetString(), json.GetStringLength()));
        if (json.IsArray()) {
            ValueVector items;
            items.reserve(json.Size());
            for (const auto& item : json.GetArray()) items.push_back(toValue(item));
            return Value(std::move(items));
        }
        if (json.IsObject()) {
            ValueMap map;
            for (const auto& member : json.GetObject()) {
                // When a key is repeated, the last value wins.
                map[std::string(member.name.GetString(), member.name.GetStringLength())] = toValue(member.value);
            }
            return Value(std::move(map));
        }
        // JSON null ends here as an empty Value.
        return Value();
    }

    // `parentPath` names the parent by its name path ("" for the root), for messages.
    static std::unique_ptr<SceneNodeData> parseNode(const rapidjson::Value& json, const std::string& parentPath,
                                                    int& preorder, std::string& error) {
        // The name is looked up before any check so that each message can give a path. A nameless
        // node under "menu" is reported as "menu/?".
        std::string ownName = "?";
        if (json.IsObject()) {
            auto n = json.FindMember("name");
            if (n != json.MemberEnd() && n->value.IsString() && n->value.GetStringLength() > 0) {
                ownName = n->value.GetString();
            }
        }
        const std::string path = parentPath.empty() ? ownName : parentPath + "/" + ownName;
        const std::string where = "node '" + path + "'";
        if (!json.IsObject()) {
            error = where + " is not an object";
            return nullptr;
        }
        auto node = std::make_unique<SceneNodeData>();
        // Taken before the children are parsed, which makes the numbering pre-order: the root gets
        // 0, its first child 1, that child's own child 2, and the root's second child 3.
        node->m_actionTag = preorder++;
        // Needed before the field loop, since the rules are looked up by node type and members may
        // come in any order.
        auto typeMember = json.FindMember("type");
        if (typeMember == json.MemberEnd() || !typeMember->value.IsString()) {
            error = where + " has no type";
            return nullptr;
        }
        node->m_type = typeMember->value.GetString();
        if (!schema::isNodeType(node->m_type)) {
            error = where + " has unknown type '" + node->m_type + "'";
            return nullptr;
        }
        const rapidjson::Value* children = nullptr;
        for (const auto& member : json.GetObject()) {
            std::string name(member.name.GetString(), member.name.GetStringLength());
            if (name == "children") {
                // Just remembered here; the recursion waits until this node's own fields have
                // passed their checks.
                children = &member.value;
            }
            const schema::FieldRule* rule = schema::findField(node->m_type, name);
            // Children are not converted, which would copy the whole subtree into Values again at
            // each level.
            Value value = name == "children" ? Value() : toValue(member.value);
            // A field without a rule is stored unchecked and can still be read through field().
            if (rule != nullptr) {
                std::string reason =
                    name == "children" ? (member.value.IsArray() ? "" : "expects an array of nodes")
                                       : schema::checkValue(*rule, value);
                if (!reason.empty()) {
                    error = where + " (" + node->m_type + "): field '" + name + "' " + reason;
                    return nullptr;
                }
            }
            if (name != "children") {
                node->m_fields[name] = std::move(value);
            }
        }
        node->m_name = node->field("name").asString();
        node->m_customClass = node->field("class").asString();
        // `userData` wins when both fields are present. The flag records presence separately, so
        // an empty text differs from no field.
        if (node->has("userData")) {
            node->m_hasCustomProperty = true;
            node->m_customProperty = node->field("userData").asString();
        } else if (node->has("customProperty")) {
            node->m_hasCustomProperty = true;
            node->m_customProperty = node->field("customProperty").asString();
        }
        if (node->has("actionTag")) {
            // An explicit tag replaces the pre-order number, but the counter has already moved on,
            // so the numbers of later nodes do not shift.
            node->m_actionTag = node->field("actionTag").asInt();
        }
        // Checked after the loop, when `file` has been stored wherever it stood in the object.
        if (node->m_type == "SceneRef" && node->field("file").asString().empty()) {
            error = where + " (SceneRef) names no file";
            return nullptr;
        }
        if (children != nullptr) {
            for (const auto& child : children->GetArray()) {
                auto parsed = parseNode(child, path, preorder, error);
                if (!parsed) {
                    // The message already carries the child's full path, so it is passed up
                    // unchanged.
                    return nullptr;
                }
                node->m_children.push_back(std::move(parsed));
            }
        }
        return node;
    }

    static std::shared_ptr<const SceneData> parse(std::string_view text, const std::string& fullPath,
                                                  std::string& error) {
        rapidjson::Document doc;
        // The flags allow comments in scene files and ask for exact rounding of decimal numbers.
        const std::string jsonError =
            parseJson<rapidjson::kParseCommentsFlag | rapidjson::kParseFullPrecisionFlag>(doc, text);
        if (!jsonError.empty()) {
            error = "malformed JSON: " + jsonError;
            return nullptr;
        }
        if (!doc.IsObject()) {
            error = "the top level is not an object";
            return nullptr;
        }
        auto format = doc.FindMember("format");
        if (format == doc.MemberEnd() || !format->value.IsString() ||
            std::string_view(format->value.GetString()) != SceneData::kFormat) {
            error = "format is not \"scene/1\"";
            return nullptr;
        }
        auto data = std::make_shared<SceneData>();
        data->m_fullPath = fullPath;
        // The default is set first and an explicit `sceneId` replaces it. The id must be final
        // before the timeline is parsed below, because it is passed along there.
        data->m_sceneId = SceneData::defaultSceneId(fullPath);
        if (auto id = doc.FindMember("sceneId"); id != doc.MemberEnd()) {
            if (!id->value.IsString() || id->value.GetStringLength() == 0) {
                error = "sceneId must be a non-empty string";
                return nullptr;
            }
            data->m_sceneId = id->value.GetString();
        }
        auto root = doc.FindMember("root");
        auto timeline = doc.FindMember("timeline");
        // Either one is enough; a file with just a timeline leaves the root null.
        if (root == doc.MemberEnd() && timeline == doc.MemberEnd()) {
            error = "the file has neither root nor timeline";
            return nullptr;
        }
        if (root != doc.MemberEnd()) {
            int preorder = 0;
            data->m_root = parseNode(root->value, "", preorder, error);
            if (!data->m_root) {
                return nullptr;
            }
        }
        if (timeline != doc.MemberEnd()) {
            auto parsed = TimelineData::fromValue(toValue(timeline->value), data->m_sceneId, error);
            if (!parsed) {
                return nullptr;
            }
            data->m_timeline = std::move(parsed);
        }
        return data;
    }
};

// The reference points into this description or at the shared Value::Null, so it must not outlive
// the description.
const Value& SceneNodeData::field(const std::string& name) const {
    auto it = m_fields.find(name);
    return it == m_fields.end() ? Value::Null : it->second;
}

// With duplicate names the first in file order is found; the search does not go deeper.
const SceneNodeData* SceneNodeData::childNamed(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name) return child.get();
    }
    return nullptr;
}

std::shared_ptr<const SceneData> SceneData::parse(std::string_view text, const std::string& fullPath,
                                                  std::string& error) {
    return SceneDataParser::parse(text, fullPath, error);
}

// Walks down one segment at a time. For "panel/ok" it takes "panel", moves past the slash, takes
// "ok", and stops as `start` passes the end. Empty segments are skipped, so "/panel//ok/" reaches
// the same node. A missing child makes `node` null, which ends the loop and gives -1; a file
// without a root gives -1 for every path.
int SceneData::actionTagForPath(std::string_view path) const {
    const SceneNodeData* node = m_root.get();
    size_t start = 0;
    while (node != nullptr && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (!segment.empty()) {
            node = node->childNamed(segment);
        }
        start = end + 1;
    }
    return node != nullptr ? node->actionTag() : -1;
}

// "ui/menu.csb" gives "menu.csb"; a path without a slash is returned whole.
std::string SceneData::defaultSceneId(const std::string& fullPath) {
    size_t slash = fullPath.find_last_of('/');
    return slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
}

}  // namespace engine
