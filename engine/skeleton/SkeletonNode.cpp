/*
 * Plays skeleton animations on numbered tracks without drawing: it advances time and calls the
 * start, event, complete and end listeners. Each track has one current entry and a queue; update()
 * moves each current entry forward, and a queued one takes over when the current one completes.
 * Listeners may change tracks from inside a call, so the code finishes its own state changes
 * before calling an end listener, and after the other listeners checks with isCurrent() that its
 * entry still plays. Entries are shared pointers, which keeps them alive through such calls.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <cmath>
#include <new>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxCyclesPerUpdate = 100;

}  // namespace

SkeletonNode::SkeletonNode() = default;
SkeletonNode::~SkeletonNode() = default;

bool SkeletonNode::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

SkeletonNode* SkeletonNode::createFromFiles(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    std::shared_ptr<const SkeletonData> data = SkeletonDataCache::getInstance()->load(jsonFile, atlasFile);
    if (!data) {
        return nullptr;
    }
    SkeletonNode* node = new (std::nothrow) SkeletonNode();
    if (node == nullptr) return nullptr;
    if (!node->init()) {
        // autorelease() has not been called yet at this point, so the reference from new must be
        // dropped by hand.
        node->release();
        return nullptr;
    }
    node->m_data = std::move(data);
    node->m_jsonFile = jsonFile;
    node->m_atlasFile = atlasFile;
    // The scale goes into the content size only; times and events are unaffected by it.
    node->setContentSize(node->m_data->getSize() * scale);
    node->autorelease();
    return node;
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    // Scheduled on every entry: removal with cleanup drops the update, re-adding brings it back.
    scheduleUpdate();
}

bool SkeletonNode::hasAnimation(const std::string& name) const { return m_data->findAnimation(name) != nullptr; }

double SkeletonNode::getAnimationDuration(const std::string& name) const {
    const SkeletonAnimation* animation = m_data->findAnimation(name);
    // Zero is a valid duration, so -1 marks an unknown animation.
    return animation != nullptr ? animation->duration : -1;
}

std::shared_ptr<SkeletonNode::Entry> SkeletonNode::makeEntry(int track, const SkeletonAnimation& animation,
                                                             bool loop) const {
    auto entry = std::make_shared<Entry>();
    entry->info.track = track;
    entry->info.animation = animation.name;
    entry->info.loop = loop;
    entry->info.duration = animation.duration;
    // Borrowed from m_data, which the node holds for its whole life, so the pointer outlives the
    // entry's time on a track.
    entry->animation = &animation;
    return entry;
}

// Compares entry identity, not animation names, so restarting the same animation also counts as a
// replacement.
bool SkeletonNode::isCurrent(int track, const std::shared_ptr<Entry>& entry) const {
    auto it = m_tracks.find(track);
    return it != m_tracks.end() && it->second.current == entry;
}

void SkeletonNode::callEnd(const std::shared_ptr<Entry>& entry) {
    if (!entry) return;
    // A copy: the listener may replace itself.
    auto listener = m_endListener;
    if (listener) listener(&entry->info);
}

// Installs the new entry and drops the queue before calling the end listener, so a listener that
// sets or adds an animation acts on the new state and its change is not overwritten. Queued
// entries that never played get no end call.
void SkeletonNode::replaceCurrent(int track, std::shared_ptr<Entry> entry) {
    TrackState& state = m_tracks[track];
    std::shared_ptr<Entry> old = std::move(state.current);
    state.current = std::move(entry);
    state.queue.clear();
    callEnd(old);
}

SkeletonTrack* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimation* animation = m_data->findAnimation(name);
    if (animation == nullptr) {
        log(LogLevel::Warn, "engine", "Skeleton '%s': no animation '%s'", m_jsonFile.c_str(), name.c_str());
        return nullptr;
    }
    std::shared_ptr<Entry> entry = makeEntry(track, *animation, loop);
    replaceCurrent(track, entry);
    if (!isCurrent(track, entry)) {
        // An end listener replaced it at once; the pointer handed back stays valid until the next update.
        m_replacedEarly.push_back(entry);
    }
    return &entry->info;
}

SkeletonTrack* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonAnimation* animation = m_data->findAnimation(name);
    if (animation == nullptr) {
        log(LogLevel::Warn, "engine", "Skeleton '%s': no animation '%s'", m_jsonFile.c_str(), name.c_str());
        return nullptr;
    }
    std::shared_ptr<Entry> entry = makeEntry(track, *animation, loop);
    // Counts only once the entry is current, because updateTrack() never looks at queued ones.
    // Negative values become 0.
    entry->delay = delay > 0 ? delay : 0;
    TrackState& state = m_tracks[track];
    // An empty track takes the entry at once; its start listener still waits for the next update.
    // A finished entry that stays current counts as occupying the track, so the new one is queued
    // behind it.
    if (!state.current) {
        state.current = entry;
    } else {
        state.queue.push_back(entry);
    }
    return &entry->info;
}

SkeletonTrack* SkeletonNode::getCurrent(int track) const {
    auto it = m_tracks.find(track);
    return it != m_tracks.end() && it->second.current ? &it->second.current->info : nullptr;
}

void SkeletonNode::clearTrack(int track) {
    auto it = m_tracks.find(track);
    if (it == m_tracks.end()) return;
    std::shared_ptr<Entry> old = std::move(it->second.current);
    // Erased before the end listener runs, so a listener may start a new animation on this track
    // without losing it. Taking the entry out first keeps it alive for that call.
    m_tracks.erase(it);
    callEnd(old);
}

void SkeletonNode::clearTracks() {
    // Collected first because listeners may add tracks, which must not happen while m_tracks is
    // being walked or before it is cleared.
    std::vector<std::shared_ptr<Entry>> old;
    for (auto& [track, state] : m_tracks) {
        if (state.current) old.push_back(state.current);
    }
    m_tracks.clear();
    for (const auto& entry : old) callEnd(entry);
}

// Fires the events between from and to, including the end. The start counts only with
// fromInclusive, because an event exactly there already fired in the previous update. Returns
// false once a listener has replaced or cleared the entry, and the caller must then leave the
// track alone.
bool SkeletonNode::fireEvents(int track, const std::shared_ptr<Entry>& entry, double from, bool fromInclusive,
                              double to) {
    for (const SkeletonEvent& event : entry->animation->events) {
        bool afterFrom = fromInclusive ? event.time >= from - kTimeEpsilon : event.time > from + kTimeEpsilon;
        if (!afterFrom) continue;
        // Relies on the events being sorted by time, as SkeletonData::parse() leaves them.
        if (event.time > to + kTimeEpsilon) break;
        auto listener = m_eventListener;
        if (listener) {
            listener(&entry->info, event);
            if (!isCurrent(track, entry)) return false;
        }
    }
    return true;
}

void SkeletonNode::update(float dt) {
    RefPtr<SkeletonNode> keep(this);  // a listener may remove and release this node
    m_replacedEarly.clear();
    double delta = static_cast<double>(dt) * m_timeScale;
    // The track numbers are copied because listeners may add or remove tracks during the loop. One
    // removed meanwhile is skipped by updateTrack(), and a newly numbered one first moves on the
    // next update.
    std::vector<int> tracks;
    tracks.reserve(m_tracks.size());
    for (const auto& [track, state] : m_tracks) tracks.push_back(track);
    for (int track : tracks) {
        updateTrack(track, delta);
    }
}

void SkeletonNode::updateTrack(int track, double delta) {
    auto it = m_tracks.find(track);
    if (it == m_tracks.end() || !it->second.current) return;
    std::shared_ptr<Entry> entry = it->second.current;

    // Looks the track up again instead of using the iterator from above, which a listener may have
    // invalidated by changing m_tracks. The successor is installed before the end call and starts
    // on the next update; time left over in this one is not passed on to it.
    auto takeOverFromQueue = [&]() {
        TrackState& state = m_tracks[track];
        if (state.current != entry || state.queue.empty()) return;
        state.current = state.queue.front();
        state.queue.pop_front();
        callEnd(entry);
    };

    if (entry->completed) {
        takeOverFromQueue();  // an entry added after the current one finished
        return;
    }
    if (entry->delay > 0) {
        entry->delay -= delta;
        if (entry->delay > kTimeEpsilon) return;
        // Time beyond the delay goes into playback: a delay of 0.5 and a step of 0.7 leave 0.2 to
        // play.
        delta = std::max(0.0, -entry->delay);
        entry->delay = 0;
    }
    bool inclusive = false;
    if (!entry->started) {
        entry->started = true;
        // Lets events at time 0 fire on the first step; otherwise the start of the range is
        // excluded.
        inclusive = true;
        auto listener = m_startListener;
        if (listener) {
            listener(&entry->info);
            if (!isCurrent(track, entry)) return;
        }
    }

    const double duration = entry->info.duration;
    double t0 = entry->info.time;
    double t1 = t0 + delta;
    int cycles = 0;
    // Each pass finishes one cycle. With duration 1, time 0.8 and a step of 1.5, t1 is 2.3: the
    // passes play 0.8 to 1 and then 0 to 1, and 0.3 is left for the code after the loop. The
    // tolerance counts a time that rounding left just short of the end as having reached it.
    while (t1 >= duration - kTimeEpsilon) {
        if (!fireEvents(track, entry, t0, inclusive, duration)) return;
        entry->info.time = duration;
        if (!entry->info.loop) {
            // Set before the complete listener runs. A finished entry without a successor stays
            // current, held at its end time, and later updates only check the queue.
            entry->completed = true;
        }
        auto listener = m_completeListener;
        if (listener) {
            listener(&entry->info);
            if (!isCurrent(track, entry)) return;
        }
        // A looping entry gives way at the end of a cycle once something is queued, including an
        // entry its complete listener has just added.
        if (!entry->info.loop || !m_tracks[track].queue.empty()) {
            takeOverFromQueue();
            return;
        }
        // The next cycle starts at time 0 and fires its events from there.
        t1 -= duration;
        t0 = 0;
        inclusive = true;
        // A zero duration would never use up t1, so such a loop completes once per update. The cap
        // bounds the work when a step is long compared with the duration.
        if (duration <= 0 || ++cycles >= kMaxCyclesPerUpdate) {
            // The rest is folded into one cycle without firing events: at duration 0.01, a step of
            // 2 plays 100 cycles and skips the remaining second. The clamp is there because the
            // tolerance can leave t1 slightly below zero.
            entry->info.time = duration > 0 ? std::fmod(std::max(0.0, t1), duration) : 0;
            return;
        }
    }
    // The time is stored only if the entry is still current after its events.
    if (!fireEvents(track, entry, t0, inclusive, t1)) return;
    entry->info.time = t1;
}

}  // namespace engine
