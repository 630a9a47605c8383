#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Node;
class Value;

// A named, inclusive frame range of a timeline.
struct TimelineAnimation {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;
};

enum class TimelineProperty { Position, Scale, Rotation, Skew, Anchor, Size, Opacity, Color, Visible, Z, Frame, Event };

// The shape of the way from one key to the next.
enum class TimelineEase {
    Linear, Step, QuadIn, QuadOut, QuadInOut, SineIn, SineOut, SineInOut, BackIn, BackOut, BackInOut
};

struct TimelineKey {
    int frame = 0;
    TimelineEase ease = TimelineEase::Linear;
    // Numbers: position, scale, rotation skews, skew, anchor and size use two; opacity and z one;
    // colour three. Booleans in `flag`; event names and pictures in `text` (`textIsFrame` tells a
    // sprite-frame name from an image file).
    float values[3] = {0, 0, 0};
    bool flag = false;
    std::string text;
    bool textIsFrame = false;
};

struct TimelineTrack {
    // From the file: an action tag, or a name path resolved to one when the timeline is loaded.
    bool targetIsPath = false;
    std::string targetPath;
    int actionTag = -1;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKey> keys;  // sorted by frame; keys of one frame keep file order
};

// A timeline's description: immutable and shared by every Timeline made from it.
class TimelineData {
public:
    static constexpr int kFrameRate = 60;

    int duration = 0;          // last frame index
    std::string targetScene;   // the scene id the tracks bind to
    std::vector<TimelineAnimation> animations;
    std::vector<TimelineTrack> tracks;

    // The first animation of that name, nullptr when none.
    const TimelineAnimation* findAnimation(const std::string& name) const;

    // Parses the "timeline" object of a scene file (given as a Value tree). `ownSceneId` is the
    // default target scene. nullptr with `error` set when the description is invalid.
    static std::shared_ptr<TimelineData> fromValue(const Value& timeline, const std::string& ownSceneId,
                                                   std::string& error);

    // Sets the value a track gives at `frame` on `node`. Nothing happens before the track's first
    // key; event tracks set nothing. `cursor` is the caller's note of the first key after the frame
    // it applied last on this track (0 at first): checked against `frame`, moved on by one when the
    // frame reached the next key, searched for otherwise, and left at the first key after `frame`.
    static void apply(const TimelineTrack& track, int frame, Node& node, size_t& cursor);
    // Visible, z, frame and event keys hold until the next key; the others interpolate.
    static bool isHoldingProperty(TimelineProperty property);
};

}  // namespace engine
