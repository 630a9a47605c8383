/*
 * Fills the round's opening hint: a description fitted to its label, then the free spins and the
 * picks, each as an amount with a suffix. create() supplies the record and the texts, the base
 * class loads the scene, and its init() then calls initialUISetup() here, where the labels can be
 * found.
 */
#include "bonusui/hud/hints/BonusGameHUDHintPopup.h"

#include "commonui/CommonModuleUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/ui/BitmapText.h"

namespace {

// The amount label gets `amount`, and its suffix label `suffix`; without a suffix label the
// amount label reads both.
void fillAmount(engine::Node* root, const char* amountName, const char* suffixName, const std::string& amount,
                const std::string& suffix) {
    // Without the amount label nothing is written, and a suffix label keeps whatever text the
    // scene gave it.
    auto* amountLabel = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(root, amountName);
    if (amountLabel == nullptr) {
        return;
    }
    if (auto* suffixLabel = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(root, suffixName)) {
        suffixLabel->setString(suffix);
        amountLabel->setString(amount);
    } else {
        // The amount "10" with the suffix "free spins" reads "10 free spins"; the space is added
        // here, so the suffix needs none of its own.
        amountLabel->setString(amount + " " + suffix);
    }
}

}  // namespace

BonusGameHUDHintPopup* BonusGameHUDHintPopup::create(const BonusGameHUDHintPopupConfig& record,
                                                     const HintPopUpTextConfig& texts) {
    return createElement<BonusGameHUDHintPopup>(record, texts);
}

bool BonusGameHUDHintPopup::init(const HintPopUpTextConfig& texts) { return BasicHintPopup::init(texts); }

void BonusGameHUDHintPopup::initialUISetup(const HintPopUpTextConfig& texts) {
    // The description is optional in the scene. The fit comes after setString() because it is
    // handed only the label and has to work on the text already in it.
    if (auto* description = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_csbNode,
                                                                                             "txtDescription")) {
        description->setString(texts.descriptionText);
        CommonModuleUtils::autofitString(description);
    }
    fillAmount(m_csbNode, "txtFreeSpinsAmount", "txtFreeSpinsSuffix", texts.freeSpinsAmountText,
               texts.freeSpinsSuffixText);
    // The amount is the same picksTotalText the counter hints use, but the suffix is
    // picksSuffixText, not their picksCounterSuffixText, although the label name is the same.
    fillAmount(m_csbNode, "txtPicksAmount", "txtPicksSuffix", texts.picksTotalText, texts.picksSuffixText);
}
