#pragma once

#include <cstdint>

// One configured offer and its running state; defined by the special-offer model.
class SpecialOfferDataModel;

// What a special-offer listener receives: the offer the result is about and how it ended.
struct sOfferResponseData {
    enum class eResponseCode : uint8_t {
        ACTIVATED = 0,
        NOT_ENOUGH_GEMS = 1,
        FINISHED = 2,
        CANCELLED = 3,
        DISABLED = 4,
        ALREADY_ACTIVE = 5,
        NOT_FOUND = 6,
        VIDEO_FAILED = 7,
        LIMIT_REACHED = 8,
        ALREADY_SHOWN = 9,
    };

    // Owned by the special-offer handler; null when no offer of the requested kind exists.
    const SpecialOfferDataModel* m_offerData = nullptr;
    eResponseCode m_responseCode = eResponseCode::ACTIVATED;
};
