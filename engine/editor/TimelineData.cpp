/*
 * Builds a TimelineData from a scene's timeline value and sets one track's value for a frame on a
 * node. fromValue checks and copies the fields in turn and hands each track to parseTrack; the
 * first problem fills the error text and no data is returned. Tracks leave parseTrack with their
 * keys sorted by frame, which the searches in apply and Timeline::reachFrame need. During playback
 * Timeline calls apply for each bound track: it finds the key in force, blends towards the next
 * one through shape and calls the node's setter. The only state kept between calls is the caller's
 * cursor, so several timelines can share one data object.
 */
#include "engine/editor/TimelineData.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Easing.h"
#include "engine/editor/NodeProperties.h"
#include "engine/editor/SceneSchema.h"
#include "engine/scene/Node.h"
#include "engine/services/Value.h"

namespace engine {

namespace {

namespace schema = scene_schema;

struct PropertyName {
    const char* name;
    TimelineProperty property;
};

// Names match by exact spelling. A property added here also needs a case in readKeyValue and in
// apply, and an entry in isHoldingProperty if its values cannot be blended.
constexpr PropertyName kProperties[] = {
    {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
    {"rotation", TimelineProperty::Rotation}, {"skew", TimelineProperty::Skew},
    {"anchor", TimelineProperty::Anchor},     {"size", TimelineProperty::Size},
    {"opacity", TimelineProperty::Opacity},   {"color", TimelineProperty::Color},
    {"visible", TimelineProperty::Visible},   {"z", TimelineProperty::Z},
    {"frame", TimelineProperty::Frame},       {"event", TimelineProperty::Event},
};

struct EaseName {
    const char* name;
    TimelineEase ease;
};

// A key without a third part never looks in here and keeps the ease a new TimelineKey starts with.
constexpr EaseName kEases[] = {
    {"linear", TimelineEase::Linear},       {"step", TimelineEase::Step},
    {"quadIn", TimelineEase::QuadIn},       {"quadOut", TimelineEase::QuadOut},
    {"quadInOut", TimelineEase::QuadInOut}, {"sineIn", TimelineEase::SineIn},
    {"sineOut", TimelineEase::SineOut},     {"sineInOut", TimelineEase::SineInOut},
    {"backIn", TimelineEase::BackIn},       {"backOut", TimelineEase::BackOut},
    {"backInOut", TimelineEase::BackInOut},
};

// Maps the share of time passed between two keys to the share of the value change. apply passes t
// from 0 up to but not including 1, since at the next key's frame that key takes over.
float shape(TimelineEase ease, float t) {
    switch (ease) {
        case TimelineEase::Linear: return t;
        // No share of the change until the next key is reached: the value holds, then jumps.
        case TimelineEase::Step: return 0;
        case TimelineEase::QuadIn: return easing::quadIn(t);
        case TimelineEase::QuadOut: return easing::quadOut(t);
        case TimelineEase::QuadInOut: return easing::quadInOut(t);
        case TimelineEase::SineIn: return easing::sineIn(t);
        case TimelineEase::SineOut: return easing::sineOut(t);
        case TimelineEase::SineInOut: return easing::sineInOut(t);
        case TimelineEase::BackIn: return easing::backIn(t);
        case TimelineEase::BackOut: return easing::backOut(t);
        case TimelineEase::BackInOut: return easing::backInOut(t);
    }
    // Reached only by a value that is none of the enumerators, which then blends linearly.
    return t;
}

// checkValue returns the reason for refusing a value, so an empty text means it is accepted as an
// integer.
bool isInteger(const Value& v) {
    return schema::checkValue(schema::FieldRule{"", schema::FieldKind::Int, {}}, v).empty();
}

// Fills the key's value slots from a value already checked against the property.
void readKeyValue(TimelineProperty property, const Value& value, TimelineKey& key) {
    switch (property) {
        case TimelineProperty::Position:
        case TimelineProperty::Skew:
        case TimelineProperty::Anchor:
        case TimelineProperty::Size: {
            // The fallbacks here and below count only if a reader refuses a value that
            // checkTimelineValue let through.
            Vec2 v = schema::readVec2(value).value_or(Vec2());
            key.values[0] = v.x;
            key.values[1] = v.y;
            break;
        }
        case TimelineProperty::Scale:
        case TimelineProperty::Rotation: {
            Vec2 v = schema::readNumberOrVec2(value).value_or(Vec2());
            key.values[0] = v.x;
            key.values[1] = v.y;
            break;
        }
        case TimelineProperty::Opacity:
        case TimelineProperty::Z:
            // Z orders and opacities are held as floats, which are exact for whole numbers up to
            // 16777216.
            key.values[0] = value.asFloat();
            break;
        case TimelineProperty::Color: {
            Color3B c = schema::readColor3(value).value_or(Color3B::WHITE);
            // Channels are stored as floats so that a blend can pass through fractions; toByte
            // rounds them when they are applied.
            key.values[0] = c.r;
            key.values[1] = c.g;
            key.values[2] = c.b;
            break;
        }
        case TimelineProperty::Visible:
            key.flag = value.asBool();
            break;
        case TimelineProperty::Frame: {
            schema::Picture picture = schema::readPicture(value).value_or(schema::Picture{});
            key.text = picture.name;
            key.textIsFrame = picture.kind == schema::Picture::Kind::Frame;
            break;
        }
        case TimelineProperty::Event:
            // Not used by apply: Timeline::reachFrame hands this text to the frame-event callback.
            key.text = value.asString();
            break;
    }
}

// Raises lastFrame to the highest key frame seen and never lowers it. On false, error says why,
// but track and lastFrame may already be partly changed, so the caller must drop them.
bool parseTrack(const Value& item, size_t index, TimelineTrack& track, int& lastFrame, std::string& error) {
    std::string where = "track " + std::to_string(index);
    if (!item.isMap()) {
        error = where + " is not an object";
        return false;
    }
    const ValueMap& map = item.asValueMap();
    auto target = map.find("target");
    if (target == map.end()) {
        error = where + " has no target";
        return false;
    }
    // The type of the value decides: a string is a name path, an integer an action tag. The path
    // is only recorded here; Timeline::bind matches on actionTag.
    if (target->second.isString()) {
        track.targetIsPath = true;
        track.targetPath = target->second.asString();
    } else if (isInteger(target->second)) {
        track.actionTag = target->second.asInt();
    } else {
        error = where + " target must be an action tag or a name path";
        return false;
    }
    auto property = map.find("property");
    if (property == map.end() || !property->second.isString()) {
        error = where + " has no property";
        return false;
    }
    std::string propertyName = property->second.asString();
    auto known = std::find_if(std::begin(kProperties), std::end(kProperties),
                              [&](const PropertyName& p) { return propertyName == p.name; });
    if (known == std::end(kProperties)) {
        error = where + " has unknown property '" + propertyName + "'";
        return false;
    }
    track.property = known->property;
    auto keys = map.find("keys");
    if (keys == map.end() || !keys->second.isVector()) {
        error = where + " (" + propertyName + ") has no keys array";
        return false;
    }
    for (const Value& k : keys->second.asValueVector()) {
        const ValueVector& parts = k.asValueVector();
        // The order of these tests matters: the size is known to be 2 or 3 before parts[0] is
        // read.
        if (!k.isVector() || parts.size() < 2 || parts.size() > 3 || !isInteger(parts[0]) || parts[0].asInt() < 0) {
            error = where + " (" + propertyName + ") has a key that is not [frame, value] or [frame, value, ease]";
            return false;
        }
        // Must come before readKeyValue, which expects a checked value and reports no errors
        // itself.
        std::string reason = schema::checkTimelineValue(propertyName, parts[1]);
        if (!reason.empty()) {
            error = where + " (" + propertyName + ") key at frame " + std::to_string(parts[0].asInt()) + " " + reason;
            return false;
        }
        TimelineKey key;
        key.frame = parts[0].asInt();
        if (parts.size() == 3) {
            std::string easeName = parts[2].asString();
            // An ease that is not a string matches no name and so ends in the same error as a
            // misspelt one.
            auto ease = std::find_if(std::begin(kEases), std::end(kEases),
                                     [&](const EaseName& e) { return parts[2].isString() && easeName == e.name; });
            if (ease == std::end(kEases)) {
                error = where + " (" + propertyName + ") has unknown ease '" + parts[2].getDescription() + "'";
                return false;
            }
            // The ease shapes the stretch from this key to the next, so on the last key it has no
            // effect.
            key.ease = ease->ease;
        }
        readKeyValue(track.property, parts[1], key);
        lastFrame = std::max(lastFrame, key.frame);
        track.keys.push_back(std::move(key));
    }
    // Stable, so keys on the same frame keep their order in the file: with two keys at frame 10
    // the later one sets the value, and two events at frame 10 fire in the order written.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
    return true;
}

// Clamped to 0..255 and rounded half away from zero, as lround would, without the library call: a
// playing opacity or colour track sets its value every frame. Below zero and NaN give 0.
uint8_t toByte(float v) {
    // Written as a negation because every comparison with NaN is false; NaN must not reach the
    // cast to int below, which would be undefined.
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    // 127.5 gives whole 127 and a rest of 0.5, so 128. As v is below 255 here, whole is at most
    // 254 and the sum still fits a byte.
    const int whole = static_cast<int>(v);
    // Exact: `whole` and `v` lie within a factor of two of each other, or `whole` is 0.
    return static_cast<uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

}  // namespace

// With duplicate names the first one in the file wins. The pointer refers into the animations
// vector, so it lasts only as long as this data.
const TimelineAnimation* TimelineData::findAnimation(const std::string& name) const {
    for (const TimelineAnimation& animation : animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

// These properties keep a key's value unchanged until the next key. Z belongs here although it is
// a number, so a node never passes through the orders in between.
bool TimelineData::isHoldingProperty(TimelineProperty property) {
    return property == TimelineProperty::Visible || property == TimelineProperty::Z ||
           property == TimelineProperty::Frame || property == TimelineProperty::Event;
}

// Every field is optional: an empty object gives a timeline with no tracks and duration 0. error
// is written only when nullptr is returned.
std::shared_ptr<TimelineData> TimelineData::fromValue(const Value& timeline, const std::string& ownSceneId,
                                                      std::string& error) {
    if (!timeline.isMap()) {
        error = "timeline is not an object";
        return nullptr;
    }
    const ValueMap& map = timeline.asValueMap();
    auto data = std::make_shared<TimelineData>();
    // Timeline::bind looks for this id in the nodes' bindings; without a targetScene field the
    // tracks aim at the scene the timeline belongs to.
    data->targetScene = ownSceneId;
    int lastFrame = 0;

    if (auto fps = map.find("fps"); fps != map.end()) {
        // Frame numbers are never converted to another rate, so any other fps is refused.
        if (!fps->second.isNumber() || fps->second.asDouble() != kFrameRate) {
            error = "timeline fps must be 60";
            return nullptr;
        }
    }
    if (auto target = map.find("targetScene"); target != map.end()) {
        if (!target->second.isString() || target->second.asString().empty()) {
            error = "timeline targetScene must be a scene id";
            return nullptr;
        }
        data->targetScene = target->second.asString();
    }
    if (auto animations = map.find("animations"); animations != map.end()) {
        if (!animations->second.isVector()) {
            error = "timeline animations must be an array";
            return nullptr;
        }
        for (const Value& item : animations->second.asValueVector()) {
            const ValueMap& a = item.asValueMap();
            auto name = a.find("name");
            auto start = a.find("start");
            auto end = a.find("end");
            // Each iterator is compared with the end before it is read. A start above the end is
            // accepted: 30 to 10 is clamped by Timeline::startPlayback and plays frame 10 alone.
            if (!item.isMap() || name == a.end() || !name->second.isString() || start == a.end() ||
                !isInteger(start->second) || end == a.end() || !isInteger(end->second) || start->second.asInt() < 0 ||
                end->second.asInt() < 0) {
                error = "timeline animation " + std::to_string(data->animations.size()) +
                        " must be {\"name\", \"start\", \"end\"} with frames >= 0";
                return nullptr;
            }
            data->animations.push_back({name->second.asString(), start->second.asInt(), end->second.asInt()});
            // Both ends count, as the start may be the higher one.
            lastFrame = std::max({lastFrame, start->second.asInt(), end->second.asInt()});
        }
    }
    if (auto tracks = map.find("tracks"); tracks != map.end()) {
        if (!tracks->second.isVector()) {
            error = "timeline tracks must be an array";
            return nullptr;
        }
        const ValueVector& items = tracks->second.asValueVector();
        for (size_t i = 0; i < items.size(); ++i) {
            TimelineTrack track;
            if (!parseTrack(items[i], i, track, lastFrame, error)) {
                return nullptr;
            }
            data->tracks.push_back(std::move(track));
        }
    }
    // The default is the highest frame named by any key or animation. An explicit duration
    // replaces it even when lower: with keys up to 90 and a duration of 60, Timeline::playFrom
    // ends at 60.
    data->duration = lastFrame;
    if (auto duration = map.find("duration"); duration != map.end()) {
        if (!isInteger(duration->second) || duration->second.asInt() < 0) {
            error = "timeline duration must be a frame index >= 0";
            return nullptr;
        }
        data->duration = duration->second.asInt();
    }
    return data;
}

// Before the first key the node is left untouched; from the last key on it keeps that key's value.
// cursor only speeds up the search: any value is accepted, and the right one is written back.
void TimelineData::apply(const TimelineTrack& track, int frame, Node& node, size_t& cursor) {
    // Past this point at least one key lies at or before the frame, so the key before `next`
    // exists.
    if (track.property == TimelineProperty::Event || track.keys.empty() || frame < track.keys.front().frame) {
        return;
    }
    // The last key at or before the frame (the last of equal frames wins) is the one before the
    // first key after it. Playback mostly moves one frame at a time, so the note of the last call
    // is usually still right or one key short.
    const std::vector<TimelineKey>& keys = track.keys;
    auto after = [&keys, frame](size_t i) { return i == keys.size() || frame < keys[i].frame; };
    // With keys at 0, 10 and 20 and a cursor of 2, frame 12 keeps 2, frame 20 moves on to 3, and a
    // jump back to 5 falls through to the search, which gives 1. Two keys on the same frame also
    // end in the search, as one step would not pass both.
    size_t at = std::min(cursor, keys.size());
    if (at > 0 && keys[at - 1].frame <= frame && after(at)) {
        // still right
    } else if (at < keys.size() && keys[at].frame <= frame && after(at + 1)) {
        ++at;
    } else {
        at = static_cast<size_t>(std::upper_bound(keys.begin(), keys.end(), frame,
                                                  [](int f, const TimelineKey& key) { return f < key.frame; }) -
                                 keys.begin());
    }
    cursor = at;
    auto next = keys.begin() + static_cast<std::ptrdiff_t>(at);
    const TimelineKey& from = *(next - 1);
    float v[3] = {from.values[0], from.values[1], from.values[2]};
    if (next != track.keys.end() && !isHoldingProperty(track.property)) {
        const TimelineKey& to = *next;
        // The divisor is never 0, because from.frame <= frame < to.frame. Between keys at 10 and
        // 20, frame 15 gives 0.5, so a linear change from 0 to 100 stands at 50.
        float t = static_cast<float>(frame - from.frame) / static_cast<float>(to.frame - from.frame);
        float k = shape(from.ease, t);
        // All three slots are blended whatever the property; the switch below reads just those it
        // needs.
        for (int i = 0; i < 3; ++i) {
            v[i] = from.values[i] + (to.values[i] - from.values[i]) * k;
        }
    }
    switch (track.property) {
        case TimelineProperty::Position:
            node.setPosition(Vec2(v[0], v[1]));
            break;
        case TimelineProperty::Scale:
            node.setScale(v[0], v[1]);
            break;
        case TimelineProperty::Rotation:
            // Equal parts are a plain rotation and take one call; otherwise each axis is set on
            // its own.
            if (v[0] == v[1]) {
                node.setRotation(v[0]);
            } else {
                node.setRotationSkewX(v[0]);
                node.setRotationSkewY(v[1]);
            }
            break;
        case TimelineProperty::Skew:
            node.setSkewX(v[0]);
            node.setSkewY(v[1]);
            break;
        case TimelineProperty::Anchor:
            node.setAnchorPoint(Vec2(v[0], v[1]));
            break;
        case TimelineProperty::Size:
            node.setContentSize(Size(v[0], v[1]));
            break;
        case TimelineProperty::Opacity:
            // An ease that overshoots can carry the blend outside 0..255, which toByte clamps.
            node.setOpacity(toByte(v[0]));
            break;
        case TimelineProperty::Color:
            node.setColor(Color3B(toByte(v[0]), toByte(v[1]), toByte(v[2])));
            break;
        case TimelineProperty::Visible:
            node.setVisible(from.flag);
            break;
        case TimelineProperty::Z: {
            int z = static_cast<int>(std::lround(v[0]));
            // A holding key is applied again on later frames, so an unchanged order is skipped. A
            // change goes through the parent if there is one, because the order is relative to its
            // other children.
            if (node.getLocalZOrder() != z) {
                if (Node* parent = node.getParent()) {
                    parent->reorderChild(&node, z);
                } else {
                    node.setLocalZOrder(z);
                }
            }
            break;
        }
        case TimelineProperty::Frame:
            // Runs on every frame applied while the key holds, not just when the picture changes.
            node_properties::applyPicture(node, from.text, from.textIsFrame);
            break;
        // Events have already returned at the top; the case keeps the switch complete.
        case TimelineProperty::Event:
            break;
    }
}

}  // namespace engine
