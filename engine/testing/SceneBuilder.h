#pragma once

#include <string>
#include <vector>

namespace engine::testing {

// One node of a test scene: a type, a name and only the fields the test cares about. Values
// that are not covered by a setter go in through field() as JSON text.
class SceneNodeSpec {
public:
    SceneNodeSpec(std::string type, std::string name);

    SceneNodeSpec& size(float width, float height);
    SceneNodeSpec& position(float x, float y);
    SceneNodeSpec& anchor(float x, float y);
    SceneNodeSpec& scale(float scale);
    SceneNodeSpec& userData(const std::string& text);
    SceneNodeSpec& customClass(const std::string& className);
    SceneNodeSpec& text(const std::string& text);
    SceneNodeSpec& field(const std::string& name, const std::string& json);
    SceneNodeSpec& child(SceneNodeSpec node);

    std::string json() const;

private:
    std::string m_type;
    std::string m_name;
    std::vector<std::pair<std::string, std::string>> m_fields;  // name, JSON value, in order
    std::vector<SceneNodeSpec> m_children;
};

// A "scene/1" file for a test: a node tree and, unless left out, a timeline with named
// animations and tracks. write() puts it into the harness's writable folder and makes that
// folder a search path, so the scene loads by its file name.
class SceneBuilder {
public:
    explicit SceneBuilder(SceneNodeSpec root);

    SceneBuilder& animation(const std::string& name, int start, int end);
    // A frame event on the node at `target` (a name path from the root, "" the root).
    SceneBuilder& event(const std::string& target, int frame, const std::string& name);
    // Any other track; `keys` is the JSON array of keys.
    SceneBuilder& track(const std::string& target, const std::string& property, const std::string& keys);
    SceneBuilder& duration(int lastFrame);
    SceneBuilder& withoutTimeline();

    std::string json() const;
    // The file name, for the loader.
    std::string write(const std::string& fileName) const;

private:
    struct Track {
        std::string target;
        std::string property;
        std::string keys;
    };
    struct Animation {
        std::string name;
        int start;
        int end;
    };

    SceneNodeSpec m_root;
    std::vector<Animation> m_animations;
    std::vector<Track> m_tracks;
    int m_duration = -1;
    bool m_timeline = true;
};

// A JSON string literal of `text`, quotes included.
std::string jsonString(const std::string& text);

}  // namespace engine::testing
