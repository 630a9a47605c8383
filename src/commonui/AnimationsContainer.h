#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Singleton.h"
#include "engine/base/Types.h"
#include "engine/services/Value.h"
#include "engine/scene/Node.h"

namespace engine {
class ParticleSystem;
class SpriteFrame;
namespace ui {
class BitmapText;
}
}  // namespace engine

class IconFlyAnimationEvent;

// The reward animations many features share: coins or gems flying along curves to the counter
// that receives them, ending in a glow there; a coin fountain; the entry points that put a win
// celebration on screen; and a label's number swap. A fresh container runs each flight or
// fountain as a child of the caller's node and removes itself when it is over; the flying
// icons are children of that node, not of the container, and remove themselves on arrival.
// The random spreads come from the engine's shared generator. Main thread only.
class AnimationsContainer : public engine::Node, public Singleton<AnimationsContainer> {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kGlowParticles = "coinsGlow.plist";
    static constexpr const char* kIconSound = "fx-bee";
    static constexpr const char* kFountainSound = "fx-coin-add";
    static constexpr int kFountainCoinCount = 40;

    ENGINE_CREATE_FUNC(AnimationsContainer)
    // A shared container that no entry point uses; destroyInstance releases it.

    // --- Flights --------------------------------------------------------------------------
    static void playCollectAnimation(engine::Node* parent, const IconFlyAnimationEvent* event);
    // `settings` is not read.
    static void playFountainAnimation(engine::Node* parent, const Callback& onFinished, engine::SpriteFrame* coinFrame,
                                      const engine::Vec2& origin, const engine::ValueMap* settings, bool playSound);

    // --- Win celebrations: each layer is added to `parent` and started. One that cannot be
    // created adds nothing, leaves a crash-report line naming its scene and calls `onEnd` at
    // once, so that the command waiting for it goes on. ----------------------------------------
    static void playBigWinAnimation(engine::Node* parent, long long totalWin, const Callback& onEnd, bool playSounds);
    static void playMegaWinAnimation(engine::Node* parent, long long totalWin, long long megaWinThreshold,
                                     const Callback& onEnd, bool playSounds);
    static void playMegaRamaWinAnimation(engine::Node* parent, long long totalWin, long long megaWinThreshold,
                                         long long megaramaWinThreshold, const Callback& onEnd, bool playSounds);
    static void playFivePlusOfKindAnimation(engine::Node* parent, const Callback& onEnd, int numberOfKind,
                                            bool playSounds);
    // Sounds always on.
    static void playJackpotWinAnimation(engine::Node* parent, long long amount, const Callback& onEnd);

    // --- Others ---------------------------------------------------------------------------
    // The offer-activated message popup on `parent`.
    static void showSuccessMessage(engine::Node* parent);
    // The label's old number leaves from the scene's "nodeFrom" while the new one, with commas
    // and fitted to the label's bounds, arrives in "nodeTo"; the real label is hidden until the
    // scene's timeline, played once at `speed`, has ended and the scene is gone. The label must
    // have a parent.
    static void playNumberUpdateAnimation(engine::ui::BitmapText* label, long long value, const std::string& csbFile,
                                          float speed);

    int getCollectCoinCount() const { return m_collectCoinCount; }
    int getCollectArrivals() const { return m_collectArrivals; }
    int getFountainArrivals() const { return m_fountainArrivals; }
    engine::ParticleSystem* getGlowParticles() const { return m_glowParticles; }

protected:
    friend class Singleton<AnimationsContainer>;
    AnimationsContainer() = default;
    // Made by create(); the instance slot owns one reference of its own.
    static AnimationsContainer* newInstance();

private:
    void _playCollectAnimation(engine::Node* parent, const IconFlyAnimationEvent& event);
    void coinsAnimationCallBack(engine::Node* icon);
    void _playFountainAnimation(engine::Node* parent, engine::SpriteFrame* coinFrame, const engine::Vec2& origin,
                                bool playSound);
    void fountainAnimationCallBack(engine::Node* coin);

    Callback m_fountainCallback;
    int32_t m_fountainCoinCount = kFountainCoinCount;
    int32_t m_fountainArrivals = 0;
    int32_t m_collectCoinCount = 0;
    int32_t m_collectArrivals = 0;
    engine::ParticleSystem* m_glowParticles = nullptr;  // a child of the container
};
