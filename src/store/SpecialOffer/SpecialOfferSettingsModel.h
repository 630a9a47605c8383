#pragma once

// The switches of the special offers, one row of the "SpecialOfferSettings" table.
struct SpecialOfferSettingsModel {
    // Closing an offer dialog without starting the offer first points out what was missed.
    bool m_showCancellationPopup = false;
};
