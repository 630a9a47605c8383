#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {
class Timeline;
}

// The base of the non-modal banners that show over a screen for a while: an editor scene whose
// timeline plays a show, an idle and a hide animation by name. Each time the banner becomes
// shown and each time it becomes hidden it plays an optional sound, flips m_isShown and posts
// "NOTIFICATION_BADGE_EVENT" with itself as user data, synchronously, so that listeners see the
// flag already changed.
//
// Two ways of use: show and, later, hide (the banner idles in between), or display, which
// shows, idles once and hides by itself. A step whose animation is empty or missing from the
// timeline completes at once. Main thread only.
class BasicNotification : public engine::Layer {
public:
    static constexpr const char* kBadgeEvent = "NOTIFICATION_BADGE_EVENT";

    ~BasicNotification() override;

    using engine::Layer::init;
    // The scene as the banner's only child, its timeline running on the scene root, the banner
    // as large as the scene. False when the layer cannot be initialised or the scene cannot be
    // loaded (with a log line naming the file).
    virtual bool init(const std::string& csbFile);
    // Nothing: the banner keeps its position.
    virtual void alignIntoParentNode(engine::Node* parent, const engine::Vec2& offset);
    virtual void playShowAnimation(const std::function<void()>& callback);
    virtual void playIdleAnimation(bool loop, const std::function<void()>& callback);
    virtual void playHideAnimation(const std::function<void()>& callback);
    virtual void onShown();
    virtual void onHidden();

    // A name the timeline lacks is reported (soft assertion) and kept; its step is then skipped.
    void setAnimations(const std::string& show, const std::string& idle, const std::string& hide);
    void setSfxs(const std::string& show, const std::string& hide);

    void showAtParent(engine::Node* parent, const std::function<void()>& callback, const engine::Vec2& offset);
    // Show, `callback` once shown, then idle (looped) until hidden.
    void show(const std::function<void()>& callback);
    // Hide, `callback` once hidden, then the removal from the parent when asked for. Whatever the
    // timeline was playing (show or idle) stops first, so a pending show never completes after
    // the banner was hidden.
    void hide(const std::function<void()>& callback, bool removeWhenHidden);
    void displayAtParent(engine::Node* parent, const std::function<void()>& callback, const engine::Vec2& offset,
                         bool removeWhenHidden);
    // Show, idle once, hide; `callback` runs once hidden.
    void display(const std::function<void()>& callback, bool removeWhenHidden);

    // Touches that begin inside `node` reach nothing behind the banner; others pass on.
    void addTouchesBlocker(engine::Node* node);

    const std::string& getNotificationName() const { return m_notificationName; }
    engine::Node* getRootNode() const { return m_rootNode; }
    engine::Node* getBackground() const { return m_background; }
    engine::Timeline* getTimeline() const { return m_timeline; }

    bool m_isShown = false;

protected:
    explicit BasicNotification(const std::string& name);

    bool hasUsableAnimation(const std::string& name) const;
    // Stops the timeline, makes `callback` its last-frame callback and plays `name`.
    void playStep(const std::string& name, bool loop, const std::function<void()>& callback);

    std::string m_notificationName;
    engine::Node* m_rootNode = nullptr;    // child
    engine::Node* m_background = nullptr;  // set by derived banners
    engine::Timeline* m_timeline = nullptr;  // retained; null for a scene without one
    std::string m_showAnimation;
    std::string m_idleAnimation;
    std::string m_hideAnimation;
    std::string m_showSfx;
    std::string m_hideSfx;
};
