/*
 * Creates the dialog autoreleased, or returns null when the base class's init fails with this
 * scene.
 */
#include "store/SpecialOffer/UI/WinMultiplierDialog.h"

WinMultiplierDialog* WinMultiplierDialog::create(const SpecialOfferDataModel& offer) {
    auto* dialog = new WinMultiplierDialog(offer);
    if (dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool WinMultiplierDialog::init() { return LimitedTimeSpecialOfferDialog::init(kScene); }

