#pragma once

#include <memory>
#include <string>

#include "rewards/wheel/WheelSpinOfferPopup.h"

// The speed-up offer, made while the wheel counts down: for the next hours (or days) the wheel
// comes round every so many minutes (or hours), and a spin comes at once. One pay button, whose
// content follows the method the base popup chose. Its scene is "SpeedUpOffer.csb".
class SpeedUpOfferPopup : public WheelSpinOfferPopup {
public:
    static constexpr const char* kScene = "SpeedUpOffer.csb";
    // The pay button's share of height by which the offer panel moves down when the button
    // shows a price (it is taller than the video one).
    static constexpr float kPanelDropOfButtonHeight = 0.3f;

    // Autoreleased; null when the popup cannot be initialised (no parameters for the chosen
    // method among them). The caller shows it.
    static SpeedUpOfferPopup* create(const WheelSpinOfferModel* offer, const std::shared_ptr<IEngineDelegate>& delegate,
                                     const WheelSpinOfferCloseCB& onClosed);
    ~SpeedUpOfferPopup() override = default;

    using WheelSpinOfferPopup::init;
    bool init() override;
    void updatePopupState(engine::Node* popupNode);

    // The wheel period's number and unit key: minutes, or whole hours.
    static std::pair<int, std::string> timerCaption(int timerMinutes);
    // The duration's number and unit key: hours, or whole days.
    static std::pair<int, std::string> durationCaption(int durationHours);

private:
    SpeedUpOfferPopup(const WheelSpinOfferModel* offer, const std::shared_ptr<IEngineDelegate>& delegate,
                      const WheelSpinOfferCloseCB& onClosed)
        : WheelSpinOfferPopup(offer, delegate, onClosed) {}
};
