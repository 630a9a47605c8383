#pragma once

#include <cstdint>

// What a purchase promotion gives, from the row's lower-cased "Offer" text: the same coins for a
// lower price ("price") or more coins for the price ("coins"); a row of any other text is dropped.
enum class IAPPromoOffer : uint8_t { NONE = 0, PRICE = 1, COINS = 2 };
