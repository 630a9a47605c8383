#pragma once

#include <cstdint>

// How the level-up popup's multiplier offer stands when the popup opens.
enum class LevelUpOfferActivationType : uint8_t {
    NoOffer = 0,
    OfferActive = 1,          // already active: the bonus is multiplied at once and the timer runs
    OfferByVideo = 2,         // a tap on the movie clapper lets the opener play a video
    OfferBySpecialOffer = 3,  // a tap on the special-offer picture lets the opener run the offer
};
