/*
 * Builds one light from the scene's button and shows its state by enabling or disabling that
 * button, with the element's box matched to the button's size.
 */
#include "bonusui/description/CompletesRoundCounterButton.h"

#include <string>

#include "commonui/UIChildCaster.h"
#include "engine/ui/Button.h"

CompletesRoundCounterButton* CompletesRoundCounterButton::create() {
    return createElement<CompletesRoundCounterButton>();
}

bool CompletesRoundCounterButton::init() {
    if (!BasicCSBElement::init(kSceneFile)) {
        return false;
    }
    m_button = UIChildCaster::findChildByNameRecursively<engine::ui::Button>(m_csbNode, kButtonName);
    if (m_button == nullptr) {
        return contentError(std::string("no button \"") + kButtonName + "\" in the scene");
    }
    const engine::Size size = m_button->getContentSize();
    // The description scales each light to its counter background's height by this one.
    if (size.width <= 0 || size.height <= 0) {
        return contentError(std::string("the button \"") + kButtonName + "\" has no size");
    }
    setContentSize(size);
    // The scene's root moves to the middle of the element's box, so a button centred on the root
    // fills that box.
    m_csbNode->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    // Flag and button start out in agreement, because setActive returns early on an equal flag and
    // would not correct a button that differs.
    m_active = true;
    m_button->setEnabled(true);
    return true;
}

void CompletesRoundCounterButton::setActive(bool active) {
    if (active == m_active) {
        return;
    }
    m_active = active;
    m_button->setEnabled(active);
}
