#pragma once

#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Timeline;
class TimelineEvent;
class Touch;
class TouchListener;
}  // namespace engine

// The base of the full-screen celebrations shown over the game after a large win: an editor
// scene as large as the visible area with its timeline running, frame events answered with
// sounds and particle restarts, every touch swallowed, and the caller's end callback run once
// when the layer closes, which also removes the layer.
class AnimationBaseLayer : public engine::Layer {
public:
    using Callback = std::function<void()>;

    ~AnimationBaseLayer() override;

    using engine::Layer::init;
    // The touch listener, the scene centred in the visible area and its timeline running. A
    // scene that cannot be loaded stops the program; a scene without a timeline fails the init.
    bool init(const std::string& csbFile);
    void onExit() override;

    // Every touch is taken; derived layers act on it.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // "ParticleReload" on a particle system restarts it.
    virtual void onFrameEvent(engine::TimelineEvent* frame);

    // Shrinks the named node anywhere in the scene to fit the visible area; never enlarges it.
    void adjustScale(const std::string& childName);
    // The caller's end callback, if any, then the layer leaves its parent with cleanup.
    void animationEndCallback();

    engine::Node* getBaseLayer() const { return m_baseLayer; }
    engine::Timeline* getTimeline() const { return m_timeline; }
    bool isPlayingSounds() const { return m_playSounds; }

protected:
    AnimationBaseLayer() = default;

    void addTouchEventListener();
    // One effect, only when the layer plays its sounds.
    void playSound(const std::string& name) const;

    engine::TouchListener* m_touchListener = nullptr;  // retained until the layer goes
    Callback m_onAnimationEnd;
    engine::Timeline* m_timeline = nullptr;  // run on m_baseLayer
    engine::Node* m_baseLayer = nullptr;     // a child of the layer
    bool m_playSounds = false;
};
