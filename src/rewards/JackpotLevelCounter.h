#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class CustomEvent;
class Sprite;
namespace ui {
class BitmapText;
}
}  // namespace engine

// A game's jackpot on its lobby tile: the amount of "Jackpot_<design>.csb" counting up toward
// the jackpot's maximum over the cycle's remaining time, or "NO_INTERNET" while offline. Its own
// game's win announced restarts the count; the lobby builds it anew on "JACKPOT_DATA_RESET".
// The child with tag 0, when present, is the running number animator.
class JackpotLevelCounter : public engine::Layer {
public:
    static constexpr const char* kAnimatorName = "JackpotLevelCounter";

    // Autoreleased; null when the design has no jackpot scene.
    static JackpotLevelCounter* create(int gameId, int designId);
    ~JackpotLevelCounter() override;

    using engine::Layer::init;
    virtual bool init(int gameId, int designId);

    void updateJackpotUI();
    void addNumberAnimator(int gameId);
    void jackpotWon(engine::CustomEvent* event);

    engine::ui::BitmapText* getAmountText() const { return m_amountText; }

protected:
    JackpotLevelCounter() = default;

private:
    int m_gameId = 0;
    engine::Sprite* m_counterBg = nullptr;
    engine::ui::BitmapText* m_amountText = nullptr;
    engine::RefPtr<engine::CustomEventListener> m_winListener;
    engine::RefPtr<engine::CustomEventListener> m_internetStateListener;
    engine::Node* m_counterNode = nullptr;
};
