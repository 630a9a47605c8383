#pragma once

#include <vector>

class ISpecialOfferListener;
struct sOfferResponseData;

// The special offers' result announcements: every registered listener hears
// every result, whatever offer it concerns. Main thread only.
class SpecialOfferHandler {
public:
    // Appends the listener unless it is already registered.
    static void registerListener(ISpecialOfferListener* listener);
    // Removes the first occurrence; an unknown listener is ignored.
    static void unregisterListener(ISpecialOfferListener* listener);
    // Tells the listeners registered when the call began; one that unregisters
    // meanwhile is skipped.
    static void notifyListeners(const sOfferResponseData& result);
    static bool isListenerRegistered(const ISpecialOfferListener* listener);

    SpecialOfferHandler() = delete;
};
