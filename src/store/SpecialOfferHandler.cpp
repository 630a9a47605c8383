#include "store/SpecialOfferHandler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Assert.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "services/analytics/AnalyticsHandler.h"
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

void SpecialOfferHandler::setOfferValues(SpecialOfferType kind, const sOfferValues& values) {
    sConfiguredOffer& offer = getInstance()->m_configuredOffers[kind];
    offer.model.m_type = kind;
    offer.values = values;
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
    // Running with its timer, or recorded as active by the host.
    const auto* offer = findOffer(getInstance()->m_configuredOffers, kind);
    return getInstance()->m_runningOffers.count(kind) != 0 || (offer != nullptr && offer->state.isActive);
}

bool SpecialOfferHandler::checkOfferLimits(SpecialOfferType kind) {
    const auto* offer = findOffer(getInstance()->m_configuredOffers, kind);
    return offer != nullptr && offer->state.isWithinLimits;
}

bool SpecialOfferHandler::isSpecialOfferActivationMethodVideoAd(SpecialOfferType kind) {
    const auto* offer = findOffer(getInstance()->m_configuredOffers, kind);
    return offer != nullptr && offer->state.needsVideoAd;
}

int SpecialOfferHandler::getMultiplier(SpecialOfferType kind) {
    const auto* offer = findOffer(getInstance()->m_configuredOffers, kind);
    return offer != nullptr ? offer->values.multiplier : 1;
}

SpecialOfferActivationMethod SpecialOfferHandler::getOfferActivationMethodByType(SpecialOfferType kind) {
    auto* offer = findOffer(getInstance()->m_configuredOffers, kind);
    if (offer == nullptr) {
        return SpecialOfferActivationMethod::NONE;
    }
    offer->currentActivationMethod =
        offer->state.needsVideoAd ? SpecialOfferActivationMethod::VIDEO_AD : offer->values.otherActivationMethod;
    return offer->currentActivationMethod;
}

void SpecialOfferHandler::postOfferEvent(SpecialOfferType kind, const char* suffix) {
    const auto* offer = findOffer(getInstance()->m_configuredOffers, kind);
    if (offer == nullptr) {
        return;
    }
    const char* prefix = "";
    switch (offer->currentActivationMethod) {
        case SpecialOfferActivationMethod::VIDEO_AD:
            prefix = "_VideoAd";
            break;
        case SpecialOfferActivationMethod::SECONDARY_CURRENCY:
            prefix = "_Gems";
            break;
        case SpecialOfferActivationMethod::IAP:
            prefix = "_IAP";
            break;
        case SpecialOfferActivationMethod::NONE:
            break;
    }
    AnalyticsHandler::postCustomEvent(offer->values.name + prefix + suffix, "1", true);
}

void SpecialOfferHandler::postOfferAppearanceEvent(SpecialOfferType kind, SpecialOfferActivationMethod /*method*/) {
    postOfferEvent(kind, "_Shown");
}

void SpecialOfferHandler::postOfferActivationEvent(SpecialOfferType kind, SpecialOfferActivationMethod /*method*/) {
    postOfferEvent(kind, "_Activated");
}

void SpecialOfferHandler::updateOfferLimitsBy(SpecialOfferType kind, int count) {
    if (auto* offer = findOffer(getInstance()->m_configuredOffers, kind)) {
        offer->limitsCount += count;
    }
}

int SpecialOfferHandler::getOfferLimitsCount(SpecialOfferType kind) {
    const auto* offer = findOffer(getInstance()->m_configuredOffers, kind);
    return offer != nullptr ? offer->limitsCount : 0;
}

bool SpecialOfferHandler::showOfferDialog(engine::Node* /*parent*/, SpecialOfferType kind, bool /*countShowing*/) {
    using Code = sOfferResponseData::eResponseCode;
    sOfferResponseData result;
    result.m_responseCode = Code::NOT_FOUND;
    if (const auto* offer = findOffer(getInstance()->m_configuredOffers, kind)) {
        result.m_offerData = &offer->model;
        if (isOfferActive(kind)) {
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

// --- Running offers as the game scene shows them ---------------------------------------------

long long SpecialOfferHandler::getOfferTimeLeft(SpecialOfferType type) {
    const auto& running = getInstance()->m_runningOffers;
    const auto found = running.find(type);
    return found != running.end() ? found->second.secondsLeft : 0;
}

int SpecialOfferHandler::runningMultiplier(SpecialOfferType type) {
    const auto& running = getInstance()->m_runningOffers;
    const auto found = running.find(type);
    return found != running.end() ? found->second.multiplier : 1;
}

int SpecialOfferHandler::getXpMultiplier() { return runningMultiplier(SpecialOfferType::XP_MULTIPLIER); }

int SpecialOfferHandler::getWinMultiplier() { return runningMultiplier(SpecialOfferType::WIN_MULTIPLIER); }

int SpecialOfferHandler::getFreeSpinMultiplier() { return runningMultiplier(SpecialOfferType::FREE_SPINS_MULTIPLIER); }

void SpecialOfferHandler::setRunningOffer(SpecialOfferType type, long long secondsLeft, int multiplier) {
    getInstance()->m_runningOffers[type] = RunningOffer{secondsLeft, multiplier};
}

void SpecialOfferHandler::endRunningOffer(SpecialOfferType type) { getInstance()->m_runningOffers.erase(type); }

bool SpecialOfferHandler::showOfferBadge(engine::Node* layer, SpecialOfferType type) {
    if (layer == nullptr) {
        return false;
    }
    SpecialOfferHandler* handler = getInstance();
    // Badges of a scene that has gone are forgotten here.
    auto& badges = handler->m_activeBadges;
    badges.erase(std::remove_if(badges.begin(), badges.end(), [](const ActiveBadge& badge) { return !badge.node; }),
                 badges.end());
    engine::Node* badge = engine::Node::create();
    badge->setName("SpecialOfferBadge_" + std::to_string(static_cast<int>(type)));
    badge->setPosition(handler->m_offerAdjustment);
    layer->addChild(badge);
    handler->m_activeBadges.push_back(ActiveBadge{type, engine::WeakRef<engine::Node>(badge)});
    return true;
}

bool SpecialOfferHandler::hideOfferBadge(SpecialOfferType type) {
    auto& badges = getInstance()->m_activeBadges;
    const auto found = std::find_if(badges.begin(), badges.end(),
                                    [type](const ActiveBadge& badge) { return badge.type == type && badge.node; });
    if (found == badges.end()) {
        return false;
    }
    found->node->removeFromParent(true);
    badges.erase(found);
    return true;
}

engine::Node* SpecialOfferHandler::getActiveBadge(SpecialOfferType type) {
    for (const ActiveBadge& badge : getInstance()->m_activeBadges) {
        if (badge.type == type && badge.node) {
            return badge.node.get();
        }
    }
    return nullptr;
}

void SpecialOfferHandler::adjustForBannerView(const engine::Vec2& offset) {
    SpecialOfferHandler* handler = getInstance();
    if (handler->m_offerAdjustment != engine::Vec2()) {
        return;
    }
    for (const ActiveBadge& badge : handler->m_activeBadges) {
        if (badge.node) {
            badge.node->setPosition(badge.node->getPosition() + offset);
        }
    }
    handler->m_offerAdjustment = offset;
}

void SpecialOfferHandler::discardBannerViewAdjustment() {
    SpecialOfferHandler* handler = getInstance();
    for (const ActiveBadge& badge : handler->m_activeBadges) {
        if (badge.node) {
            badge.node->setPosition(badge.node->getPosition() - handler->m_offerAdjustment);
        }
    }
    handler->m_offerAdjustment = engine::Vec2();
}

void SpecialOfferHandler::resetRunningOffers() {
    SpecialOfferHandler* handler = getInstance();
    handler->m_runningOffers.clear();
    handler->m_activeBadges.clear();
    handler->m_offerAdjustment = engine::Vec2();
}
