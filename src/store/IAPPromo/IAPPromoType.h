#pragma once

#include <cstdint>

// What triggers a purchase promotion, from the row's lower-cased "Type" text ("firsttime",
// "lowcoins"); a row of any other text is dropped.
enum class IAPPromoType : uint8_t { FIRST_TIME = 0, LOW_COINS = 1, UNDEFINED = 2 };
