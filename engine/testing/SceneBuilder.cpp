/*
 * Turns a node tree and timeline described in C++ into scene JSON text and puts it where the
 * engine's file lookup can find it. Node specs nest by value, and their values are held as
 * finished JSON text, so building the output is plain concatenation that recurses through the
 * children. The setters return the object itself for chaining, and nothing touches the disk until
 * write() is called. Names and texts are escaped on the way in or out, but raw values given to
 * field() and track() are inserted unchecked and must already be valid JSON.
 */
#include "engine/testing/SceneBuilder.h"

#include <cstdio>
#include <gtest/gtest.h>

#include "engine/services/FileUtils.h"

namespace engine::testing {

namespace {

std::string number(float value) {
    char buffer[32];
    // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5" and 100 gives
    // "100".
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(value));
    return buffer;
}

std::string pair(float x, float y) { return "[" + number(x) + ", " + number(y) + "]"; }

}  // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            // The cast matters where char is signed: bytes of a multi-byte UTF-8 character would
            // be negative there and pass as control characters. With it they are copied unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof(buffer), "\\u%04x", static_cast<unsigned>(c));
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

SceneNodeSpec::SceneNodeSpec(std::string type, std::string name) : m_type(std::move(type)), m_name(std::move(name)) {}

SceneNodeSpec& SceneNodeSpec::size(float width, float height) { return field("size", pair(width, height)); }
SceneNodeSpec& SceneNodeSpec::position(float x, float y) { return field("position", pair(x, y)); }
SceneNodeSpec& SceneNodeSpec::anchor(float x, float y) { return field("anchor", pair(x, y)); }
SceneNodeSpec& SceneNodeSpec::scale(float scale) { return field("scale", number(scale)); }
SceneNodeSpec& SceneNodeSpec::userData(const std::string& text) { return field("userData", jsonString(text)); }
SceneNodeSpec& SceneNodeSpec::customClass(const std::string& className) { return field("class", jsonString(className)); }
SceneNodeSpec& SceneNodeSpec::text(const std::string& text) { return field("text", jsonString(text)); }

// Setting a name again replaces its value at the old position, so the object has no duplicate key
// among these fields and the last call wins.
SceneNodeSpec& SceneNodeSpec::field(const std::string& name, const std::string& json) {
    for (auto& entry : m_fields) {
        if (entry.first == name) {
            entry.second = json;
            return *this;
        }
    }
    m_fields.emplace_back(name, json);
    return *this;
}

// The spec is taken by value, so changes made to the caller's own copy afterwards do not reach the
// tree.
SceneNodeSpec& SceneNodeSpec::child(SceneNodeSpec node) {
    m_children.push_back(std::move(node));
    return *this;
}

std::string SceneNodeSpec::json() const {
    std::string out = "{\"type\": " + jsonString(m_type) + ", \"name\": " + jsonString(m_name);
    for (const auto& entry : m_fields) out += ", " + jsonString(entry.first) + ": " + entry.second;
    if (!m_children.empty()) {
        out += ", \"children\": [";
        for (size_t i = 0; i < m_children.size(); ++i) out += (i == 0 ? "" : ", ") + m_children[i].json();
        out += "]";
    }
    return out + "}";
}

SceneBuilder::SceneBuilder(SceneNodeSpec root) : m_root(std::move(root)) {}

SceneBuilder& SceneBuilder::animation(const std::string& name, int start, int end) {
    m_animations.push_back(Animation{name, start, end});
    return *this;
}

SceneBuilder& SceneBuilder::event(const std::string& target, int frame, const std::string& name) {
    // An event is a track with a single key: frame 12 and name "hit" give [[12, "hit"]]. Two
    // events on one node make two tracks.
    return track(target, "event", "[[" + std::to_string(frame) + ", " + jsonString(name) + "]]");
}

SceneBuilder& SceneBuilder::track(const std::string& target, const std::string& property, const std::string& keys) {
    m_tracks.push_back(Track{target, property, keys});
    return *this;
}

SceneBuilder& SceneBuilder::duration(int lastFrame) {
    m_duration = lastFrame;
    return *this;
}

// Animations and tracks already added stay stored, but json() leaves them out.
SceneBuilder& SceneBuilder::withoutTimeline() {
    m_timeline = false;
    return *this;
}

std::string SceneBuilder::json() const {
    std::string out = "{\"format\": \"scene/1\", \"root\": " + m_root.json();
    if (m_timeline) {
        out += ", \"timeline\": {\"fps\": 60";
        // The initial -1 means no duration is written; 0 is a real value and is.
        if (m_duration >= 0) out += ", \"duration\": " + std::to_string(m_duration);
        out += ", \"animations\": [";
        for (size_t i = 0; i < m_animations.size(); ++i) {
            const Animation& a = m_animations[i];
            // The std::string is needed because two character pointers cannot be added.
            out += std::string(i == 0 ? "" : ", ") + "{\"name\": " + jsonString(a.name) +
                   ", \"start\": " + std::to_string(a.start) + ", \"end\": " + std::to_string(a.end) + "}";
        }
        out += "], \"tracks\": [";
        for (size_t i = 0; i < m_tracks.size(); ++i) {
            const Track& t = m_tracks[i];
            out += std::string(i == 0 ? "" : ", ") + "{\"target\": " + jsonString(t.target) +
                   ", \"property\": " + jsonString(t.property) + ", \"keys\": " + t.keys + "}";
        }
        out += "]}";
    }
    return out + "}";
}

std::string SceneBuilder::write(const std::string& fileName) const {
    FileUtils* files = FileUtils::getInstance();
    const std::string folder = files->getWritablePath();
    EXPECT_FALSE(folder.empty()) << "no writable folder for " << fileName;
    // Folder and name are joined without a separator, so the folder has to end in one. A failed
    // expectation marks the test as failed but does not stop this function.
    EXPECT_TRUE(files->writeText(folder + fileName, json())) << fileName;
    bool known = false;
    // Checking first keeps repeated writes from adding the same folder again.
    for (const std::string& path : files->getSearchPaths()) known = known || path == folder;
    if (!known) files->addSearchPath(folder, true);
    files->purgeCache();
    return fileName;
}

}  // namespace engine::testing
