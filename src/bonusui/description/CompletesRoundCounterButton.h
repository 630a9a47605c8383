#pragma once

#include "bonusengine/ui/BasicCSBElement.h"

namespace engine::ui {
class Button;
}

// One light of the pick-until-round-over description: lit while the round-completing pick it
// stands for is still to be found. It is the scene's button shown enabled or disabled; the
// element takes the button's size, so that the description can line the lights up.
class CompletesRoundCounterButton final : public BasicCSBElement {
public:
    static constexpr const char* kSceneFile = "nodeCloseButton.csb";
    static constexpr const char* kButtonName = "Button";

    // Null when the scene cannot be built or has no sized "Button".
    static CompletesRoundCounterButton* create();

    using BasicCSBElement::init;
    bool init() override;

    void setActive(bool active);
    bool isActive() const { return m_active; }

private:
    friend class BasicCSBElement;
    CompletesRoundCounterButton() = default;

    engine::ui::Button* m_button = nullptr;  // in the scene
    bool m_active = false;
};
