#pragma once

// Where the request for the store's product list stands. The values are what the pending-purchase
// link and the shops compare against, so they are fixed.
enum class ProductsVerificationState : int {
    VERIFIED = 1,      // the product list arrived and was applied to the catalogue
    VERIFYING = 2,     // the request was sent, no answer yet
    NOT_VERIFIED = 3,  // before the first request, and after a failed one
};
