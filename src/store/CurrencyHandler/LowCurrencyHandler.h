#pragma once

#include <functional>
#include <memory>

#include "commonui/Currency.h"
#include "core/Singleton.h"

class IEngineDelegate;

namespace engine {
class Node;
}

// Called once when a low-currency sequence ends, whether or not something was bought.
using LowCurrencyCloseCB = std::function<void()>;

// The "not enough coins / gems" popup: offers the tabbed shop on the matching tab, credits what
// the player buys there through the engine delegate and then calls the caller's close callback.
// Main thread only.
class LowCurrencyHandler : public Singleton<LowCurrencyHandler> {
public:
    static constexpr const char* kNotInitializedRule = "LowCurrencyHandler should be initialized first";

    // Lets go of the engine delegate, so that a later launch in the process never credits an
    // earlier launch's progress.
    static void destroyInstance();
    // Replaces an earlier delegate; the store's start-up calls it.
    void initialize(const std::shared_ptr<IEngineDelegate>& engineDelegate);
    static void showLowCurrencyPopup(Currency currency, engine::Node* parent, const LowCurrencyCloseCB& closeCallback);
    static void lowCurrencyDialogCallback(bool openShop, Currency currency, engine::Node* parent,
                                          const LowCurrencyCloseCB& closeCallback);
    // The end of the shop it opened: a positive amount is credited through the engine delegate,
    // then the sequence closes.
    static void onShopClosed(Currency currency, long long amount, const LowCurrencyCloseCB& closeCallback);

    LowCurrencyHandler(const LowCurrencyHandler&) = delete;
    LowCurrencyHandler& operator=(const LowCurrencyHandler&) = delete;

private:
    friend class Singleton<LowCurrencyHandler>;
    LowCurrencyHandler() = default;
    ~LowCurrencyHandler() = default;

    std::shared_ptr<IEngineDelegate> m_engineDelegate;
};
