#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Node;
class NodeReader;
class SceneData;
class SceneNodeData;
class Timeline;
class TimelineData;

// Builds node trees and timelines from ".csb" scene descriptions.
//
// Files resolve through FileUtils (search paths, refused names). Parsed data is cached by full
// path until purgeCache(): every createNode builds a new tree and every createTimeline a new
// timeline over the same immutable data. A failure gives nullptr and one log line naming the
// file and the reason; a missing asset inside a scene gives the node in its empty state and a
// soft assertion instead.
//
// Per node: create (a custom class through its "<Class>Reader" or the object factory, else the
// standard type), standard properties, type properties, size, extension data, layout
// component, then the children in file order (each with its own z). Each node records its
// binding (scene id, action tag). The file's own timeline is not run: callers load it with
// createTimeline and run it on a node.
//
// A "SceneRef" node loads the referenced file: its root becomes the node, the fields present in
// the referencing node override the root's, and the referencing node's children are appended
// after the root's own. The node records the referencing file's binding and the root's. When
// the referenced file has a timeline, one is run on the node under the node's tag as action tag
// (not playing unless `autoPlay` says so); a SceneRef without `tag` takes its action tag as
// tag. Nesting stops at 16 levels; a file that includes itself, directly or not, fails, and so
// does a nested timeline whose track targets do not resolve. Names of other files that would
// leave the resource folders ('..' segments, backslashes) are refused.
class SceneLoader {
public:
    static constexpr int kMaxNesting = 16;

    static SceneLoader* getInstance();
    static void destroyInstance();
    ~SceneLoader();

    static Node* createNode(const std::string& file);          // new autoreleased tree; nullptr on failure
    static Timeline* createTimeline(const std::string& file);  // nullptr when the file or its timeline is missing
    // The timeline a loaded tree runs on `node` (a nested scene's, or the loaded root's when attached
    // by the caller under the node's tag); nullptr for a null node or none.
    static Timeline* getNodeTimeline(const Node* node);
    void purgeCache();                                          // parsed scene and timeline data

    // Parsed data of a file through the cache; nullptr (and `error`) when it cannot be loaded.
    std::shared_ptr<const SceneData> loadData(const std::string& file, std::string& error);
    // Files read and parsed since this loader was created (a cache hit reads nothing).
    size_t getParseCount() const { return m_parseCount; }
    size_t getCachedFileCount() const { return m_scenes.size(); }

private:
    struct BuildContext;

    SceneLoader();
    Node* build(const std::string& file, std::string& error);
    Timeline* timelineFor(const std::string& file, std::string& error);
    std::shared_ptr<const TimelineData> resolvedTimeline(const SceneData& scene, std::string& error);
    std::shared_ptr<const SceneData> findScene(const std::string& sceneId, std::string& error);
    Node* buildNode(const SceneNodeData& data, BuildContext& context);
    Node* buildSceneRef(const SceneNodeData& data, BuildContext& context);
    Node* buildRoot(const std::string& file, BuildContext& context);
    bool addChildren(Node& node, const SceneNodeData& data, BuildContext& context);

    std::unordered_map<std::string, std::shared_ptr<const SceneData>> m_scenes;         // by full path
    std::unordered_map<std::string, std::shared_ptr<const TimelineData>> m_timelines;   // resolved, by full path
    size_t m_parseCount = 0;
    RefPtr<NodeReader> m_defaultReader;  // for nodes without a reader of their own
};

}  // namespace engine
