#pragma once

struct sOfferResponseData;

// Receiver of special-offer results. The special-offer handler calls every registered
// listener for every result, whichever offer it concerns.
class ISpecialOfferListener {
public:
    virtual ~ISpecialOfferListener() = default;
    virtual void onSpecialOfferResult(const sOfferResponseData& /*result*/) {}
};
