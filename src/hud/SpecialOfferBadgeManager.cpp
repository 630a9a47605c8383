/*
 * Ties the special-offer events to badge drawing and to the look of the HUD's win. The constructor
 * puts up the layer, subscribes, and then shows the badges of offers already active. Events pass
 * through one shared lambda, which checks the scene and the payload before it calls the handler
 * with the offer type.
 */
#include "hud/SpecialOfferBadgeManager.h"

#include "commonui/ViewManager.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "hud/HudLayer.h"
#include "store/SpecialOfferHandler.h"
#include "store/sOfferEventData.h"

SpecialOfferBadgeManager::SpecialOfferBadgeManager(HudLayer* hudLayer, PlayerProgressManager&, IOutcomeStorage&)
    : m_hudLayer(hudLayer) {
    GAME_ASSERT(m_hudLayer != nullptr, "hudLayer should not be Null.");
    m_specialOfferBadgeLayer = engine::Layer::create();
    GAME_ASSERT(m_specialOfferBadgeLayer.get() != nullptr, "SpecialOfferBadgeLayer instance should not be Null.");
    m_hudLayer->addChild(m_specialOfferBadgeLayer.get(), kBadgeLayerZOrder);
    SpecialOfferHandler::registerListener(this);

    addListener(SpecialOfferHandler::kOfferStartEvent, &SpecialOfferBadgeManager::showBadge);
    addListener(SpecialOfferHandler::kOfferEndEvent, &SpecialOfferBadgeManager::hideBadge);
    addListener(SpecialOfferHandler::kOfferTimerTickEvent, &SpecialOfferBadgeManager::onOfferTick);

    // An offer already active may have sent its start event before the listeners existed, so its
    // badge is shown directly, without the game-scene check the listeners make.
    for (SpecialOfferType type : {SpecialOfferType::FREE_SPINS_MULTIPLIER, SpecialOfferType::WIN_MULTIPLIER,
                                  SpecialOfferType::XP_MULTIPLIER}) {
        if (SpecialOfferHandler::isOfferActive(type)) {
            showBadge(type);
        }
    }
}

SpecialOfferBadgeManager::~SpecialOfferBadgeManager() {
    SpecialOfferHandler::unregisterListener(this);
    // The listeners' lambdas capture this object, so they must leave the dispatcher before it is
    // gone. Without a director there is no dispatcher to ask.
    if (engine::Director::hasInstance()) {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const auto& listener : m_eventListeners) {
            dispatcher->removeEventListener(listener.get());
        }
    }
}

void SpecialOfferBadgeManager::addListener(const char* eventName,
                                           void (SpecialOfferBadgeManager::*handler)(SpecialOfferType)) {
    auto* listener = engine::CustomEventListener::create(eventName, [this, handler](engine::CustomEvent* event) {
        if (!ViewManager::isGameSceneLoaded()) {
            return;
        }
        const auto* data = static_cast<const sOfferEventData*>(event->getUserData());
        GAME_ASSERT(data != nullptr, "Userdata should not be NULL");
        (this->*handler)(data->type);
    });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener,
                                                                                             kListenerPriority);
    // Kept so that the destructor can remove exactly these listeners.
    m_eventListeners.emplace_back(listener);
}

void SpecialOfferBadgeManager::showBadge(SpecialOfferType type) {
    SpecialOfferHandler::showOfferBadge(m_specialOfferBadgeLayer.get(), type);
    // The win look is switched on here and off in hideBadge under the same condition; the two have
    // to stay paired.
    if (type == SpecialOfferType::WIN_MULTIPLIER) {
        m_hudLayer->winInBadgeMode(true);
    }
}

void SpecialOfferBadgeManager::hideBadge(SpecialOfferType type) {
    SpecialOfferHandler::hideOfferBadge(type);
    if (type == SpecialOfferType::WIN_MULTIPLIER) {
        m_hudLayer->winInBadgeMode(false);
    }
}
