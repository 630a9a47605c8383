#include "rewards/wheel/WheelSpinOfferModel.h"

#include "core/ConfigRule.h"

void WheelSpinOfferModel::validate() const {
    CONFIG_RULE(!m_bEnabled || m_activationMethod != ActivationMethod::NONE,
                "Activation method is not set for offer but offer is enabled. Disable offer or set activation method!!");
    CONFIG_RULE(m_activationMethod != ActivationMethod::VIDEO_AD || hasParamsFor(ActivationMethod::SECONDARY_CURRENCY),
                "'VideoAd' falls back to 'SecondaryCurrency' if videoAd isn't available, but it's not configured in "
                "ActivationMethodParams!");
    // The offer popup can end with a method other than the row's own (a missing video falls back
    // to gems, a purchase to gems and video), and the handlers then read that method's entry:
    // an enabled offer carries every entry its popup can end with.
    if (!m_bEnabled) {
        return;
    }
    CONFIG_RULE(hasParamsFor(m_activationMethod), "An enabled offer needs ActivationMethodParams for its own method");
    if (m_activationMethod == ActivationMethod::IAP) {
        CONFIG_RULE(hasParamsFor(ActivationMethod::SECONDARY_CURRENCY),
                    "'IAP' falls back to 'SecondaryCurrency', but it's not configured in ActivationMethodParams!");
        CONFIG_RULE(hasParamsFor(ActivationMethod::VIDEO_AD),
                    "'IAP' falls back to 'VideoAd', but it's not configured in ActivationMethodParams!");
    }
}
