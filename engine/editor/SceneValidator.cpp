/*
 * Looks for mistakes in a scene description and returns them as texts, an empty list meaning that
 * none was found. SceneData::parse comes first, and a text it refuses ends with that one reason.
 * An accepted text is then examined in two forms side by side: raw JSON for unknown keys, and
 * parsed data for types, tags and tracks. Other scenes are loaded through SceneLoader's cache to
 * follow includes and timeline targets.
 */
#include "engine/editor/SceneValidator.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/base/Json.h"
#include "engine/editor/SceneData.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/SceneSchema.h"
#include "engine/editor/TimelineData.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

namespace schema = scene_schema;

using Problems = std::vector<std::string>;

// Anything but an object is passed over without a report. `where` opens each problem text, so it
// has to tell the reader the place.
void checkKeys(const rapidjson::Value& object, std::initializer_list<const char*> known, const std::string& where,
               Problems& problems) {
    if (!object.IsObject()) return;
    for (const auto& member : object.GetObject()) {
        std::string_view name(member.name.GetString(), member.name.GetStringLength());
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || name == k;
        if (!isKnown) problems.push_back(where + ": unknown field '" + std::string(name) + "'");
    }
}

std::string nodeLabel(const std::string& path, const SceneNodeData& data) {
    return "node '" + path + "' (" + data.type() + ")";
}

// Walks the raw node objects beside their parsed data (same order, same shape).
void checkNode(const rapidjson::Value& json, const SceneNodeData& data, const std::string& path,
               std::map<int, std::string>& tags, Problems& problems) {
    const std::string label = nodeLabel(path, data);
    for (const auto& member : json.GetObject()) {
        std::string_view name(member.name.GetString(), member.name.GetStringLength());
        // Judged by the node's type: 'frame' is known on a Sprite but reported on a Text.
        if (schema::findField(data.type(), name) == nullptr) {
            problems.push_back(label + ": unknown field '" + std::string(name) + "'");
        }
    }
    // emplace keeps the first entry, so with nodes A, B and C on one tag, both B and C are
    // reported as clashing with A. The map is shared by the whole walk, which makes the test cover
    // the full tree.
    auto [it, inserted] = tags.emplace(data.actionTag(), path);
    if (!inserted) {
        problems.push_back(label + ": action tag " + std::to_string(data.actionTag()) + " is also used by node '" +
                           it->second + "'");
    }
    if (data.type() == "SceneRef") {
        std::string file = data.field("file").asString();
        if (FileUtils::getInstance()->fullPathFor(file).empty()) {
            problems.push_back(label + ": nested scene '" + file + "' not found");
        }
    }
    auto children = json.FindMember("children");
    if (children == json.MemberEnd()) return;
    const auto& items = children->value.GetArray();
    for (rapidjson::SizeType i = 0; i < items.Size(); ++i) {
        const SceneNodeData& child = *data.children()[i];
        // The path grows by names, as in 'menu/panel/?' for an unnamed node. Siblings may share a
        // name, so it serves for messages, not for lookup.
        checkNode(items[i], child, path + "/" + (child.name().empty() ? "?" : child.name()), tags, problems);
    }
}

// Nested scene files named by SceneRef nodes below `node`.
void collectIncludes(const SceneNodeData& node, std::vector<std::string>& files) {
    if (node.type() == "SceneRef") files.push_back(node.field("file").asString());
    // The walk continues below a SceneRef too, since such a node can have children of its own.
    for (const auto& child : node.children()) collectIncludes(*child, files);
}

// Depth-first over the include graph; `stack` holds the full paths being visited.
bool includesItself(const SceneData& scene, std::vector<std::string>& stack, std::string& cycle) {
    // Compares full paths, not objects: the outermost scene was parsed by validateText, while
    // nested ones come from the loader. For A -> B -> A the stack is [A, B] when A turns up again,
    // and `cycle` gets A's id.
    if (std::find(stack.begin(), stack.end(), scene.getFullPath()) != stack.end()) {
        cycle = SceneData::defaultSceneId(scene.getFullPath());
        return true;
    }
    // Bounds the recursion: once 17 files are on the stack, the search goes no deeper and reports
    // no loop on that branch.
    if (scene.getRoot() == nullptr || stack.size() > static_cast<size_t>(SceneLoader::kMaxNesting)) return false;
    std::vector<std::string> includes;
    collectIncludes(*scene.getRoot(), includes);
    // The stack holds the current branch alone, hence the pop on both ways out. A scene included
    // by two siblings is thus not taken for a loop.
    stack.push_back(scene.getFullPath());
    for (const std::string& file : includes) {
        std::string error;
        std::shared_ptr<const SceneData> nested = SceneLoader::getInstance()->loadData(file, error);
        if (nested && includesItself(*nested, stack, cycle)) {
            stack.pop_back();
            return true;
        }
    }
    stack.pop_back();
    return false;
}

// Gathers the tags of this file's own tree; nodes inside a scene that a SceneRef names are not
// among them.
void collectTags(const SceneNodeData& node, std::set<int>& tags) {
    tags.insert(node.actionTag());
    for (const auto& child : node.children()) collectTags(*child, tags);
}

// Needs a parsed timeline, since it dereferences getTimeline(); validateText calls it only when
// there is one.
void checkTimeline(const rapidjson::Value& json, const SceneData& scene, Problems& problems) {
    checkKeys(json, {"fps", "duration", "targetScene", "animations", "tracks"}, "timeline", problems);
    const TimelineData& timeline = *scene.getTimeline();
    if (auto animations = json.FindMember("animations"); animations != json.MemberEnd()) {
        for (const auto& item : animations->value.GetArray()) {
            checkKeys(item, {"name", "start", "end"}, "timeline animation", problems);
        }
    }
    std::set<std::string> names;
    for (const TimelineAnimation& animation : timeline.animations) {
        const std::string label = "timeline animation '" + animation.name + "'";
        if (!names.insert(animation.name).second) {
            problems.push_back(label + " is defined twice");
        }
        // A frame equal to the duration is allowed: with duration 60, an end at 60 passes and one
        // at 61 is reported.
        if (animation.startFrame > timeline.duration || animation.endFrame > timeline.duration) {
            problems.push_back(label + " reaches beyond the duration " + std::to_string(timeline.duration));
        }
    }

    // The target scene: this file, or another one found by its id.
    std::shared_ptr<const SceneData> other;
    // A raw pointer, either to `scene` or into `other`, which is declared outside the branch below
    // to keep a loaded scene alive for the track checks.
    const SceneData* target = &scene;
    if (timeline.targetScene != scene.getSceneId()) {
        std::string error;
        other = SceneLoader::getInstance()->loadData(timeline.targetScene, error);
        // A file that loads but carries a different id counts as not found too. Without a target
        // the tracks cannot be judged, so the function ends here.
        if (!other || other->getSceneId() != timeline.targetScene) {
            problems.push_back("timeline: target scene '" + timeline.targetScene + "' not found" +
                               (error.empty() ? std::string() : " (" + error + ")"));
            return;
        }
        target = other.get();
    }
    std::set<int> tags;
    if (target->getRoot() != nullptr) collectTags(*target->getRoot(), tags);

    const auto& tracks = json.FindMember("tracks");
    for (size_t i = 0; i < timeline.tracks.size(); ++i) {
        const TimelineTrack& track = timeline.tracks[i];
        const std::string label = "timeline track " + std::to_string(i);
        if (tracks != json.MemberEnd()) {
            // The index is shared by the raw array and the parsed tracks, so both must keep the
            // same order and length.
            checkKeys(tracks->value[static_cast<rapidjson::SizeType>(i)], {"target", "property", "keys"}, label,
                      problems);
        }
        if (track.targetIsPath) {
            // A negative result is taken as an unresolved path.
            if (target->actionTagForPath(track.targetPath) < 0) {
                problems.push_back(label + ": target '" + track.targetPath + "' does not resolve in scene '" +
                                   timeline.targetScene + "'");
            }
        } else if (tags.count(track.actionTag) == 0) {
            problems.push_back(label + ": no node of scene '" + timeline.targetScene + "' has action tag " +
                               std::to_string(track.actionTag));
        }
        for (const TimelineKey& key : track.keys) {
            // One late key is enough: the break keeps a track with many of them to a single
            // problem.
            if (key.frame > timeline.duration) {
                problems.push_back(label + ": key at frame " + std::to_string(key.frame) + " lies beyond the duration " +
                                   std::to_string(timeline.duration));
                break;
            }
        }
    }
}

}  // namespace

// Failing to find or read the file gives a list with one entry. The resolved path goes on to
// validateText, where the search for loops compares it.
std::vector<std::string> SceneValidator::validateFile(const std::string& nameOrPath) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathFor(nameOrPath);
    if (fullPath.empty()) {
        return {"file not found"};
    }
    std::string text;
    if (files->readContents(fullPath, text) != FileStatus::OK) {
        return {"file cannot be read"};
    }
    return validateText(text, fullPath);
}

std::vector<std::string> SceneValidator::validateText(std::string_view text, const std::string& fullPath) {
    std::string error;
    std::shared_ptr<const SceneData> scene = SceneData::parse(text, fullPath, error);
    if (!scene) {
        return {error};
    }
    // A second parse, because unknown keys are looked up in the raw JSON. Its result is not
    // tested, as SceneData::parse has accepted the text by now, so these flags must let through
    // whatever that parser accepts.
    rapidjson::Document doc;
    parseJson<rapidjson::kParseCommentsFlag | rapidjson::kParseFullPrecisionFlag>(doc, text);

    Problems problems;
    checkKeys(doc, {"format", "sceneId", "root", "timeline"}, "top level", problems);
    // RapidJSON's operator[] asserts on a missing member, so doc["root"] is touched only when a
    // root was parsed; the timeline below follows the same pattern.
    if (scene->getRoot() != nullptr) {
        std::map<int, std::string> tags;
        const SceneNodeData& root = *scene->getRoot();
        checkNode(doc["root"], root, root.name().empty() ? "?" : root.name(), tags, problems);
        // Starts empty: includesItself pushes the scene's own path, and pushing it here would
        // report a loop at once.
        std::vector<std::string> stack;
        std::string cycle;
        if (includesItself(*scene, stack, cycle)) {
            problems.push_back("nested scenes loop back to '" + cycle + "'");
        }
    }
    if (scene->getTimeline() != nullptr) {
        checkTimeline(doc["timeline"], *scene, problems);
    }
    return problems;
}

}  // namespace engine
