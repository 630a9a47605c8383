/*
 * Runs the dialog from showing to its single report. `closePopupImpl` leads to `hideDialog`, which
 * plays the animation and then calls `hide`, where the result goes out and the dialog leaves its
 * parent. Two flags steer this: `m_isHiding` blocks a second close during the animation, and
 * `m_hasReported`, once set, makes later calls to hide or reshow do nothing.
 */
#include "store/SpecialOffer/UI/AbstractSpecialOfferDialog.h"

#include "core/IEngineDelegate.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "store/SpecialOfferDataModel.h"

AbstractSpecialOfferDialog::AbstractSpecialOfferDialog(const SpecialOfferDataModel& offer) : m_offer(offer) {}

AbstractSpecialOfferDialog::~AbstractSpecialOfferDialog() {
    // Runs before the members are cleared, and also for a dialog that was never shown.
    if (m_destroyCallback) {
        m_destroyCallback();
    }
    m_engineDelegate.reset();
    m_resultCallback = nullptr;
    m_activationCallback = nullptr;
    m_destroyCallback = nullptr;
}

bool AbstractSpecialOfferDialog::init(const std::string& csbFile) { return BasicPopup::init(csbFile); }

void AbstractSpecialOfferDialog::showDialog(engine::Node* container) {
    GAME_ASSERT(container != nullptr, "container != nullptr && \"Container shouldn't be null\"");
    m_container = container;
    // Lets a dialog that comes back through `reshow` be closed again.
    m_isHiding = false;
    container->addChild(this);
    show();
}

void AbstractSpecialOfferDialog::hideDialog(Code code) {
    if (m_isHiding || m_hasReported) {
        return;
    }
    m_isHiding = true;
    playPopupDisappearSFX();
    // The dialog's own timeline: it goes with the dialog, so it holds no reference to it.
    playHideAnimation([this, code] { hide(code); });
}

void AbstractSpecialOfferDialog::hide(Code code) {
    if (m_hasReported) {
        return;
    }
    // Set before the callback, so that a call to `hide` from within it returns at once.
    m_hasReported = true;
    // The callback may end the last outside reference to the dialog.
    engine::RefPtr<AbstractSpecialOfferDialog> keep(this);
    if (m_resultCallback) {
        m_resultCallback(sOfferResponseData{&m_offer, code});
    }
    removeFromParent(true);
}

void AbstractSpecialOfferDialog::closePopupImpl() {
    if (m_isHiding || m_hasReported) {
        return;
    }
    playButtonClickSFX();
    hideDialog(Code::CANCELLED);
}

void AbstractSpecialOfferDialog::reshow() {
    if (m_hasReported || m_container == nullptr) {
        return;
    }
    // Leaving the parent may drop the last reference, and the dialog is still needed for the next
    // line.
    engine::RefPtr<AbstractSpecialOfferDialog> keep(this);
    removeFromParent(false);
    showDialog(m_container);
}
