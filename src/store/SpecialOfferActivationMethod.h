#pragma once

#include <cstdint>

// How the player activates a special offer. The values are those of the configuration's
// "offerActivationType", so they are fixed.
enum class SpecialOfferActivationMethod : uint8_t {
    NONE = 0,
    VIDEO_AD = 1,            // "VideoAd": watching a rewarded video to its end
    SECONDARY_CURRENCY = 2,  // "SecondaryCurrency": paying the offer's gem price
    IAP = 3,                 // "IAP": buying the store item the offer names
};
