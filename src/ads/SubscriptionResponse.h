#pragma once

#include <cstdint>

// How a mailing-list subscription ended; handed once to the caller's function.
enum class SubscriptionResponse : int32_t {
    SUCCESS = 0,             // the service accepted the address
    FAILED = 1,              // no answer, an error status or an empty body
    ALREADY_SUBSCRIBED = 2,  // accepted from this device before: nothing was sent
    EMPTY_EMAIL = 3,         // no address: nothing was sent
};
