#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Ref;
class Timeline;
class Touch;
class TouchListener;
namespace ui {
class Button;
}
}  // namespace engine

// The full-screen pick-an-object bonus: five objects, each hiding one of the shuffled prizes.
// The first pick plays that object's reveal and closing frames, waits 2 s, pays the picked
// prize with 0 gems and removes the layer. Touches below the layer are swallowed.
class BonusGamePickAnObject : public engine::Layer {
public:
    using Callback = std::function<void(int64_t coins, int64_t gems)>;

    static constexpr int kObjectCount = 5;
    static constexpr const char* kSceneFile = "BonusGamePickAnObject.csb";
    static constexpr const char* kMusic = "Bonus_Game_Pick_An_Object_Bg";
    static constexpr const char* kWinSound = "PickAnObject_Win_Sound";
    static constexpr int kIdleEndFrame = 40;
    static constexpr float kCloseDelaySeconds = 2.0f;

    // Nothing when the layer cannot be set up.
    static BonusGamePickAnObject* createWithCallback(Callback callback, std::vector<int64_t> prizes);
    ~BonusGamePickAnObject() override;

    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    using engine::Layer::init;
    // The layer needs at least five prizes; with fewer it fails.
    virtual bool init(Callback callback, std::vector<int64_t> prizes);

    void clickCallback(engine::Ref* sender);
    void playClickAnimation(int startFrame, int endFrame);
    void endAnimation(int startFrame, int endFrame);
    void autoFitLabels();
    void close();

    // The prizes in dealt order: entry k - 1 belongs to object k.
    const std::vector<int64_t>& getPrizes() const { return m_prizes; }
    int64_t getWonPrize() const { return m_wonPrize; }
    // True from the first pick on: later taps on the objects do nothing.
    bool hasPicked() const { return m_picked; }
    engine::Timeline* getTimeline() const { return m_timeline; }

private:
    BonusGamePickAnObject() = default;
    engine::Node* objectNode(int object) const;

    engine::TouchListener* m_touchListener = nullptr;  // retained while registered
    Callback m_callback;
    std::array<engine::ui::Button*, kObjectCount> m_objectButtons{};
    engine::Node* m_panel = nullptr;
    engine::Timeline* m_timeline = nullptr;  // retained, run on m_panel
    bool m_picked = false;
    std::vector<int64_t> m_prizes;
    int64_t m_wonPrize = 0;
    int m_musicId = -1;
};
