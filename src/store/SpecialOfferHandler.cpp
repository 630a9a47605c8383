#include "store/SpecialOfferHandler.h"

#include <algorithm>
#include <utility>

#include "engine/base/Assert.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "store/ISpecialOfferListener.h"
#include "store/sOfferResponseData.h"

namespace {

// The button dies with its scene; a live one means this scene already has it.
engine::WeakRef<SpecialOfferButton> s_sceneButton;

std::vector<ISpecialOfferListener*>& listeners() {
    static std::vector<ISpecialOfferListener*> s_listeners;
    return s_listeners;
}

}  // namespace

SpecialOfferButton* SpecialOfferHandler::showSpecialOfferButton(engine::Node* parent, const engine::Vec2& position,
                                                                SpecialOfferButton::ButtonCB onPressed,
                                                                SpecialOfferButton::ShowCB onShow,
                                                                SpecialOfferButton::HideCB onHide) {
    GAME_ASSERT(!s_sceneButton, "Button already exists. Do not call it twice per scene");
    SpecialOfferButton* button = SpecialOfferButton::create();
    button->setCallbacks(std::move(onPressed), std::move(onShow), std::move(onHide));
    button->setPosition(position);
    parent->addChild(button);
    s_sceneButton.reset(button);
    return button;
}

void SpecialOfferHandler::startOfferByPendingIAPItemObjectId(engine::Node* /*layer*/,
                                                             const std::string& /*iapItemObjectId*/,
                                                             const std::function<void()>& done) {
    if (done) {
        done();
    }
}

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

SpecialOfferHandler* SpecialOfferHandler::getInstance() {
    static SpecialOfferHandler s_instance;
    return &s_instance;
}

SpecialOfferHandler* SpecialOfferHandler::resetOfferAdjustment() {
    m_offerAdjustment = engine::Vec2();
    return this;
}

// --- Offers that features propose ---------------------------------------------------------------

void SpecialOfferHandler::setOfferState(SpecialOfferType kind, const sOfferState& state) {
    sConfiguredOffer& offer = getInstance()->m_configuredOffers[kind];
    offer.model.m_type = kind;
    offer.state = state;
}

void SpecialOfferHandler::removeAllOffers() { getInstance()->m_configuredOffers.clear(); }

namespace {

template <typename Offers>
auto findOffer(Offers& offers, SpecialOfferType kind) {
    const auto found = offers.find(kind);
    return found == offers.end() ? nullptr : &found->second;
}

}  // namespace

bool SpecialOfferHandler::isOfferEnabled(SpecialOfferType kind) {
    const auto* offer = findOffer(getInstance()->m_configuredOffers, kind);
    return offer != nullptr && offer->state.isEnabled;
}

bool SpecialOfferHandler::isOfferActive(SpecialOfferType kind) {
    const auto* offer = findOffer(getInstance()->m_configuredOffers, kind);
    return offer != nullptr && offer->state.isActive;
}

bool SpecialOfferHandler::checkOfferLimits(SpecialOfferType kind) {
    const auto* offer = findOffer(getInstance()->m_configuredOffers, kind);
    return offer != nullptr && offer->state.isWithinLimits;
}

bool SpecialOfferHandler::isSpecialOfferActivationMethodVideoAd(SpecialOfferType kind) {
    const auto* offer = findOffer(getInstance()->m_configuredOffers, kind);
    return offer != nullptr && offer->state.needsVideoAd;
}

bool SpecialOfferHandler::showOfferDialog(engine::Node* /*parent*/, SpecialOfferType kind, bool /*countShowing*/) {
    using Code = sOfferResponseData::eResponseCode;
    sOfferResponseData result;
    result.m_responseCode = Code::NOT_FOUND;
    if (const auto* offer = findOffer(getInstance()->m_configuredOffers, kind)) {
        result.m_offerData = &offer->model;
        if (offer->state.isActive) {
            result.m_responseCode = Code::ALREADY_ACTIVE;
        } else if (!offer->state.isEnabled) {
            result.m_responseCode = Code::DISABLED;
        } else if (!offer->state.isWithinLimits) {
            result.m_responseCode = Code::LIMIT_REACHED;
        }
    }
    notifyListeners(result);
    return false;
}
