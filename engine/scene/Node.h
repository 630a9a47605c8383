#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Component;
class EventDispatcher;
class Scene;
class ShaderProgram;
class Touch;

constexpr int kInvalidTag = -1;

// Same alias as the scheduler's; repeating an identical alias is allowed and keeps this header light.
using SchedulerCallback = std::function<void(float dt)>;

// Identity that editor timelines bind to.
struct EditorInfo {
    std::vector<std::pair<std::string, int>> bindings;  // (scene id, action tag); nested roots carry two
    std::string customClass;                             // "" unless created through the object factory
};

class Node : public Ref {
public:
    ENGINE_CREATE_FUNC(Node);
    virtual bool init();

    // tree
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    Node* getParent() const { return m_parent; }
    const RefVector<Node>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    virtual Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    void reorderChild(Node* child, int localZOrder);
    // A number that changes whenever any node's child list or name changes (a child added,
    // removed or destroyed with its parent, a name set): a search by name over a tree whose
    // revision is unchanged finds the same nodes in the same order.
    static uint64_t treeRevision() { return s_treeRevision.load(std::memory_order_relaxed); }
    // A number that changes whenever a node of this name enters or leaves a child list (with its
    // own subtree or its parent's), is destroyed, or gets or loses the name: a search for that
    // name below any root whose number is unchanged finds the same nodes in the same order, while
    // the nodes of other names come and go (the reels' tiles scroll by every frame). Names share
    // a few numbers, so a change of another name may change it too.
    static uint64_t nameRevision(const std::string& name) {
        return s_nameRevisions[nameSlot(name)].load(std::memory_order_relaxed);
    }
    void setLocalZOrder(int z) { m_localZOrder = z; }
    int getLocalZOrder() const { return m_localZOrder; }
    void setGlobalZOrder(float z) { m_globalZOrder = z; }
    float getGlobalZOrder() const { return m_globalZOrder; }
    void setName(const std::string& name) {
        changedName(m_name);
        m_name = name;
        changedName(m_name);
        changedTree();
    }
    const std::string& getName() const { return m_name; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    void setUserObject(Ref* object) { m_userObject = object; }
    Ref* getUserObject() const { return m_userObject.get(); }

    // geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const;
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotationSkewX; }
    void setRotationSkewX(float degrees) { m_rotationSkewX = degrees; }
    void setRotationSkewY(float degrees) { m_rotationSkewY = degrees; }
    float getRotationSkewX() const { return m_rotationSkewX; }
    float getRotationSkewY() const { return m_rotationSkewY; }
    void setSkewX(float degrees) { m_skewX = degrees; }
    void setSkewY(float degrees) { m_skewY = degrees; }
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }
    void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 toWorldSpace(const Vec2& nodePoint) const;
    Vec2 toNodeSpace(const Vec2& worldPoint) const;
    Vec2 getWorldPosition() const;
    Vec2 touchToNodeSpace(const Touch* touch) const;

    // look
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    void setCascadeOpacity(bool cascade);
    bool isCascadeOpacity() const { return m_cascadeOpacity; }
    void setCascadeColor(bool cascade);
    bool isCascadeColor() const { return m_cascadeColor; }
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const;

    // life cycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return m_running; }
    Scene* getScene() const;
    void pause();
    void resume();

    // actions
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // scheduling (this node is the target)
    virtual void update(float dt);
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(SchedulerCallback callback, float interval, const std::string& key);
    void scheduleOnce(SchedulerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // components
    void addComponent(Component* component);
    Component* getComponent(const std::string& name) const;
    void removeComponent(const std::string& name);

    // editor information (set by the scene loader)
    const EditorInfo* getEditorInfo() const { return m_editorInfo.get(); }
    EditorInfo& editorInfo();

    EventDispatcher* getEventDispatcher() const;

    // True for nodes whose children are drawn through a clip (the render walk brackets them).
    virtual bool isClippingChildren() const { return false; }

protected:
    Node();
    ~Node() override;

    // Recomputes displayed opacity and colour of this node and its subtree from the parent's values.
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);

private:
    // True while this node's actions, schedules and listeners should stay held.
    bool isWorkPaused() const { return !m_running || m_paused; }
    void pauseWork();
    void resumeWork();
    void dropWork();   // actions, timers and listeners
    void validateNewChild(const Node* child) const;
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    void refreshDisplayedFromParent();
    // Trees of other threads' directors count too: a cached search only ever sees a new number.
    static void changedTree() { s_treeRevision.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<uint64_t> s_treeRevision{0};
    // Cheap and stable: the length and three characters pick the slot, no walk over the name.
    static constexpr size_t kNameSlots = 64;
    static size_t nameSlot(const std::string& name) {
        const size_t size = name.size();
        if (size == 0) return 0;
        const auto at = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(name[i])); };
        return (size * 31 + at(0) * 7 + at(size / 2) * 3 + at(size - 1)) % kNameSlots;
    }
    static void changedName(const std::string& name) {
        s_nameRevisions[nameSlot(name)].fetch_add(1, std::memory_order_relaxed);
    }
    // This node's and every descendant's name: their places below every ancestor changed.
    static void changedNamesBelow(const Node* node);
    static inline std::atomic<uint64_t> s_nameRevisions[kNameSlots]{};

    friend class ActionManager;
    friend class EventDispatcher;

    Node* m_parent = nullptr;
    RefVector<Node> m_children;
    int m_localZOrder = 0;
    float m_globalZOrder = 0;
    std::string m_name;
    int m_tag = kInvalidTag;
    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotationSkewX = 0;
    float m_rotationSkewY = 0;
    float m_skewX = 0;
    float m_skewY = 0;
    bool m_ignoreAnchorPointForPosition = false;

    bool m_visible = true;
    uint8_t m_opacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_color = Color3B::WHITE;
    Color3B m_displayedColor = Color3B::WHITE;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    RefPtr<ShaderProgram> m_shaderProgram;

    bool m_running = false;
    bool m_paused = false;
    // Set by the action manager and the event dispatcher as they take an action or a listener
    // for this node, cleared just before the node drops all its work: a node that never had
    // any (most reel tiles) asks neither of them on entry, exit, cleanup or destruction.
    bool m_mayHoldActions = false;
    bool m_mayHoldListeners = false;
    RefVector<Component> m_components;
    std::unique_ptr<EditorInfo> m_editorInfo;
};

}  // namespace engine
