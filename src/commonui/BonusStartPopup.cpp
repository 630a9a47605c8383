/*
 * Builds the popup in the order TemplatePopup's helpers need: initTemplate supplies the root node,
 * the three localized texts are looked up under it, and finishTemplate ends the set-up.
 */
#include "commonui/BonusStartPopup.h"

#include <new>
#include <utility>

#include "commonui/NodeCreation.h"

BonusStartPopup* BonusStartPopup::create(PopupEndCB callback) {
    engine::RefPtr<BonusStartPopup> popup =
        NodeCreation::adopt(new (std::nothrow) BonusStartPopup(std::move(callback)));
    // A failed allocation and a failed init both end in null, the reference dropping a half-built
    // popup.
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

BonusStartPopup::BonusStartPopup(PopupEndCB callback) : TemplatePopup(std::move(callback)) {}

bool BonusStartPopup::init() {
    engine::Node* popup = initTemplate(kScene);
    if (popup == nullptr) {
        return false;
    }
    setLocalizedText(popup, "animateTitleText", "txtTitle", "TEXT_CONGRATS");
    setLocalizedText(popup, "animateDescriptionText", "txtDescription", "TEXT_WON_BONUS_GAME_LINE_1");
    setLocalizedText(popup, "animateBonusGameText", "txtBonusGame", "TEXT_WON_BONUS_GAME_LINE_2");
    finishTemplate("animation");
    return true;
}
