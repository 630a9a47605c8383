/*
 * Holds at most one callback and passes special-offer results on to it, doing nothing while none
 * is set.
 */
#include "store/SpecialOfferResultListener.h"

#include "store/sOfferResponseData.h"

SpecialOfferResultListener::SpecialOfferResultListener() = default;

SpecialOfferResultListener::~SpecialOfferResultListener() = default;

void SpecialOfferResultListener::addSpecialOfferResultCallback(const ResultCallback& callback) {
    // An empty function is stored as null, so hasSpecialOfferResultCallback reports false and no
    // empty function is ever called.
    m_callback = callback ? std::make_shared<const ResultCallback>(callback) : nullptr;
}

void SpecialOfferResultListener::removeSpecialOfferResultCallback() {
    m_callback.reset();
}

void SpecialOfferResultListener::onSpecialOfferResult(const sOfferResponseData& result) {
    std::shared_ptr<const ResultCallback> callback = m_callback;
    if (callback) {
        (*callback)(result);
    }
}
