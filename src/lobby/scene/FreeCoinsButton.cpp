/*
 * Builds the free-coins button from its scene and loops its idle animation; a press only
 * dispatches an event without data, so opening the popup is left to whoever listens.
 */
#include "lobby/scene/FreeCoinsButton.h"

#include <new>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"

FreeCoinsButton* FreeCoinsButton::create() { return build(new (std::nothrow) FreeCoinsButton()); }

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
