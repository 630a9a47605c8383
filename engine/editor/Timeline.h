#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/WeakRef.h"
#include "engine/editor/TimelineData.h"

namespace engine {

// A frame event delivered to the frame-event callback; valid during the call.
class TimelineEvent {
public:
    TimelineEvent(std::string event, Node* node, int frameIndex)
        : m_event(std::move(event)), m_node(node), m_frameIndex(frameIndex) {}
    const std::string& getEvent() const { return m_event; }
    Node* getNode() const { return m_node; }  // null for a track bound to no node
    int getFrameIndex() const { return m_frameIndex; }

private:
    std::string m_event;
    Node* m_node;
    int m_frameIndex;
};

// An editor timeline: key-framed properties and frame events over a node subtree, played at 60
// frames per second of engine time in the action phase.
//
// Running it on a node (runAction) binds each track to the first node of that node's subtree,
// depth-first in child order and the node included, whose bindings hold (target scene id, the
// track's action tag). Tracks that find no node stay inert and are bound again at the next
// play. Bound nodes are held weakly.
//
// play/playRange/playFrom set the current frame to the start frame and apply its values at once;
// nothing is called inside them. Each step then turns accumulated time × 60 × speed into whole
// frames; for each frame reached, in order, its events fire (in track order); values are applied
// for the last frame reached. The start frame's events fire in the first step. Reaching the end
// frame fires its events, then without loop playback stops there and the last-frame callback
// runs; with loop the callback runs and the next frame is the start frame again. A start frame
// above the end frame lands on the end frame (that range is then the end frame alone).
//
// A callback that plays, stops, pauses, moves the frame, or stops the timeline or its node ends
// the step there; so does removing the node from the scene.
class Timeline : public Action {
public:
    // A timeline over shared data; not playing, speed 1.
    static Timeline* create(std::shared_ptr<const TimelineData> data);

    Timeline* clone() const override;  // same data and speed; no callbacks; not playing

    void play(const std::string& animation, bool loop);  // unknown name: soft assertion, nothing changes
    void playRange(int startFrame, int endFrame, bool loop);
    void playFrom(int startFrame, bool loop);             // to getDuration()
    void pauseAtFrame(int frame);                         // applies that frame, no events, not playing
    void pause();
    void resume();
    // Ends playback and keeps the current frame; calls nothing. The action manager calls it too
    // when the timeline is removed, which also lets go of the target.
    void stop() override;
    bool isPlaying() const { return m_playing; }

    int getCurrentFrame() const { return m_currentFrame; }
    int getStartFrame() const { return m_startFrame; }
    int getEndFrame() const { return m_endFrame; }
    int getDuration() const { return m_data->duration; }
    float getFrameRate() const { return static_cast<float>(TimelineData::kFrameRate); }

    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }

    bool hasAnimation(const std::string& name) const { return m_data->findAnimation(name) != nullptr; }
    const TimelineAnimation* getAnimation(const std::string& name) const { return m_data->findAnimation(name); }
    std::vector<std::string> getAnimationNames() const;

    void setLastFrameCallback(std::function<void()> callback) { m_lastFrameCallback = std::move(callback); }
    void clearLastFrameCallback() { m_lastFrameCallback = nullptr; }
    void setFrameEventCallback(std::function<void(TimelineEvent*)> callback) { m_frameEventCallback = std::move(callback); }
    void clearFrameEventCallback() { m_frameEventCallback = nullptr; }

    bool isDone() const override { return false; }  // runs until stopped or its node is cleaned up
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // A step that only counts frames: no tracks to set, no event to look for, no end frame.
    bool stepQuietly(float dt) override;

    const std::string& getTargetSceneId() const { return m_data->targetScene; }
    const TimelineData& getData() const { return *m_data; }
    // The node a track is bound to; nullptr when inert or out of range.
    Node* getBoundNode(size_t track) const;

    bool init(std::shared_ptr<const TimelineData> data);

protected:
    Timeline() { setIdle(true); }
    ~Timeline() override = default;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);

    // A timeline that does not play has nothing to step.
    void setPlaying(bool playing) {
        m_playing = playing;
        setIdle(!playing);
    }
    void bind();
    void startPlayback(int startFrame, int endFrame, bool loop);
    void applyFrame(int frame);
    // What a step holds once a callback is about to run (see step).
    struct StepHold;
    // Fires the frame's events and handles the end frame. False when the step must end there.
    bool reachFrame(int frame, uint64_t generation, StepHold& hold);
    bool mayGoOn(uint64_t generation) const;
    // Whether a frame reached can fire an event: the data has event tracks and a callback is set.
    bool checksEvents() const { return !m_eventTracks.empty() && m_frameEventCallback != nullptr; }
    // The frames owed once a step of `dt` is added.
    double owedAfter(float dt) const;
    // The step that runs no callback, for `owed` frames: less than one frame, or one that is
    // neither the end frame nor checked for events, is only counted. True when taken; nothing
    // changed otherwise.
    bool countFrames(double owed);

    std::shared_ptr<const TimelineData> m_data;
    std::vector<WeakRef<Node>> m_bound;   // one per track; empty = inert
    std::vector<size_t> m_eventTracks;    // the indexes of the data's event tracks, in track order
    std::vector<size_t> m_keyCursors;     // per track: the first key after the frame applied last
    // The tracks a frame sets, in track order: those with keys that set a property, bound to a
    // node at the last binding (a node destroyed since is still skipped). Many tracks of a
    // scene's timelines bind to nothing, and a frame passes over them without looking.
    std::vector<size_t> m_appliedTracks;
    float m_speed = 1;
    bool m_playing = false;
    bool m_paused = false;               // paused playback that resume() continues
    bool m_loop = false;
    bool m_startPending = false;         // the start frame's events still have to fire
    int m_startFrame = 0;
    int m_endFrame = 0;
    int m_currentFrame = 0;
    double m_accumulated = 0;            // frames of time not yet turned into whole frames
    uint64_t m_generation = 0;           // changes whenever playback is changed from outside a step
    std::function<void()> m_lastFrameCallback;
    std::function<void(TimelineEvent*)> m_frameEventCallback;
};

}  // namespace engine
