#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

namespace engine {

class Node;
class Event;
class TouchEvent;
class KeyboardEvent;
class CustomEvent;

// Delivers touches, keys and custom events to registered listeners, synchronously.
//
// Order for every kind: fixed priorities below 0 (ascending), then scene-graph listeners
// (the node drawn on top first), then fixed priorities above 0 (ascending); equal fixed
// priorities in registration order. Each dispatch calls a snapshot taken when it began and
// skips listeners removed or disabled since, so callbacks may add and remove listeners,
// destroy their owners and dispatch again.
class EventDispatcher : public Ref {
public:
    ENGINE_CREATE_FUNC(EventDispatcher);

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);  // priority != 0
    CustomEventListener* addCustomEventListener(const std::string& name, std::function<void(CustomEvent*)> cb);
    void removeEventListener(EventListener* listener);  // unknown or already removed: ignored
    void removeCustomEventListeners(const std::string& name);
    void removeEventListenersForType(EventListener::Type type);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // Input entry points, in world coordinates (the View converts frame pixels).
    bool handleTouchBegan(int id, Vec2 world);  // true when a listener claimed the touch
    void handleTouchMoved(int id, Vec2 world);
    void handleTouchEnded(int id, Vec2 world);
    void handleTouchCancelled(int id, Vec2 world);
    void handleKey(KeyCode code, bool pressed);

    // The scene whose nodes make scene-graph listeners active; set by the Director.
    void setRunningScene(Node* scene) { m_runningScene = scene; }
    Node* getRunningScene() const { return m_runningScene; }

    // Diagnostics and tests.
    bool hasEventListener(EventListener::Type type, const std::string& customName = "") const;
    size_t getListenerCount() const;
    size_t getActiveTouchCount() const { return m_touches.size(); }
    bool isMainThread() const { return std::this_thread::get_id() == m_mainThread; }

protected:
    EventDispatcher();
    ~EventDispatcher() override;
    bool init() { return true; }

private:
    struct ListenerList {
        std::vector<EventListener*> fixed;       // by (priority, registration)
        // By registration, keyed by it, so that nodes dying one by one each leave in log time.
        std::map<uint64_t, EventListener*> sceneGraph;
        bool empty() const { return fixed.empty() && sceneGraph.empty(); }
    };
    struct TouchState;
    class DispatchScope;

    ListenerList* listFor(const EventListener* listener);
    ListenerList* findList(EventListener::Type type, const std::string& customName);
    void registerListener(EventListener* listener);
    void unregister(EventListener* listener, std::vector<EventListener*>& released);
    void releaseListeners(std::vector<EventListener*>& released);
    void collectNodeListeners(Node* node, bool recursive, std::vector<EventListener*>& out);
    std::vector<EventListener*>& buildSnapshot(ListenerList& list);
    void appendSceneGraphListeners(ListenerList& list, std::vector<EventListener*>& out);
    bool isCallable(EventListener* listener) const;
    void visitDrawOrder(Node* node, size_t depth);
    void dispatchKeyboard(KeyboardEvent& event);
    void dispatchCustom(CustomEvent& event);
    void dispatchCustom(CustomEvent& event, ListenerList& list);  // the event name's list, just found
    bool touchBegan(int id, Vec2 world);
    void touchFollow(int id, Vec2 world, int phase);

    std::unordered_map<std::string, ListenerList> m_custom;
    ListenerList m_touch;
    ListenerList m_keyboard;
    std::unordered_map<Node*, std::vector<EventListener*>> m_nodeListeners;
    std::vector<std::shared_ptr<TouchState>> m_touches;
    // One snapshot buffer per nesting level, reused so steady dispatches allocate nothing.
    std::vector<std::unique_ptr<std::vector<EventListener*>>> m_snapshots;
    std::vector<EventListener*> m_deferredReleases;  // removed during a dispatch
    std::vector<Node*> m_drawOrder;  // reused by every scene-graph ordering
    std::vector<std::unique_ptr<std::vector<Node*>>> m_childScratch;  // per tree depth
    Node* m_runningScene = nullptr;
    int m_dispatchDepth = 0;
    uint64_t m_nextOrder = 0;
    std::thread::id m_mainThread;
};

}  // namespace engine
