/*
 * Fills one of two prepared layouts in the free spins scene, with or without a count, and leaves
 * loading, animation and the end callback to TemplatePopup. The text given to create decides the
 * layout, so it is stored by the constructor before init reads it.
 */
#include "commonui/FreeSpinStartPopup.h"

#include <new>
#include <utility>

#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"

FreeSpinStartPopup* FreeSpinStartPopup::create(const std::string& freeSpinsText, PopupEndCB callback) {
    engine::RefPtr<FreeSpinStartPopup> popup =
        NodeCreation::adopt(new (std::nothrow) FreeSpinStartPopup(freeSpinsText, std::move(callback)));
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

FreeSpinStartPopup::FreeSpinStartPopup(const std::string& freeSpinsText, PopupEndCB callback)
    : TemplatePopup(std::move(callback)), m_freeSpinsText(freeSpinsText) {}

bool FreeSpinStartPopup::init() {
    engine::Node* popup = initTemplate(kScene);
    // Without the scene there is nothing to fill; create turns this false into a null result.
    if (popup == nullptr) {
        return false;
    }
    engine::Node* withCount = RequiredNode::child<engine::Node>(popup, "nodeWithFreeSpins");
    engine::Node* withoutCount = RequiredNode::child<engine::Node>(popup, "nodeWithoutFreeSpins");
    // Only exactly one space means "no count"; an empty text is shown as the count.
    const bool showCount = m_freeSpinsText != kNoCountText;
    // Both nodes are set explicitly, so exactly one is visible whatever the scene file says: "12"
    // shows the first, " " the second.
    withCount->setVisible(showCount);
    withoutCount->setVisible(!showCount);
    // The two layouts use the same child names, so the texts below are looked up under the chosen
    // one.
    engine::Node* chosen = showCount ? withCount : withoutCount;
    if (showCount) {
        setValueText(withCount, "animateNumberOfSpins", "txtNumberOfSpins", m_freeSpinsText);
    }
    setLocalizedText(chosen, "animateTitleText", "txtTitle", "TEXT_CONGRATS");
    setLocalizedText(chosen, "animateDescriptionText", "txtDescription", "TEXT_FREE_SPIN_AMOUNT/TEXT1");
    setLocalizedText(chosen, "animateFreeSpinsText", "txtFreeSpins", "TEXT_FREE_SPIN_AMOUNT/TEXT3");
    finishTemplate("animation");
    return true;
}
