#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// One animation playing (or queued) on a track.
struct SkeletonTrack {
    int track = 0;
    std::string animation;
    bool loop = false;
    double time = 0;      // seconds into the current cycle
    double duration = 0;
};

// A skeletal animation kept headless: tracks, times, events and listeners on the engine clock.
//
// An update moves each track's time from t0 to t1 = t0 + dt × time scale. The first update of
// an entry calls the start listener, then fires the events with 0 <= time <= t1; later updates
// fire the events with t0 < time <= t1, in time order (equal times in file order). When t1
// reaches the duration: the remaining events up to it, then the complete listener; a looping
// entry goes on from t1 - duration (at most 100 cycles per update, a new cycle firing its events
// from time 0 again); a non-looping entry rests at its duration and completes only once.
//
// Replacing an entry (setAnimation, clearTrack, a queued entry taking over) calls the end
// listener for the old one at once. A queued entry (addAnimation) becomes current when the one
// before it completes (the old one's end listener runs then) and starts `delay` seconds later,
// counted on the node's clock from the update after that completion; on an empty track it is
// current at once and its delay counts from the next update. Listeners may set animations and
// listeners: the new entry's events and completion come from later updates.
class SkeletonNode : public Node {
public:
    // nullptr (a log line, no assertion) when either file is missing or malformed. `scale`
    // scales the description's size into the node's content size.
    static SkeletonNode* createFromFiles(const std::string& jsonFile, const std::string& atlasFile, float scale = 1.0f);

    SkeletonTrack* setAnimation(int track, const std::string& name, bool loop);  // nullptr when unknown
    SkeletonTrack* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    SkeletonTrack* getCurrent(int track = 0) const;
    void clearTrack(int track = 0);
    void clearTracks();

    bool hasAnimation(const std::string& name) const;
    double getAnimationDuration(const std::string& name) const;  // -1 when absent

    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // An empty function clears a listener.
    void setStartListener(std::function<void(SkeletonTrack*)> listener) { m_startListener = std::move(listener); }
    void setCompleteListener(std::function<void(SkeletonTrack*)> listener) { m_completeListener = std::move(listener); }
    void setEndListener(std::function<void(SkeletonTrack*)> listener) { m_endListener = std::move(listener); }
    void setEventListener(std::function<void(SkeletonTrack*, const SkeletonEvent&)> listener) {
        m_eventListener = std::move(listener);
    }

    void onEnter() override;
    void update(float dt) override;  // scheduled every frame while running; may be called directly

    const std::string& getJsonFile() const { return m_jsonFile; }
    const std::string& getAtlasFile() const { return m_atlasFile; }
    const SkeletonData* getSkeletonData() const { return m_data.get(); }

protected:
    SkeletonNode();
    ~SkeletonNode() override;
    bool init() override;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);

    struct Entry {
        SkeletonTrack info;
        const SkeletonAnimation* animation = nullptr;
        double delay = 0;        // left to wait before the first update counts
        bool started = false;
        bool completed = false;  // a non-looping entry that reached its end
    };
    struct TrackState {
        std::shared_ptr<Entry> current;
        std::deque<std::shared_ptr<Entry>> queue;
    };

    std::shared_ptr<Entry> makeEntry(int track, const SkeletonAnimation& animation, bool loop) const;
    void replaceCurrent(int track, std::shared_ptr<Entry> entry);
    void updateTrack(int track, double delta);
    // False when a listener replaced the entry or its track, so that its update must stop.
    bool fireEvents(int track, const std::shared_ptr<Entry>& entry, double from, bool fromInclusive, double to);
    bool isCurrent(int track, const std::shared_ptr<Entry>& entry) const;
    void callEnd(const std::shared_ptr<Entry>& entry);

    std::shared_ptr<const SkeletonData> m_data;
    std::string m_jsonFile;
    std::string m_atlasFile;
    float m_timeScale = 1;
    std::map<int, TrackState> m_tracks;
    std::vector<std::shared_ptr<Entry>> m_replacedEarly;
    std::function<void(SkeletonTrack*)> m_startListener;
    std::function<void(SkeletonTrack*)> m_completeListener;
    std::function<void(SkeletonTrack*)> m_endListener;
    std::function<void(SkeletonTrack*, const SkeletonEvent&)> m_eventListener;
};

}  // namespace engine
