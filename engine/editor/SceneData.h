#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Value.h"

namespace engine {

class TimelineData;

// Read-only view of one node's description in a ".csb" file. Fields keep the JSON shapes:
// numbers become Integer/Int64/Double, arrays Vector, objects Map, null None. `children` is
// not among the fields: it is read through children().
class SceneNodeData {
public:
    const std::string& type() const { return m_type; }
    const std::string& name() const { return m_name; }
    const std::string& customClass() const { return m_customClass; }   // "" when none
    const std::string& customProperty() const { return m_customProperty; }
    bool hasCustomProperty() const { return m_hasCustomProperty; }      // an absent field means no component
    const ValueMap& fields() const { return m_fields; }
    bool has(const std::string& field) const { return m_fields.count(field) != 0; }
    const Value& field(const std::string& name) const;                 // Value::Null when absent

    // Timeline binding id: the file's value, or the node's pre-order index (root 0).
    int actionTag() const { return m_actionTag; }
    const std::vector<std::unique_ptr<SceneNodeData>>& children() const { return m_children; }
    // First direct child with that name, nullptr when none.
    const SceneNodeData* childNamed(std::string_view name) const;

private:
    friend class SceneDataParser;
    std::string m_type;
    std::string m_name;
    std::string m_customClass;
    std::string m_customProperty;
    bool m_hasCustomProperty = false;
    ValueMap m_fields;
    int m_actionTag = 0;
    std::vector<std::unique_ptr<SceneNodeData>> m_children;
};

// One parsed ".csb" file: immutable once parsed, shared by every tree and timeline built from it.
class SceneData {
public:
    static constexpr const char* kFormat = "scene/1";

    // Parses a file's text. nullptr with `error` set to the reason when the text is not a valid
    // scene description (malformed JSON, wrong format, unknown node type, a known field of the
    // wrong shape). Unknown fields are ignored here; the validator reports them.
    static std::shared_ptr<const SceneData> parse(std::string_view text, const std::string& fullPath,
                                                  std::string& error);

    const std::string& getFullPath() const { return m_fullPath; }
    const std::string& getSceneId() const { return m_sceneId; }
    const SceneNodeData* getRoot() const { return m_root.get(); }            // null in a timeline-only file
    const TimelineData* getTimeline() const { return m_timeline.get(); }     // null without timeline; targets unresolved
    std::shared_ptr<const TimelineData> getTimelineShared() const { return m_timeline; }

    // Action tag of the node at a name path from the root ("" = the root); -1 when the path does
    // not resolve. Paths stop at this file's own nodes: nodes inside a nested scene carry that
    // scene's bindings, so they are never addressed through the referencing file.
    int actionTagForPath(std::string_view path) const;

    // The default scene id of a file: its base name with extension.
    static std::string defaultSceneId(const std::string& fullPath);

private:
    friend class SceneDataParser;
    std::string m_fullPath;
    std::string m_sceneId;
    std::unique_ptr<SceneNodeData> m_root;
    std::shared_ptr<const TimelineData> m_timeline;
};

}  // namespace engine
