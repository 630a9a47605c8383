#include "store/SpecialOfferHandler.h"

#include <utility>

#include "engine/base/Assert.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

namespace {

// The button dies with its scene; a live one means this scene already has it.
engine::WeakRef<SpecialOfferButton> s_sceneButton;

}  // namespace

SpecialOfferButton* SpecialOfferHandler::showSpecialOfferButton(engine::Node* parent, const engine::Vec2& position,
                                                                SpecialOfferButton::ButtonCB onPressed,
                                                                SpecialOfferButton::ShowCB onShow,
                                                                SpecialOfferButton::HideCB onHide) {
    GAME_ASSERT(!s_sceneButton, "Button already exists. Do not call it twice per scene");
    SpecialOfferButton* button = SpecialOfferButton::create();
    button->setCallbacks(std::move(onPressed), std::move(onShow), std::move(onHide));
    button->setPosition(position);
    parent->addChild(button);
    s_sceneButton.reset(button);
    return button;
}
