#pragma once

#include <functional>

#include "commonui/popups/LevelUpOfferActivationType.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class BitmapText;
class Layout;
}  // namespace engine::ui

// The corner of the level-up popup that holds the multiplier offer: the movie clapper or the
// special-offer picture to tap, or the active offer's picture with its timer. The pictures live
// in the popup's scene (the host node); this node drives them.
//
// The timer ticks once a second on the timer text and ends at 0, also when a tick comes late
// (after a pause): the text then reads "00:00:00", the finish sound plays once and ticking stops.
class LevelUpOfferNode : public engine::Node {
public:
    static constexpr const char* kFinishSound = "LevelUpBonus_Finish_Sound";

    // Null when it cannot be initialised.
    static LevelUpOfferNode* create(engine::Node* hostNode, long long timeLeft,
                                    const std::function<void()>& giftCallback,
                                    LevelUpOfferActivationType activationType);

    ~LevelUpOfferNode() override;

    bool init() override;

    // The offer was activated by the opener: nothing can be tapped any more; a special offer
    // then shows its timer, a video offer just lets its clapper go.
    void multiplyLevelUpBonusAmount();
    void startTimer();
    // False once the time is up.
    bool updateTimer();
    void updateUI();
    void giftButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    LevelUpOfferNode(engine::Node* hostNode, long long timeLeft, const std::function<void()>& giftCallback,
                     LevelUpOfferActivationType activationType);

    LevelUpOfferActivationType m_activationType;
    engine::Node* m_hostNode;
    engine::Node* m_movieClipper = nullptr;
    engine::Node* m_specialOffer = nullptr;
    engine::Node* m_specialOfferWithTimer = nullptr;
    engine::ui::BitmapText* m_txtTime = nullptr;
    engine::ui::Layout* m_touchPanel = nullptr;
    std::function<void()> m_giftCallback;  // may be empty
    long long m_timeLeft;
    double m_timerStart = 0;
};
