#pragma once

#include <functional>
#include <memory>

#include "store/ISpecialOfferListener.h"

// Turns the special-offer listener interface into one replaceable callback. A command that
// shows an offer mid-sequence embeds one, sets the callback and registers the listener with
// the special-offer handler; the listener never registers or unregisters itself.
class SpecialOfferResultListener : public ISpecialOfferListener {
public:
    using ResultCallback = std::function<void(const sOfferResponseData&)>;

    SpecialOfferResultListener();
    ~SpecialOfferResultListener() override;

    // Replaces the held callback with a copy of the argument.
    void addSpecialOfferResultCallback(const ResultCallback& callback);
    void removeSpecialOfferResultCallback();
    bool hasSpecialOfferResultCallback() const { return m_callback != nullptr; }

    // Calls the held callback, if any. The callback may remove or replace itself, or destroy
    // this listener's owner: the call keeps the callable it started with alive until it returns.
    void onSpecialOfferResult(const sOfferResponseData& result) override;

private:
    std::shared_ptr<const ResultCallback> m_callback;
};
