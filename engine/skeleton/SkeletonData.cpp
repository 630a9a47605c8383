/*
 * Turns the JSON text of a skeleton description into a SkeletonData holding a size and a list of
 * animations with their events. parse() checks the structure from the top down and hands each
 * event to readEvent(), which needs the animation's name and duration already filled in. The first
 * problem stops the work: the error text is set and the partly built object is dropped, so callers
 * get a complete description or nullptr. Members the code does not look up are ignored.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

#include "engine/base/Json.h"
#include "engine/textures/Texture.h"

namespace engine {

namespace {

// Name and time are required; int, float and string are optional and keep the defaults 0, 0 and ""
// when absent. On failure event may be half filled, which does no harm because parse() then
// discards the whole description.
bool readEvent(const rapidjson::Value& json, const SkeletonAnimation& animation, SkeletonEvent& event,
               std::string& error) {
    const std::string where = "animation '" + animation.name + "': event";
    if (!json.IsObject()) {
        error = where + " is not an object";
        return false;
    }
    auto name = json.FindMember("name");
    auto time = json.FindMember("time");
    if (name == json.MemberEnd() || !name->value.IsString()) {
        error = where + " has no name";
        return false;
    }
    event.name = name->value.GetString();
    if (time == json.MemberEnd() || !time->value.IsNumber()) {
        error = where + " '" + event.name + "' has no time";
        return false;
    }
    event.time = time->value.GetDouble();
    // Both ends are allowed: with a duration of 2, times 0 and 2 pass and 2.5 is refused. Playback
    // only visits times from 0 to the duration, so an event outside them would never fire.
    if (event.time < 0 || event.time > animation.duration) {
        error = where + " '" + event.name + "' lies outside the animation";
        return false;
    }
    if (auto v = json.FindMember("int"); v != json.MemberEnd()) {
        // Strict about the type: 3.0 is refused because it is parsed as a double, and 3000000000
        // because it does not fit an int.
        if (!v->value.IsInt()) {
            error = where + " '" + event.name + "': int is not an integer";
            return false;
        }
        event.intValue = v->value.GetInt();
    }
    if (auto v = json.FindMember("float"); v != json.MemberEnd()) {
        // Whole numbers are accepted too, so 1 and 1.0 both work here; the value is then narrowed
        // to float precision.
        if (!v->value.IsNumber()) {
            error = where + " '" + event.name + "': float is not a number";
            return false;
        }
        event.floatValue = static_cast<float>(v->value.GetDouble());
    }
    if (auto v = json.FindMember("string"); v != json.MemberEnd()) {
        if (!v->value.IsString()) {
            error = where + " '" + event.name + "': string is not a string";
            return false;
        }
        event.stringValue = v->value.GetString();
    }
    return true;
}

}  // namespace

// Defined here rather than in the header, which only forward-declares Texture, while destroying
// m_pageTexture releases one.
SkeletonData::~SkeletonData() = default;

std::shared_ptr<SkeletonData> SkeletonData::parse(std::string_view json, std::string& error) {
    rapidjson::Document doc;
    // The flag lets descriptions contain comments, which plain JSON does not allow. An empty
    // result string means the parse succeeded.
    const std::string jsonError = parseJson<rapidjson::kParseCommentsFlag>(doc, json);
    if (!jsonError.empty()) {
        error = "malformed JSON: " + jsonError;
        return nullptr;
    }
    if (!doc.IsObject()) {
        error = "the top level is not an object";
        return nullptr;
    }
    auto format = doc.FindMember("format");
    // The type is tested before GetString(), which may only be called on a string. The string_view
    // makes this a comparison of text, not of pointers.
    if (format == doc.MemberEnd() || !format->value.IsString() || std::string_view(format->value.GetString()) != kFormat) {
        error = "format is not \"skeleton/1\"";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    // Optional: without it m_size keeps its default value. When present it must be exactly two
    // numbers.
    if (auto size = doc.FindMember("size"); size != doc.MemberEnd()) {
        const auto& v = size->value;
        if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) {
            error = "size is not [w, h]";
            return nullptr;
        }
        data->m_size = Size(static_cast<float>(v[0].GetDouble()), static_cast<float>(v[1].GetDouble()));
    }
    if (auto animations = doc.FindMember("animations"); animations != doc.MemberEnd()) {
        if (!animations->value.IsObject()) {
            error = "animations is not an object";
            return nullptr;
        }
        for (const auto& member : animations->value.GetObject()) {
            SkeletonAnimation animation;
            animation.name = member.name.GetString();
            const auto& body = member.value;
            auto duration = body.IsObject() ? body.FindMember("duration") : body.MemberEnd();
            if (!body.IsObject() || duration == body.MemberEnd() || !duration->value.IsNumber() ||
                duration->value.GetDouble() < 0) {
                error = "animation '" + animation.name + "' needs a duration >= 0";
                return nullptr;
            }
            // Set before the events are read because readEvent() checks their times against it.
            // Zero is a valid duration.
            animation.duration = duration->value.GetDouble();
            if (auto events = body.FindMember("events"); events != body.MemberEnd()) {
                if (!events->value.IsArray()) {
                    error = "animation '" + animation.name + "': events is not an array";
                    return nullptr;
                }
                for (const auto& item : events->value.GetArray()) {
                    SkeletonEvent event;
                    if (!readEvent(item, animation, event, error)) {
                        return nullptr;
                    }
                    animation.events.push_back(std::move(event));
                }
                // Playback stops scanning at the first event past its time range, so the list must
                // be in time order. A stable sort keeps events with equal times as written: A at
                // 0.5, B at 0.2 and C at 0.5 become B, A, C.
                std::stable_sort(animation.events.begin(), animation.events.end(),
                                 [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
            }
            // rapidjson keeps repeated member names instead of rejecting them, so a duplicate has
            // to be caught here; otherwise findAnimation() would only ever find the first one.
            if (data->findAnimation(animation.name) != nullptr) {
                error = "animation '" + animation.name + "' is defined twice";
                return nullptr;
            }
            data->m_animations.push_back(std::move(animation));
        }
    }
    return data;
}

// The pointer refers to an element of m_animations, so it lasts as long as this object.
// SkeletonNode relies on that for the entries it plays.
const SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    for (const SkeletonAnimation& animation : m_animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

}  // namespace engine
