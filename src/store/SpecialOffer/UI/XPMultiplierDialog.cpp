/*
 * Builds the dialog from its own scene and overrides the multiplier caption and the test for a
 * finished press.
 */
#include "store/SpecialOffer/UI/XPMultiplierDialog.h"

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/TextUtils.h"
#include "engine/ui/BitmapText.h"
#include "store/SpecialOfferDataModel.h"

XPMultiplierDialog* XPMultiplierDialog::create(const SpecialOfferDataModel& offer) {
    auto* dialog = new XPMultiplierDialog(offer);
    if (dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool XPMultiplierDialog::init() { return LimitedTimeSpecialOfferDialog::init(kScene); }

void XPMultiplierDialog::initMultiplier() {
    if (engine::ui::BitmapText* label = findMultiplierLabel(true)) {
        // A multiplier of 2 gives "2x" followed directly by the localized prompt, so a space
        // between them has to come from the translation.
        CommonModuleUtils::setCaptionAndFitBounds(label,
                                                  TextUtils::formatWithCommas<int>(m_offer.m_values.getMultiplier(), -1) +
                                                      "x" + LocalizationHandler::getLocalizedValue("SPECIAL_OFFER/XP_PROMPT", 0),
                                                  true);
    }
}

// True on Ended alone, so Began, Moved and Canceled do not count as a purchase press.
bool XPMultiplierDialog::purchaseButtonPressed(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    return type == engine::ui::Widget::TouchEventType::Ended;
}
