/*
 * Builds node trees and timelines from scene files and caches the parsed data and the resolved
 * timelines by full path. A build loads a file, creates its nodes depth first, and starts again at
 * the file step for each SceneRef, so files can nest. One BuildContext travels through that
 * recursion by reference with the open files, the current scene id and the error. A failure
 * returns null through all levels, so no partial tree comes out, and the static create functions
 * log the message.
 */
#include "engine/editor/SceneLoader.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ObjectFactory.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/NodeProperties.h"
#include "engine/editor/NodeReader.h"
#include "engine/editor/SceneData.h"
#include "engine/editor/Timeline.h"
#include "engine/editor/TimelineData.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

// Created on first use. After destroyInstance() the next getInstance() makes a new loader with
// empty caches.
std::unique_ptr<SceneLoader> g_instance;

// Scene files name other files; a name that would leave the resource folders is refused here,
// with the scene's own message, before the file system sees it.
const char* refusedReason(const std::string& name) {
    if (name.find('\0') != std::string::npos) return "it contains NUL";
    if (name.find('\\') != std::string::npos) return "it contains a backslash";
    size_t start = 0;
    // Whole segments are compared: "ui/../x" is refused, while "a..b" passes.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return "it contains a '..' segment";
        start = end + 1;
    }
    return nullptr;
}

std::string describe(const SceneNodeData& data) {
    return "node '" + data.name() + "' (" + data.type() + ")";
}

}  // namespace

// One exists per top-level build. buildRoot puts the stack and the scene id back after each file,
// while `error` stays and gains a prefix at each SceneRef on the way out.
struct SceneLoader::BuildContext {
    std::vector<std::string> includeStack;  // full paths of the files being built, outermost first
    std::string sceneId;                    // the scene whose nodes are being created
    std::string error;
};

SceneLoader::SceneLoader() : m_defaultReader(NodeReader::create()) {}

SceneLoader::~SceneLoader() = default;

SceneLoader* SceneLoader::getInstance() {
    if (!g_instance) {
        g_instance.reset(new SceneLoader());
    }
    return g_instance.get();
}

void SceneLoader::destroyInstance() { g_instance.reset(); }

// Both caches go together, because resolved timelines hold action tags taken from the cached
// scenes. Data that is still in use stays alive through its shared pointers.
void SceneLoader::purgeCache() {
    m_scenes.clear();
    m_timelines.clear();
}

// The returned node is autoreleased, so a caller that wants to keep it must retain it.
Node* SceneLoader::createNode(const std::string& file) {
    std::string error;
    Node* node = getInstance()->build(file, error);
    if (node == nullptr) {
        log(LogLevel::Error, "engine", "SceneLoader: '%s': %s", file.c_str(), error.c_str());
    }
    return node;
}

// Works as long as the node keeps the tag it had when buildSceneRef started the timeline; after a
// later setTag the lookup no longer matches. An action of another kind under that tag gives
// nullptr.
Timeline* SceneLoader::getNodeTimeline(const Node* node) {
    // Nested scenes run their timeline on their node, tagged with the node's own tag.
    return node != nullptr ? dynamic_cast<Timeline*>(node->getActionByTag(node->getTag())) : nullptr;
}

Timeline* SceneLoader::createTimeline(const std::string& file) {
    std::string error;
    Timeline* timeline = getInstance()->timelineFor(file, error);
    if (timeline == nullptr) {
        log(LogLevel::Error, "engine", "SceneLoader: '%s': %s", file.c_str(), error.c_str());
    }
    return timeline;
}

std::shared_ptr<const SceneData> SceneLoader::loadData(const std::string& file, std::string& error) {
    if (const char* reason = refusedReason(file)) {
        error = std::string("name refused: ") + reason;
        return nullptr;
    }
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathFor(file);
    if (fullPath.empty()) {
        error = "file not found";
        return nullptr;
    }
    // The key is the resolved path, so different names that lead to the same file share one parse.
    if (auto it = m_scenes.find(fullPath); it != m_scenes.end()) {
        return it->second;
    }
    std::string text;
    if (files->readContents(fullPath, text) != FileStatus::OK) {
        error = "file cannot be read";
        return nullptr;
    }
    // Counts parse attempts, failed ones included; cache hits are not counted.
    ++m_parseCount;
    std::shared_ptr<const SceneData> data = SceneData::parse(text, fullPath, error);
    if (!data) {
        return nullptr;  // not remembered: a corrected or downloaded file is read again
    }
    m_scenes.emplace(fullPath, data);
    return data;
}

// `error` is written on failure and left untouched on success.
Node* SceneLoader::build(const std::string& file, std::string& error) {
    BuildContext context;
    Node* node = buildRoot(file, context);
    if (node == nullptr) {
        error = context.error;
    }
    return node;
}

Node* SceneLoader::buildRoot(const std::string& file, BuildContext& context) {
    // The stack holds the files already open above this one, so the outermost file sees 0 and at
    // most kMaxNesting files are open at once.
    if (static_cast<int>(context.includeStack.size()) >= kMaxNesting) {
        context.error = "scenes nest deeper than " + std::to_string(kMaxNesting) + " levels";
        return nullptr;
    }
    std::string error;
    // This shared pointer keeps the description alive during the build, even if a custom reader
    // purges the cache meanwhile.
    std::shared_ptr<const SceneData> data = loadData(file, error);
    if (!data) {
        context.error = error;
        return nullptr;
    }
    const auto& stack = context.includeStack;
    // Just the files still being built are on the stack. A scene may therefore appear twice side
    // by side, while A including B including A is refused.
    if (std::find(stack.begin(), stack.end(), data->getFullPath()) != stack.end()) {
        context.error = "the scene includes itself";
        return nullptr;
    }
    if (data->getRoot() == nullptr) {
        context.error = "the file has no root node";
        return nullptr;
    }
    // Saved because the nodes that follow a SceneRef in the outer file must again be bound to the
    // outer scene's id.
    std::string outerScene = context.sceneId;
    context.includeStack.push_back(data->getFullPath());
    context.sceneId = data->getSceneId();
    Node* node = buildNode(*data->getRoot(), context);
    // Reached on failure too, so the context is back in its earlier state either way.
    context.includeStack.pop_back();
    context.sceneId = outerScene;
    return node;
}

Node* SceneLoader::buildNode(const SceneNodeData& data, BuildContext& context) {
    if (data.type() == "SceneRef") {
        return buildSceneRef(data, context);
    }
    RefPtr<NodeReader> reader;
    const std::string& className = data.customClass();
    if (!className.empty()) {
        // For class "Foo" a registered "FooReader" is used first, whether or not "Foo" itself is
        // registered. Without one, "Foo" must be registered and the default reader creates it. If
        // neither name is known the build fails.
        ObjectFactory* factory = ObjectFactory::getInstance();
        const std::string readerName = className + "Reader";
        if (factory->isRegistered(readerName)) {
            reader = dynamic_cast<NodeReader*>(factory->createObject(readerName));
            if (!reader) {
                context.error = describe(data) + ": '" + readerName + "' is not a node reader";
                return nullptr;
            }
        } else if (!factory->isRegistered(className)) {
            context.error = describe(data) + ": unknown class '" + className + "'";
            return nullptr;
        }
    }
    if (!reader) {
        reader = m_defaultReader;
    }
    // Holds a reference while properties and children are set. On an early return it is dropped,
    // and the node goes away with the autorelease pool.
    RefPtr<Node> node(reader->createNode(data));
    if (!node) {
        context.error = describe(data) + ": " +
                        (className.empty() ? std::string("cannot be created")
                                           : "class '" + className + "' does not create a node");
        return nullptr;
    }
    reader->setProperties(node.get(), data);
    // Done here and not in the reader, so that nodes from custom readers get both components as
    // well.
    node_properties::applyExtensionData(*node, data);
    node_properties::applyLayoutComponent(*node, data);
    EditorInfo& info = node->editorInfo();
    // The scene id is that of the file being built now, not of the outermost one.
    info.bindings.emplace_back(context.sceneId, data.actionTag());
    info.customClass = className;
    if (!addChildren(*node, data, context)) {
        return nullptr;
    }
    return node.get();  // still autoreleased by its creator
}

// The nested scene's root itself takes the place of the SceneRef; no extra node is put around it.
// Children of the SceneRef are added after the nested root's own.
Node* SceneLoader::buildSceneRef(const SceneNodeData& data, BuildContext& context) {
    const std::string file = data.field("file").asString();
    RefPtr<Node> node(buildRoot(file, context));
    if (!node) {
        // Each level adds its own prefix, for example: node 'hud' (SceneRef) -> 'hud.csb': file
        // not found.
        context.error = describe(data) + " -> '" + file + "': " + context.error;
        return nullptr;
    }
    // The referencing node's own fields win over the nested root's.
    node_properties::applyStandard(*node, data, false);
    node_properties::applySize(*node, data);
    node_properties::applyExtensionData(*node, data);
    node_properties::applyLayoutComponent(*node, data);
    // Without a `tag` field the nested root's own tag is replaced by the action tag of the
    // reference. This must come before the timeline takes over the node's tag below.
    node->setTag(data.has("tag") ? data.field("tag").asInt() : data.actionTag());
    EditorInfo& info = node->editorInfo();
    // Inserted in front, so the outermost scene comes first: when A refers to B, whose root refers
    // to C, the bindings end up in the order A, B, C.
    info.bindings.insert(info.bindings.begin(), {context.sceneId, data.actionTag()});
    // buildRoot has restored the scene id, so these children are bound to the referencing scene.
    if (!addChildren(*node, data, context)) {
        return nullptr;
    }

    std::string error;
    // Usually a cache hit, since buildRoot has just loaded the same file.
    std::shared_ptr<const SceneData> nested = loadData(file, error);
    if (nested && nested->getTimeline() != nullptr) {
        std::shared_ptr<const TimelineData> timelineData = resolvedTimeline(*nested, error);
        if (!timelineData) {
            context.error = describe(data) + " -> '" + file + "': " + error;
            return nullptr;
        }
        // Each node gets its own Timeline, while the resolved data behind it is shared.
        Timeline* timeline = Timeline::create(timelineData);
        timeline->setTag(node->getTag());
        // Run with or without `autoPlay`, so that getNodeTimeline can find the timeline later.
        node->runAction(timeline);
        const Value& autoPlay = data.field("autoPlay");
        if (autoPlay.isMap()) {
            const ValueMap& play = autoPlay.asValueMap();
            auto loop = play.find("loop");
            // A missing `loop` counts as false.
            timeline->play(play.at("animation").asString(), loop != play.end() && loop->second.asBool());
        }
    }
    return node.get();
}

// Adds children in file order and stops at the first failure; children already added go away with
// the parent.
bool SceneLoader::addChildren(Node& node, const SceneNodeData& data, BuildContext& context) {
    for (const auto& childData : data.children()) {
        Node* child = buildNode(*childData, context);
        if (child == nullptr) {
            return false;
        }
        // The z order is read back from the child because its description has been applied by now,
        // including a SceneRef's override.
        node.addChild(child, child->getLocalZOrder());
    }
    return true;
}

// Scenes already loaded are searched by id first, whatever their path; the id is tried as a file
// name after that.
std::shared_ptr<const SceneData> SceneLoader::findScene(const std::string& sceneId, std::string& error) {
    for (const auto& [path, scene] : m_scenes) {
        if (scene->getSceneId() == sceneId) return scene;
    }
    // Scene ids default to file names, so the id is also the name to look for.
    std::shared_ptr<const SceneData> scene = loadData(sceneId, error);
    // A file found under this name may declare another `sceneId`, and then it is not the scene
    // asked for.
    if (scene && scene->getSceneId() != sceneId) {
        error = "no scene with id '" + sceneId + "' is loaded or found";
        return nullptr;
    }
    if (!scene) {
        error = "target scene '" + sceneId + "': " + error;
    }
    return scene;
}

// Replaces path targets with action tags and caches the result under the timeline's own file. It
// is stored after all tracks have resolved, so a failed attempt leaves nothing behind and is tried
// again on the next call.
std::shared_ptr<const TimelineData> SceneLoader::resolvedTimeline(const SceneData& scene, std::string& error) {
    if (auto it = m_timelines.find(scene.getFullPath()); it != m_timelines.end()) {
        return it->second;
    }
    const TimelineData* source = scene.getTimeline();
    if (source == nullptr) {
        error = "the file has no timeline";
        return nullptr;
    }
    // Works on a copy, because the parsed scene is shared and must not change.
    auto resolved = std::make_shared<TimelineData>(*source);
    std::shared_ptr<const SceneData> other;  // holds a target scene other than this file
    const SceneData* target = nullptr;
    for (size_t i = 0; i < resolved->tracks.size(); ++i) {
        TimelineTrack& track = resolved->tracks[i];
        // Tracks that do not name a path keep the action tag they were parsed with.
        if (!track.targetIsPath) continue;
        // Looked up at the first path track and then reused, so a timeline without path targets
        // does not load another scene.
        if (target == nullptr) {
            if (resolved->targetScene == scene.getSceneId()) {
                target = &scene;
            } else {
                other = findScene(resolved->targetScene, error);
                if (!other) return nullptr;
                target = other.get();
            }
        }
        track.actionTag = target->actionTagForPath(track.targetPath);
        if (track.actionTag < 0) {
            error = "track " + std::to_string(i) + " target '" + track.targetPath + "' does not resolve in scene '" +
                    resolved->targetScene + "'";
            return nullptr;
        }
    }
    m_timelines.emplace(scene.getFullPath(), resolved);
    return resolved;
}

// Does not need a root node, so a file with just a timeline works here when its targets can be
// resolved.
Timeline* SceneLoader::timelineFor(const std::string& file, std::string& error) {
    std::shared_ptr<const SceneData> scene = loadData(file, error);
    if (!scene) {
        return nullptr;
    }
    std::shared_ptr<const TimelineData> data = resolvedTimeline(*scene, error);
    if (!data) {
        return nullptr;
    }
    return Timeline::create(data);
}

}  // namespace engine
