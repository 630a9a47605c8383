#pragma once

#include <map>

#include "engine/base/RefPtr.h"

#include "gamescene/IBonusGamePlacer.h"

namespace engine {
class Layer;
class Node;
}  // namespace engine

class BannerAdManager;
class BonusWheelManager;
class GridProvider;
class HudLayer;

// Puts a bonus game's layer into the HUD's bonus game container and, while the game plays, hides
// and pauses the reel grid and the HUD's bottom panel and turns off what must not be touched
// (HUD buttons, the 2x button, the bonus wheel button, banners, offer badges). The bottom panel's
// children keep the visibility they had before the first hide, so a child hidden then stays
// hidden after the game. Held by a shared pointer by the bonus game's command and its layer.
// Main thread only.
class BonusGamePlacer : public IBonusGamePlacer {
public:
    // Every reference and pointer must outlive the placer; the jackpot icon may be null.
    BonusGamePlacer(BannerAdManager& bannerAdManager, BonusWheelManager& bonusWheelManager, HudLayer* hudLayer,
                    engine::Layer* notificationsLayer, engine::Node* jackpotIcon, GridProvider& gridProvider);
    BonusGamePlacer(const BonusGamePlacer&) = delete;
    BonusGamePlacer& operator=(const BonusGamePlacer&) = delete;

    // The top panel and the jackpot icon stay on screen exactly when showTopPanel is set.
    void placeBonusGameLayer(engine::Node* layer, bool showTopPanel) override;
    // Shows what placing turned off, the HUD buttons only unless keepButtonsDisabled is set, and
    // takes the layer out with cleanup.
    void removeBonusGameLayer(engine::Node* layer, bool keepButtonsDisabled) override;
    // At every round start; only the first call saves the bottom panel's visibilities.
    void hideViviDozaComponents() override;
    // Restores the saved visibilities and forgets them; a bottom-panel child added since the
    // first hide is a contract violation.
    void showViviDozaComponents() override;

    engine::Node* getBonusGameLayer() const { return m_bonusGameLayer; }

private:
    // Static: removing the layer may release the last holder of this placer.
    static void checkSpecialOfferRewards(bool visible);
    // Depth first over the children when recursive; a null node is skipped.
    static void pauseNode(engine::Node* node, bool recursive);
    static void resumeNode(engine::Node* node, bool recursive);
    void setSlotGameVisible(bool visible) const;

    engine::Node* m_bonusGameLayer = nullptr;
    HudLayer* m_hudLayer;
    BannerAdManager& m_bannerAdManager;
    BonusWheelManager& m_bonusWheelManager;
    engine::Layer* m_notificationsLayer;
    // Held: the scene may drop its jackpot icon (a jackpot data reset) while the game waits.
    engine::RefPtr<engine::Node> m_jackpotIcon;
    GridProvider& m_gridProvider;
    // Keyed by the node only to find it again; never dereferenced.
    std::map<const engine::Node*, bool> m_savedVisibility;
};
