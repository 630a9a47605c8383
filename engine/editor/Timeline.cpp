#include "engine/editor/Timeline.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Frames of time that count as a whole frame: 1e-6 s at 60 frames per second.
constexpr double kFrameEpsilon = 1e-6 * TimelineData::kFrameRate;

// Depth-first, child order, the root included: the first node per action tag of the scene.
void collectBindings(Node* node, const std::string& sceneId, std::unordered_map<int, Node*>& found) {
    if (const EditorInfo* info = node->getEditorInfo()) {
        for (const auto& [id, tag] : info->bindings) {
            if (id == sceneId) {
                found.emplace(tag, node);
            }
        }
    }
    for (Node* child : node->getChildren()) {
        collectBindings(child, sceneId, found);
    }
}

}  // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) { return createObject<Timeline>(std::move(data)); }

bool Timeline::init(std::shared_ptr<const TimelineData> data) {
    if (!data) return false;
    m_data = std::move(data);
    m_bound.resize(m_data->tracks.size());
    m_keyCursors.resize(m_data->tracks.size());
    // A frame reached looks for events on these tracks only; the data never changes.
    for (size_t i = 0; i < m_data->tracks.size(); ++i) {
        if (m_data->tracks[i].property == TimelineProperty::Event) m_eventTracks.push_back(i);
    }
    return true;
}

Timeline* Timeline::clone() const {
    Timeline* copy = create(m_data);
    if (copy != nullptr) copy->m_speed = m_speed;
    return copy;
}

std::vector<std::string> Timeline::getAnimationNames() const {
    std::vector<std::string> names;
    for (const TimelineAnimation& animation : m_data->animations) names.push_back(animation.name);
    return names;
}

Node* Timeline::getBoundNode(size_t track) const { return track < m_bound.size() ? m_bound[track].get() : nullptr; }

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    std::fill(m_bound.begin(), m_bound.end(), WeakRef<Node>());
    m_appliedTracks.clear();
    bind();
}

void Timeline::bind() {
    // The current target only: once the action manager let go of the timeline, its node may be gone.
    Node* target = getTarget();
    if (target == nullptr) return;
    bool anyInert = std::any_of(m_bound.begin(), m_bound.end(), [](const WeakRef<Node>& w) { return w.expired(); });
    if (!anyInert) return;
    std::unordered_map<int, Node*> found;
    collectBindings(target, m_data->targetScene, found);
    m_appliedTracks.clear();
    for (size_t i = 0; i < m_bound.size(); ++i) {
        if (m_bound[i].expired()) {
            auto it = found.find(m_data->tracks[i].actionTag);
            m_bound[i].reset(it != found.end() ? it->second : nullptr);
        }
        const TimelineTrack& track = m_data->tracks[i];
        if (!m_bound[i].expired() && track.property != TimelineProperty::Event && !track.keys.empty()) {
            m_appliedTracks.push_back(i);
        }
    }
}

void Timeline::play(const std::string& animation, bool loop) {
    const TimelineAnimation* range = m_data->findAnimation(animation);
    ENGINE_SOFT_ASSERT(range != nullptr, "Timeline: no animation '" + animation + "'");
    if (range == nullptr) return;
    startPlayback(range->startFrame, range->endFrame, loop);
}

void Timeline::playRange(int startFrame, int endFrame, bool loop) { startPlayback(startFrame, endFrame, loop); }

void Timeline::playFrom(int startFrame, bool loop) { startPlayback(startFrame, getDuration(), loop); }

void Timeline::startPlayback(int startFrame, int endFrame, bool loop) {
    ++m_generation;
    m_endFrame = std::max(0, endFrame);
    m_startFrame = std::clamp(startFrame, 0, m_endFrame);
    m_loop = loop;
    m_currentFrame = m_startFrame;
    setPlaying(true);
    m_paused = false;
    m_startPending = true;
    m_accumulated = 0;
    bind();
    applyFrame(m_currentFrame);
}

void Timeline::pauseAtFrame(int frame) {
    ++m_generation;
    setPlaying(false);
    m_paused = false;
    m_startPending = false;
    m_accumulated = 0;
    m_currentFrame = std::max(0, frame);
    bind();
    applyFrame(m_currentFrame);
}

void Timeline::pause() {
    if (!m_playing) return;
    ++m_generation;
    setPlaying(false);
    m_paused = true;
}

void Timeline::resume() {
    if (!m_paused) return;
    ++m_generation;
    setPlaying(true);
    m_paused = false;
}

void Timeline::stop() {
    ++m_generation;
    setPlaying(false);
    m_paused = false;
    m_startPending = false;
    m_accumulated = 0;
    if (!isRunning()) {
        // Removed from the action manager: let go of the target as every action does.
        Action::stop();
    }
}

void Timeline::applyFrame(int frame) {
    for (size_t i : m_appliedTracks) {
        if (Node* node = m_bound[i].get()) {
            TimelineData::apply(m_data->tracks[i], frame, *node, m_keyCursors[i]);
        }
    }
}

bool Timeline::mayGoOn(uint64_t generation) const {
    return m_playing && m_generation == generation && isRunning() && m_target != nullptr && m_target->isRunning();
}

// Callbacks may release the timeline or remove its node: both are held from just before the
// first callback of a step to its end. Setting the tracks' properties runs no callback, and most
// steps run none, so most take no reference.
struct Timeline::StepHold {
    RefPtr<Timeline> self;
    RefPtr<Node> target;
    void take(Timeline* timeline) {
        if (self == nullptr) {
            self = timeline;
            target = timeline->m_target;
        }
    }
};

bool Timeline::reachFrame(int frame, uint64_t generation, StepHold& hold) {
    // Without a frame-event callback no code runs here, so none can be set before the frame's end.
    for (size_t n = 0; checksEvents() && n < m_eventTracks.size(); ++n) {
        const size_t i = m_eventTracks[n];
        const TimelineTrack& track = m_data->tracks[i];
        auto key = std::lower_bound(track.keys.begin(), track.keys.end(), frame,
                                    [](const TimelineKey& k, int f) { return k.frame < f; });
        for (; key != track.keys.end() && key->frame == frame; ++key) {
            auto callback = m_frameEventCallback;  // a copy: the callback may replace itself
            if (!callback) continue;
            hold.take(this);
            TimelineEvent event(key->text, m_bound[i].get(), frame);
            callback(&event);
            if (!mayGoOn(generation)) return false;
        }
    }
    if (frame != m_endFrame) {
        return true;
    }
    applyFrame(frame);
    if (!m_loop) {
        setPlaying(false);
        m_accumulated = 0;
    }
    if (auto callback = m_lastFrameCallback) {
        hold.take(this);
        callback();
    }
    return m_loop && mayGoOn(generation);
}

double Timeline::owedAfter(float dt) const {
    return m_accumulated + std::max(0.0, static_cast<double>(dt) * TimelineData::kFrameRate * m_speed);
}

bool Timeline::countFrames(double owed) {
    if (owed < 1.0 - kFrameEpsilon) {
        m_accumulated = owed;
        return true;
    }
    const double left = std::max(0.0, owed - 1.0);
    const int frame = m_currentFrame >= m_endFrame ? m_startFrame : m_currentFrame + 1;
    if (left < 1.0 - kFrameEpsilon && frame != m_endFrame && !checksEvents()) {
        m_accumulated = left;
        m_currentFrame = frame;
        return true;
    }
    return false;
}

bool Timeline::stepQuietly(float dt) {
    if (!m_playing) return true;
    // Setting a track's property may reach a node's own code: only a timeline without bound
    // tracks steps here.
    if (m_startPending || !m_appliedTracks.empty()) return false;
    return countFrames(owedAfter(dt));
}

void Timeline::step(float dt) {
    if (!m_playing) return;
    const double owed = owedAfter(dt);
    // Most steps reach at most one frame that is neither the end frame nor checked for events: no
    // callback can run, so nothing needs holding.
    if (!m_startPending && countFrames(owed)) {
        if (owed >= 1.0 - kFrameEpsilon && !m_appliedTracks.empty()) applyFrame(m_currentFrame);
        return;
    }
    m_accumulated = owed;
    StepHold hold;
    const uint64_t generation = m_generation;
    bool reached = false;
    if (m_startPending) {
        m_startPending = false;
        reached = true;
        if (!reachFrame(m_currentFrame, generation, hold)) return;
    }
    while (m_accumulated >= 1.0 - kFrameEpsilon) {
        m_accumulated = std::max(0.0, m_accumulated - 1.0);
        m_currentFrame = m_currentFrame >= m_endFrame ? m_startFrame : m_currentFrame + 1;
        reached = true;
        // Most frames reached are neither the end frame nor checked for events: nothing to call.
        if ((m_currentFrame == m_endFrame || checksEvents()) && !reachFrame(m_currentFrame, generation, hold)) return;
    }
    if (reached && !m_appliedTracks.empty()) {
        applyFrame(m_currentFrame);
    }
}

}  // namespace engine
