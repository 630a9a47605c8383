/*
 * Builds the dialog from its own scene and hands it out autoreleased; when `init` fails it is
 * deleted and the caller gets null.
 */
#include "store/SpecialOffer/UI/FreeSpinsMultiplierDialog.h"

FreeSpinsMultiplierDialog* FreeSpinsMultiplierDialog::create(const SpecialOfferDataModel& offer) {
    auto* dialog = new FreeSpinsMultiplierDialog(offer);
    if (dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool FreeSpinsMultiplierDialog::init() { return LimitedTimeSpecialOfferDialog::init(kScene); }

