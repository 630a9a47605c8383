#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "store/ISpecialOfferListener.h"
#include "store/SpecialOfferType.h"

namespace engine {
class CustomEvent;
class Layer;
}  // namespace engine

class IOutcomeStorage;
class HudLayer;
class PlayerProgressManager;

// Keeps the HUD's special-offer badges in step with the offers: the badges of the offers running
// when the game scene starts, then one more or one fewer on each "OFFER_START" / "OFFER_END".
// The special-offer handler draws them in a layer this manager puts on the HUD; while the
// win-multiplier badge shows, the HUD's total win takes its badge look. The director's
// dispatcher delivers offer events in every scene, so they count only while the game scene runs.
class SpecialOfferBadgeManager : public ISpecialOfferListener {
public:
    static constexpr int kBadgeLayerZOrder = 2;
    static constexpr int kListenerPriority = 2;

    // Only the HUD is used. The game scene hands in its player and its GameOutcomeStorage (any
    // outcome storage will do: it is not asked anything).
    SpecialOfferBadgeManager(HudLayer* hudLayer, PlayerProgressManager& playerProgressManager,
                             IOutcomeStorage& gameOutcomeStorage);
    ~SpecialOfferBadgeManager() override;
    SpecialOfferBadgeManager(const SpecialOfferBadgeManager&) = delete;
    SpecialOfferBadgeManager& operator=(const SpecialOfferBadgeManager&) = delete;

    void showBadge(SpecialOfferType type);
    void hideBadge(SpecialOfferType type);

    engine::Layer* getBadgeLayer() const { return m_specialOfferBadgeLayer.get(); }

private:
    void addListener(const char* eventName, void (SpecialOfferBadgeManager::*handler)(SpecialOfferType));
    void onOfferTick(SpecialOfferType) {}

    HudLayer* m_hudLayer;
    engine::RefPtr<engine::Layer> m_specialOfferBadgeLayer;
    std::vector<engine::RefPtr<engine::EventListener>> m_eventListeners;
};
