#pragma once

#include "engine/base/Types.h"
#include "store/SpecialOfferButton.h"

namespace engine {
class Node;
}

// The special offers' entry point for the scenes. So far it places the one special-offer button
// of a scene; the offers themselves come with the special offers.
class SpecialOfferHandler {
public:
    // Creates the scene's button at the position in the parent; once per scene.
    static SpecialOfferButton* showSpecialOfferButton(engine::Node* parent, const engine::Vec2& position,
                                                      SpecialOfferButton::ButtonCB onPressed,
                                                      SpecialOfferButton::ShowCB onShow,
                                                      SpecialOfferButton::HideCB onHide);
};
