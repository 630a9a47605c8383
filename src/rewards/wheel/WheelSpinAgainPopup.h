#pragma once

#include <memory>
#include <string>

#include "rewards/wheel/WheelSpinOfferPopup.h"

// The re-spin offer, made right after a wheel spin: one more spin for a video, gems or a
// purchase, as the base popup chooses. Its scene is "SpinAgainOffer.csb".
class WheelSpinAgainPopup : public WheelSpinOfferPopup {
public:
    static constexpr const char* kScene = "SpinAgainOffer.csb";

    // Autoreleased; null when the popup cannot be initialised. The caller shows it.
    static WheelSpinAgainPopup* create(const WheelSpinOfferModel* offer, const std::shared_ptr<IEngineDelegate>& delegate,
                                       const WheelSpinOfferCloseCB& onClosed);
    ~WheelSpinAgainPopup() override = default;

    using WheelSpinOfferPopup::init;
    bool init() override;
    // Adds the crash-report line of the end (whether it was for too few gems) first.
    void hideDialog(CloseStatus status) override;

private:
    WheelSpinAgainPopup(const WheelSpinOfferModel* offer, const std::shared_ptr<IEngineDelegate>& delegate,
                        const WheelSpinOfferCloseCB& onClosed)
        : WheelSpinOfferPopup(offer, delegate, onClosed) {}
};
