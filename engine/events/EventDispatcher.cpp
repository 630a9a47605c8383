/*
 * Keeps the registered listeners and calls them synchronously for touch, key and named custom
 * events. A list exists per kind, and per name for custom events; it holds fixed-priority
 * listeners in sorted order and scene-graph listeners, which are also indexed by node. A dispatch
 * opens a DispatchScope, copies the listeners into a snapshot and rechecks them before calling, so
 * callbacks may add, remove or dispatch again. For touches, the listeners that accept Began are
 * remembered and alone receive the later phases. References dropped during a dispatch are released
 * when the outermost one ends.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

#ifdef NDEBUG
// With NDEBUG the thread check disappears; the void expression keeps the macro usable as a
// statement.
#define DISPATCHER_ASSERT_MAIN_THREAD() ((void)0)
#else
#define DISPATCHER_ASSERT_MAIN_THREAD() \
    GAME_ASSERT(isMainThread(), "EventDispatcher: called off the main thread")
#endif

namespace {
// The phases that touchFollow handles. Began has no entry because it takes its own path through
// touchBegan, which looks for claimers instead of following them.
enum TouchPhase { kMoved = 1, kEnded = 2, kCancelled = 3 };
}

// One finger's touch from Began to Ended or Cancelled. Held through a shared_ptr, so its address
// stays the same while m_touches grows or shrinks, and a delivery can keep it alive after its
// removal from there.
struct EventDispatcher::TouchState {
    TouchState(int id, Vec2 location) : touch(id, location) {}
    // Gives back the reference that touchBegan took for each claimer, so dropping the state is all
    // the cleanup a touch needs.
    ~TouchState() {
        for (TouchListener* listener : claimers) {
            listener->release();
        }
    }
    // A copy would release the claimers a second time.
    TouchState(const TouchState&) = delete;
    TouchState& operator=(const TouchState&) = delete;

    // Events point at this object, so a listener is given the same Touch pointer in all phases of
    // one touch.
    Touch touch;
    std::vector<TouchListener*> claimers;  // retained, in claim order
};

// Marks a dispatch in progress; listeners removed meanwhile are released when the
// outermost dispatch ends, so a callback's own listener outlives the callback.
class EventDispatcher::DispatchScope {
public:
    // The reference keeps the dispatcher alive when a callback drops the last outside one. The
    // depth is raised before a snapshot is built, because it selects the buffer.
    explicit DispatchScope(EventDispatcher* dispatcher) : m_dispatcher(dispatcher) {
        m_dispatcher->retain();
        ++m_dispatcher->m_dispatchDepth;
        // One buffer per nesting level, reused later. A nested dispatch may grow this vector while
        // the outer one is looping over its snapshot; only the unique_ptrs move then, and the
        // outer vector stays where it is.
        if (m_dispatcher->m_snapshots.size() < static_cast<size_t>(m_dispatcher->m_dispatchDepth)) {
            m_dispatcher->m_snapshots.push_back(std::make_unique<std::vector<EventListener*>>());
        }
    }
    ~DispatchScope() {
        // Must come before the depth is lowered, since the depth still names this scope's buffer.
        // clear() keeps the capacity for the next dispatch.
        m_dispatcher->m_snapshots[static_cast<size_t>(m_dispatcher->m_dispatchDepth) - 1]->clear();
        if (--m_dispatcher->m_dispatchDepth == 0 && !m_dispatcher->m_deferredReleases.empty()) {
            std::vector<EventListener*> released;
            // Swapped into a local first: a release may destroy a listener whose captures call
            // back into the dispatcher and fill m_deferredReleases again during the loop.
            released.swap(m_dispatcher->m_deferredReleases);
            for (EventListener* listener : released) {
                listener->release();
            }
        }
        // Last, because this may destroy the dispatcher.
        m_dispatcher->release();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    // Follows the current depth, not this scope: while a nested scope is open it would return the
    // nested buffer. So take the reference right after opening the scope and keep it.
    std::vector<EventListener*>& snapshot() {
        return *m_dispatcher->m_snapshots[static_cast<size_t>(m_dispatcher->m_dispatchDepth) - 1];
    }

private:
    EventDispatcher* m_dispatcher;
};

// The thread that constructs the dispatcher is recorded as its main thread.
EventDispatcher::EventDispatcher() : m_mainThread(std::this_thread::get_id()) {}

// Empties all containers and marks the listeners unregistered before the first release, so that
// code run by a dying listener finds consistent, empty lists.
EventDispatcher::~EventDispatcher() {
    // Unfinished touches are dropped without a Cancelled call; this gives back their references to
    // the claimers.
    m_touches.clear();
    std::vector<EventListener*> released;
    auto unregisterAll = [&](ListenerList& list) {
        for (EventListener* listener : list.fixed) {
            listener->m_registered = false;
            released.push_back(listener);
        }
        for (const auto& [order, listener] : list.sceneGraph) {
            listener->m_registered = false;
            released.push_back(listener);
        }
        list.fixed.clear();
        list.sceneGraph.clear();
    };
    unregisterAll(m_touch);
    unregisterAll(m_keyboard);
    for (auto& [name, list] : m_custom) {
        unregisterAll(list);
    }
    m_custom.clear();
    m_nodeListeners.clear();
    released.insert(released.end(), m_deferredReleases.begin(), m_deferredReleases.end());
    m_deferredReleases.clear();
    for (EventListener* listener : released) {
        listener->release();
    }
}

// ---- registration ----

EventDispatcher::ListenerList* EventDispatcher::findList(EventListener::Type type, const std::string& customName) {
    // Looks up without creating: a custom name that nobody listens to gives nullptr, while touch
    // and keyboard have a list even when it is empty. `customName` matters for the Custom type
    // alone.
    switch (type) {
        case EventListener::Type::TouchOneByOne:
            return &m_touch;
        case EventListener::Type::Keyboard:
            return &m_keyboard;
        case EventListener::Type::Custom: {
            auto it = m_custom.find(customName);
            return it == m_custom.end() ? nullptr : &it->second;
        }
    }
    return nullptr;
}

// For touch and keyboard listeners the name is an empty string that findList does not read. The
// reference binds to a temporary, which lives until the function returns.
EventDispatcher::ListenerList* EventDispatcher::listFor(const EventListener* listener) {
    const std::string& name = listener->getType() == EventListener::Type::Custom
                                  ? static_cast<const CustomEventListener*>(listener)->getEventName()
                                  : std::string();
    return findList(listener->getType(), name);
}

// The caller has set the node, or the fixed priority, beforehand; the node decides which half of
// the list is used. The reference taken here is the one that unregister passes on for release.
void EventDispatcher::registerListener(EventListener* listener) {
    listener->retain();
    listener->m_registered = true;
    // The number grows with each registration. It is the key in the scene-graph half and breaks
    // ties between equal fixed priorities.
    listener->m_order = m_nextOrder++;
    ListenerList* list = nullptr;
    if (listener->getType() == EventListener::Type::Custom) {
        // operator[] creates the list for a name heard of for the first time; listFor would return
        // nullptr there.
        list = &m_custom[static_cast<CustomEventListener*>(listener)->getEventName()];
    } else {
        list = listFor(listener);
    }
    if (listener->m_node != nullptr) {
        list->sceneGraph.emplace(listener->m_order, listener);
        m_nodeListeners[listener->m_node].push_back(listener);
        // A hint that stays set: unregister does not clear it, so it means the node may have
        // listeners, not that it has.
        listener->m_node->m_mayHoldListeners = true;
        return;
    }
    // Keeps the fixed half sorted by priority, then by registration. A newcomer has the highest
    // order number and so lands behind its equals: adding 1 to -5, 1, 1, 10 puts it at index 3,
    // just before 10.
    auto position = std::upper_bound(list->fixed.begin(), list->fixed.end(), listener,
                                     [](const EventListener* a, const EventListener* b) {
                                         return a->m_fixedPriority < b->m_fixedPriority ||
                                                (a->m_fixedPriority == b->m_fixedPriority && a->m_order < b->m_order);
                                     });
    list->fixed.insert(position, listener);
}

// The listener must not be registered already: its node, priority and order number describe a
// single registration and are overwritten here. An earlier pause is forgotten too.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    GAME_ASSERT(listener != nullptr, "EventDispatcher: listener is null");
    GAME_ASSERT(node != nullptr, "EventDispatcher: scene-graph listener needs a node");
    GAME_ASSERT(!listener->isRegistered(), "EventDispatcher: listener is already registered");
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    listener->m_paused = false;
    registerListener(listener);
}

// The sign decides the place: negative priorities are called before the scene-graph listeners,
// positive ones after them, and lower numbers come first within each group.
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    GAME_ASSERT(listener != nullptr, "EventDispatcher: listener is null");
    GAME_ASSERT(priority != 0, "EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
    GAME_ASSERT(!listener->isRegistered(), "EventDispatcher: listener is already registered");
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    listener->m_paused = false;
    registerListener(listener);
}

CustomEventListener* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(CustomEvent*)> cb) {
    CustomEventListener* listener = CustomEventListener::create(name, std::move(cb));
    GAME_ASSERT(listener != nullptr, "EventDispatcher: custom event listener needs an event name");
    // Priority 1 puts the listener behind the scene-graph listeners of the same event.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Takes the listener out of the containers but does not release it; it is appended to `released`,
// and the caller passes that on to releaseListeners. A second call for the same listener returns
// at once, so it cannot be queued for release twice.
void EventDispatcher::unregister(EventListener* listener, std::vector<EventListener*>& released) {
    if (!listener->m_registered) {
        return;
    }
    listener->m_registered = false;
    ListenerList* list = listFor(listener);
    if (list != nullptr) {
        if (listener->m_node != nullptr) {
            list->sceneGraph.erase(listener->m_order);
        } else {
            list->fixed.erase(std::remove(list->fixed.begin(), list->fixed.end(), listener), list->fixed.end());
        }
        // An emptied custom list is erased with its name, which invalidates references and
        // iterators to it. Callers that loop over a list therefore work on a copy.
        if (list->empty() && listener->getType() == EventListener::Type::Custom) {
            m_custom.erase(static_cast<CustomEventListener*>(listener)->getEventName());
        }
    }
    if (listener->m_node != nullptr) {
        auto it = m_nodeListeners.find(listener->m_node);
        if (it != m_nodeListeners.end()) {
            auto& vec = it->second;
            vec.erase(std::remove(vec.begin(), vec.end(), listener), vec.end());
            if (vec.empty()) {
                // A node without listeners has no entry, which lets the functions for targets
                // return early when the index is empty.
                m_nodeListeners.erase(it);
            }
        }
    }
    released.push_back(listener);
}

// Inside a dispatch the references are only set aside: snapshots may still point at these
// listeners, and one of them may be the listener whose callback is running. The outermost
// DispatchScope releases them.
void EventDispatcher::releaseListeners(std::vector<EventListener*>& released) {
    if (m_dispatchDepth > 0) {
        m_deferredReleases.insert(m_deferredReleases.end(), released.begin(), released.end());
        return;
    }
    // Released only after every list is consistent: a dying listener's captures may call back in.
    for (EventListener* listener : released) {
        listener->release();
    }
}

// Null and already removed listeners are accepted and ignored, so a callback may remove its own
// listener without checking.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr || !listener->isRegistered()) {
        return;
    }
    std::vector<EventListener*> released;
    unregister(listener, released);
    releaseListeners(released);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    auto it = m_custom.find(name);
    if (it == m_custom.end()) {
        return;
    }
    // A copy, because unregister erases from the original while the loops run and destroys it
    // together with the last listener.
    ListenerList list = it->second;
    std::vector<EventListener*> released;
    for (EventListener* listener : list.fixed) {
        unregister(listener, released);
    }
    for (const auto& [order, listener] : list.sceneGraph) {
        unregister(listener, released);
    }
    releaseListeners(released);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    // Gathered first for the same reason as in removeCustomEventListeners: unregister changes the
    // lists, and for custom events m_custom itself, which must not happen while looping over them.
    std::vector<EventListener*> victims;
    auto gather = [&victims](const ListenerList& list) {
        victims.insert(victims.end(), list.fixed.begin(), list.fixed.end());
        for (const auto& [order, listener] : list.sceneGraph) {
            victims.push_back(listener);
        }
    };
    switch (type) {
        case EventListener::Type::TouchOneByOne:
            gather(m_touch);
            break;
        case EventListener::Type::Keyboard:
            gather(m_keyboard);
            break;
        case EventListener::Type::Custom:
            for (const auto& [name, list] : m_custom) {
                gather(list);
            }
            break;
    }
    std::vector<EventListener*> released;
    for (EventListener* listener : victims) {
        unregister(listener, released);
    }
    releaseListeners(released);
}

void EventDispatcher::removeAllEventListeners() {
    removeEventListenersForType(EventListener::Type::TouchOneByOne);
    removeEventListenersForType(EventListener::Type::Keyboard);
    removeEventListenersForType(EventListener::Type::Custom);
}

// Appends a node's listeners in registration order, then those of its children when recursive. It
// changes nothing itself, so callers can edit the index afterwards.
void EventDispatcher::collectNodeListeners(Node* node, bool recursive, std::vector<EventListener*>& out) {
    if (node == nullptr) {
        return;
    }
    auto it = m_nodeListeners.find(node);
    if (it != m_nodeListeners.end()) {
        out.insert(out.end(), it->second.begin(), it->second.end());
    }
    if (recursive) {
        for (Node* child : node->getChildren()) {
            collectNodeListeners(child, true, out);
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (m_nodeListeners.empty()) {
        return;  // the common case: a node without listeners is destroyed
    }
    // The pointers are copied out because unregister edits the very vectors they come from.
    std::vector<EventListener*> victims;
    collectNodeListeners(node, recursive, victims);
    if (victims.empty()) {
        return;
    }
    std::vector<EventListener*> released;
    for (EventListener* listener : victims) {
        unregister(listener, released);
    }
    releaseListeners(released);
}

// Affects the listeners registered at this moment; one added to the node later starts unpaused.
// Fixed-priority listeners have no node and are not reached.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (m_nodeListeners.empty()) {
        return;
    }
    std::vector<EventListener*> listeners;
    collectNodeListeners(node, recursive, listeners);
    for (EventListener* listener : listeners) {
        listener->m_paused = true;
    }
}

// Pausing is a flag and not a count, so one resume undoes several pauses.
void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (m_nodeListeners.empty()) {
        return;
    }
    std::vector<EventListener*> listeners;
    collectNodeListeners(node, recursive, listeners);
    for (EventListener* listener : listeners) {
        listener->m_paused = false;
    }
}

// The const_cast lets this share findList, which only looks things up. The empty test is needed
// because the touch and keyboard lists always exist.
bool EventDispatcher::hasEventListener(EventListener::Type type, const std::string& customName) const {
    auto* self = const_cast<EventDispatcher*>(this);
    ListenerList* list = self->findList(type, customName);
    return list != nullptr && !list->empty();
}

// Counts registrations, so paused and disabled listeners are included. One removed during a
// dispatch no longer counts, even if its release is still pending.
size_t EventDispatcher::getListenerCount() const {
    size_t count = m_touch.fixed.size() + m_touch.sceneGraph.size() + m_keyboard.fixed.size() +
                   m_keyboard.sceneGraph.size();
    for (const auto& [name, list] : m_custom) {
        count += list.fixed.size() + list.sceneGraph.size();
    }
    return count;
}

// ---- ordering ----

// The same order as the render walk's, built without allocating once the buffers have grown:
// children with local z < 0 (by z, then child order), the node, the other children.
void EventDispatcher::visitDrawOrder(Node* node, size_t depth) {
    // Each depth has its own buffer, because the recursion runs while the parent's children are
    // still being read. Depth rises by one per call, so a single push_back is enough, and growing
    // the outer vector leaves the buffers in place.
    if (m_childScratch.size() <= depth) {
        m_childScratch.push_back(std::make_unique<std::vector<Node*>>());
    }
    std::vector<Node*>& children = *m_childScratch[depth];
    children.assign(node->getChildren().begin(), node->getChildren().end());
    // Insertion sort: stable, allocation-free, and child lists are short and mostly sorted.
    for (size_t j = 1; j < children.size(); ++j) {
        Node* moving = children[j];
        size_t k = j;
        // The strict comparison leaves equal z values in child order. Children with z 0, -1, 0
        // become -1, 0, 0: the first is visited before the node, the other two after it.
        for (; k > 0 && children[k - 1]->getLocalZOrder() > moving->getLocalZOrder(); --k) {
            children[k] = children[k - 1];
        }
        children[k] = moving;
    }
    size_t i = 0;
    // Sorting has put the negative children in front; `i` stops at the first of the rest, and the
    // second loop goes on from there.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        visitDrawOrder(children[i], depth + 1);
    }
    m_drawOrder.push_back(node);
    for (; i < children.size(); ++i) {
        visitDrawOrder(children[i], depth + 1);
    }
    // Drops the pointers but keeps the memory for the next walk.
    children.clear();
}

// Walks the running scene and picks up the listeners of its nodes, so nodes outside that scene are
// not asked. The walk is skipped when the list has no scene-graph listeners. m_drawOrder can be a
// shared buffer because no callback runs while it is in use.
void EventDispatcher::appendSceneGraphListeners(ListenerList& list, std::vector<EventListener*>& out) {
    if (list.sceneGraph.empty() || m_runningScene == nullptr) {
        return;
    }
    // The node drawn last (on top) is asked first.
    m_drawOrder.clear();
    visitDrawOrder(m_runningScene, 0);
    // Nodes with a non-zero global z are then placed by it (ascending, stable).
    if (std::any_of(m_drawOrder.begin(), m_drawOrder.end(), [](const Node* n) { return n->getGlobalZOrder() != 0; })) {
        // Global z overrides the tree order, and nodes with 0 take part as well: 0, 2, 0, -1
        // becomes -1, 0, 0, 2, so the node with 2 is asked first in the reversed loop below.
        std::stable_sort(m_drawOrder.begin(), m_drawOrder.end(),
                         [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    }
    for (auto it = m_drawOrder.rbegin(); it != m_drawOrder.rend(); ++it) {
        auto found = m_nodeListeners.find(*it);
        if (found == m_nodeListeners.end()) {
            continue;
        }
        for (EventListener* listener : found->second) {
            // A node's entry mixes kinds and custom names; comparing list addresses keeps those
            // that belong to this event. Listeners of one node stay in registration order.
            if (listFor(listener) == &list) {
                out.push_back(listener);
            }
        }
    }
    m_drawOrder.clear();
}

// Needs an open DispatchScope: at depth 0 the index would wrap around. The buffer belongs to that
// depth, so a nested dispatch does not disturb it.
std::vector<EventListener*>& EventDispatcher::buildSnapshot(ListenerList& list) {
    std::vector<EventListener*>& out = *m_snapshots[static_cast<size_t>(m_dispatchDepth) - 1];
    out.clear();
    auto firstPositive = std::find_if(list.fixed.begin(), list.fixed.end(),
                                      [](const EventListener* l) { return l->m_fixedPriority > 0; });
    // The fixed half is split at the first positive priority. With fixed priorities -2, 1, 3 the
    // result is -2, the scene-graph listeners, 1, 3.
    out.insert(out.end(), list.fixed.begin(), firstPositive);
    appendSceneGraphListeners(list, out);
    out.insert(out.end(), firstPositive, list.fixed.end());
    return out;
}

// Asked right before a call and not while building the snapshot, since an earlier callback may
// have removed, disabled or paused the listener. Reading a removed one is possible because its
// release waits for the end of the dispatch. The pause flag and the running test apply to
// listeners with a node.
bool EventDispatcher::isCallable(EventListener* listener) const {
    if (!listener->m_registered || !listener->m_enabled) {
        return false;
    }
    if (listener->m_node == nullptr) {
        return true;
    }
    return !listener->m_paused && listener->m_node->isRunning();
}

// ---- dispatch ----

void EventDispatcher::dispatchEvent(Event* event) {
    DISPATCHER_ASSERT_MAIN_THREAD();
    if (event == nullptr) {
        return;
    }
    // The type tag selects the cast, so it has to match the event's actual class.
    switch (event->getType()) {
        case Event::Type::Custom:
            dispatchCustom(*static_cast<CustomEvent*>(event));
            break;
        case Event::Type::Keyboard:
            dispatchKeyboard(*static_cast<KeyboardEvent*>(event));
            break;
        // Only the id, location and phase are taken over. Listeners get a new event with the
        // dispatcher's own Touch, so stopping that event does not mark the caller's as stopped.
        case Event::Type::Touch: {
            auto* touchEvent = static_cast<TouchEvent*>(event);
            Touch* touch = touchEvent->getTouch();
            if (touch == nullptr) {
                return;
            }
            switch (touchEvent->getPhase()) {
                case TouchEvent::Phase::Began:
                    touchBegan(touch->getId(), touch->getLocation());
                    break;
                case TouchEvent::Phase::Moved:
                    touchFollow(touch->getId(), touch->getLocation(), kMoved);
                    break;
                case TouchEvent::Phase::Ended:
                    touchFollow(touch->getId(), touch->getLocation(), kEnded);
                    break;
                case TouchEvent::Phase::Cancelled:
                    touchFollow(touch->getId(), touch->getLocation(), kCancelled);
                    break;
            }
            break;
        }
    }
}

// Costs one lookup when nobody listens, since the event is created after it. The event borrows
// `name`, so the string has to stay alive until the dispatch is over.
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    DISPATCHER_ASSERT_MAIN_THREAD();
    auto it = m_custom.find(name);
    if (it == m_custom.end()) {
        return;
    }
    CustomEvent event(CustomEvent::BorrowName{}, name, userData);
    dispatchCustom(event, it->second);
}

void EventDispatcher::dispatchCustom(CustomEvent& event) {
    auto it = m_custom.find(event.getEventName());
    if (it == m_custom.end()) {
        return;
    }
    dispatchCustom(event, it->second);
}

void EventDispatcher::dispatchCustom(CustomEvent& event, ListenerList& list) {
    // Opened before buildSnapshot, which writes to the buffer of the current depth.
    DispatchScope scope(this);
    // `list` is not used after this line: a callback that removes the last listener of the name
    // erases it from m_custom.
    std::vector<EventListener*>& snapshot = buildSnapshot(list);
    for (EventListener* listener : snapshot) {
        // Tested before each call, so an event that arrives already stopped reaches nobody.
        if (event.isStopped()) {
            break;
        }
        if (!isCallable(listener)) {
            continue;
        }
        auto* custom = static_cast<CustomEventListener*>(listener);
        if (custom->m_callback) {
            event.m_currentTarget = listener->m_node;
            custom->m_callback(&event);
        }
    }
    // The event may belong to the caller and outlive this call, so it must not keep pointing at
    // the last node.
    event.m_currentTarget = nullptr;
}

void EventDispatcher::handleKey(KeyCode code, bool pressed) {
    DISPATCHER_ASSERT_MAIN_THREAD();
    KeyboardEvent event(code, pressed);
    dispatchKeyboard(event);
}

void EventDispatcher::dispatchKeyboard(KeyboardEvent& event) {
    if (m_keyboard.empty()) {
        return;
    }
    DispatchScope scope(this);
    std::vector<EventListener*>& snapshot = buildSnapshot(m_keyboard);
    for (EventListener* listener : snapshot) {
        if (event.isStopped()) {
            break;
        }
        if (!isCallable(listener)) {
            continue;
        }
        auto* keyboard = static_cast<KeyboardListener*>(listener);
        // Chooses by the direction of the key; a listener that lacks the matching callback is
        // passed over and does not stop the event.
        auto& callback = event.isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (callback) {
            event.m_currentTarget = listener->m_node;
            callback(event.getKeyCode(), &event);
        }
    }
    event.m_currentTarget = nullptr;
}

// The result tells whether a listener accepted the touch.
bool EventDispatcher::handleTouchBegan(int id, Vec2 world) {
    DISPATCHER_ASSERT_MAIN_THREAD();
    return touchBegan(id, world);
}

void EventDispatcher::handleTouchMoved(int id, Vec2 world) {
    DISPATCHER_ASSERT_MAIN_THREAD();
    touchFollow(id, world, kMoved);
}

void EventDispatcher::handleTouchEnded(int id, Vec2 world) {
    DISPATCHER_ASSERT_MAIN_THREAD();
    touchFollow(id, world, kEnded);
}

void EventDispatcher::handleTouchCancelled(int id, Vec2 world) {
    DISPATCHER_ASSERT_MAIN_THREAD();
    touchFollow(id, world, kCancelled);
}

// Asks the listeners in snapshot order who wants the touch and stores those that accept. Returns
// true when at least one accepted, even if nothing is left to follow up.
bool EventDispatcher::touchBegan(int id, Vec2 world) {
    // A second Began for an active id means its end was lost: cancel the old one first.
    auto existing = std::find_if(m_touches.begin(), m_touches.end(),
                                 [id](const auto& state) { return state->touch.getId() == id; });
    if (existing != m_touches.end()) {
        // Cancels at the last known position, not at the new one. touchFollow erases the entry, so
        // `existing` is invalid after this call.
        touchFollow(id, (*existing)->touch.getLocation(), kCancelled);
    }
    if (m_touch.empty()) {
        return false;
    }
    auto state = std::make_shared<TouchState>(id, world);
    TouchEvent event(TouchEvent::Phase::Began, &state->touch);
    bool claimed = false;
    {
        DispatchScope scope(this);
        std::vector<EventListener*>& snapshot = buildSnapshot(m_touch);
        for (EventListener* listener : snapshot) {
            if (event.isStopped()) {
                break;
            }
            if (!isCallable(listener)) {
                continue;
            }
            auto* touchListener = static_cast<TouchListener*>(listener);
            // Without this callback a listener cannot claim a touch, and so it does not receive
            // the later phases either.
            if (!touchListener->onTouchBegan) {
                continue;
            }
            // Read before the callback, so a listener that changes its own setting in there
            // affects later touches, not this one.
            bool swallows = touchListener->isSwallowTouches();
            event.m_currentTarget = listener->m_node;
            if (!touchListener->onTouchBegan(&state->touch, &event)) {
                continue;
            }
            claimed = true;
            // A listener that removed itself in the callback still counts as having claimed the
            // touch, but it is not kept for the later phases.
            if (touchListener->isRegistered()) {
                touchListener->retain();
                state->claimers.push_back(touchListener);
            }
            // Swallowing takes effect on acceptance: listeners further down are not asked. Without
            // it several listeners can claim the same touch.
            if (swallows) {
                break;
            }
        }
    }
    // A touch without claimers is not stored, and its later phases end at the lookup in
    // touchFollow. The state is stored after the loop, so until then a follow-up for this id does
    // not find it.
    if (!state->claimers.empty()) {
        m_touches.push_back(std::move(state));
    }
    return claimed;
}

// Delivers a later phase to the claimers, in the order they claimed. Unknown ids are ignored,
// which covers touches nobody accepted and a second end for the same touch.
void EventDispatcher::touchFollow(int id, Vec2 world, int phase) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [id](const auto& state) { return state->touch.getId() == id; });
    if (it == m_touches.end()) {
        return;
    }
    std::shared_ptr<TouchState> state = *it;  // alive for the whole delivery
    if (phase != kMoved) {
        m_touches.erase(it);  // ended before the calls, so a nested Began may reuse the id
    }
    // Moved before the event goes out, so listeners read the new position from the touch.
    state->touch.moveTo(world);
    TouchEvent::Phase eventPhase = phase == kMoved   ? TouchEvent::Phase::Moved
                                   : phase == kEnded ? TouchEvent::Phase::Ended
                                                     : TouchEvent::Phase::Cancelled;
    TouchEvent event(eventPhase, &state->touch);
    // Declared after `state`, so it closes first: the deferred releases run while the state still
    // holds its references to the claimers.
    DispatchScope scope(this);
    std::vector<EventListener*>& snapshot = scope.snapshot();
    // Copied so that the loop does not depend on the state's own vector while callbacks run.
    snapshot.assign(state->claimers.begin(), state->claimers.end());
    for (EventListener* listener : snapshot) {
        // Less strict than isCallable: a claimer whose node was paused or stopped running still
        // learns how its touch ends. The stop flag is not consulted either, so one claimer cannot
        // keep these phases from another.
        if (!listener->m_registered || !listener->m_enabled) {
            continue;
        }
        auto* touchListener = static_cast<TouchListener*>(listener);
        // Picks the callback for the phase; a claimer without it simply misses that phase and
        // still gets the others.
        auto& callback = phase == kMoved   ? touchListener->onTouchMoved
                         : phase == kEnded ? touchListener->onTouchEnded
                                           : touchListener->onTouchCancelled;
        if (callback) {
            event.m_currentTarget = listener->m_node;
            callback(&state->touch, &event);
        }
    }
}

}  // namespace engine
