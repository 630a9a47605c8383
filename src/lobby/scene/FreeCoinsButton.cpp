#include "lobby/scene/FreeCoinsButton.h"

#include <new>

#include "commonui/NodeCreation.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"

FreeCoinsButton* FreeCoinsButton::create() {
    engine::RefPtr<FreeCoinsButton> button = NodeCreation::adopt(new (std::nothrow) FreeCoinsButton());
    if (!button || !button->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(button);
}

bool FreeCoinsButton::init() {
    if (!AbstractScrollingButton::init(kSceneFile)) {
        return false;
    }
    playLooped("Idle");
    return true;
}

void FreeCoinsButton::setButtonName() { setName(kButtonName); }

void FreeCoinsButton::buttonPressed() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kFreeCoinsEvent, nullptr);
}
