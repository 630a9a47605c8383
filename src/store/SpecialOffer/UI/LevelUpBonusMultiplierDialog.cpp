/*
 * Builds the level-up variant of the timed offer dialog, changing only the scene and the
 * multiplier caption and leaving the rest to its base class.
 */
#include "store/SpecialOffer/UI/LevelUpBonusMultiplierDialog.h"

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/TextUtils.h"
#include "engine/ui/BitmapText.h"
#include "store/SpecialOfferDataModel.h"

LevelUpBonusMultiplierDialog* LevelUpBonusMultiplierDialog::create(const SpecialOfferDataModel& offer) {
    auto* dialog = new LevelUpBonusMultiplierDialog(offer);
    if (dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    // A failed init never reached autorelease, so the object is deleted by hand.
    delete dialog;
    return nullptr;
}

bool LevelUpBonusMultiplierDialog::init() { return LimitedTimeSpecialOfferDialog::init(kScene); }

void LevelUpBonusMultiplierDialog::initMultiplier() {
    // Accepts only a direct child of the popup. For a factor of 2 the caption is "x2" followed by
    // the localized prompt.
    if (engine::ui::BitmapText* label = findMultiplierLabel(true)) {
        CommonModuleUtils::setCaptionAndFitBounds(
            label,
            "x" + TextUtils::formatWithCommas<int>(m_offer.m_values.getMultiplier(), -1) +
                LocalizationHandler::getLocalizedValue("TEXT_LEVELUP_OFFER_PROMPT", 0),
            true);
    }
}
