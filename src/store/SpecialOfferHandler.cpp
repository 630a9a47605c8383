#include "store/SpecialOfferHandler.h"

#include <algorithm>

#include "store/ISpecialOfferListener.h"

namespace {

std::vector<ISpecialOfferListener*>& listeners() {
    static std::vector<ISpecialOfferListener*> s_listeners;
    return s_listeners;
}

}  // namespace

void SpecialOfferHandler::registerListener(ISpecialOfferListener* listener) {
    if (!isListenerRegistered(listener)) {
        listeners().push_back(listener);
    }
}

void SpecialOfferHandler::unregisterListener(ISpecialOfferListener* listener) {
    auto& all = listeners();
    auto found = std::find(all.begin(), all.end(), listener);
    if (found != all.end()) {
        all.erase(found);
    }
}

void SpecialOfferHandler::notifyListeners(const sOfferResponseData& result) {
    const std::vector<ISpecialOfferListener*> snapshot = listeners();
    for (ISpecialOfferListener* listener : snapshot) {
        if (isListenerRegistered(listener)) {
            listener->onSpecialOfferResult(result);
        }
    }
}

bool SpecialOfferHandler::isListenerRegistered(const ISpecialOfferListener* listener) {
    const auto& all = listeners();
    return std::find(all.begin(), all.end(), listener) != all.end();
}
