/*
 * Clears the screen for a bonus game and puts the machine back afterwards. placeBonusGameLayer()
 * turns off the HUD controls, banners and offer badges and adds the layer to the HUD's container;
 * removeBonusGameLayer() turns them on again and takes the layer out. The slot grid and the bottom
 * panel are handled apart from this by hideViviDozaComponents() and showViviDozaComponents(),
 * which the caller has to pair itself. The two pairs meet in m_bonusGameLayer, which placing sets,
 * hiding makes visible and removing forgets.
 */
#include "gamescene/BonusGamePlacer.h"

#include "engine/base/Assert.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "gamescene/WinlineLayer.h"
#include "hud/BannerAdManager.h"
#include "hud/BonusWheelManager.h"
#include "hud/HudLayer.h"
#include "store/SpecialOfferHandler.h"
#include "store/SpecialOfferType.h"

namespace {

void setVisibleIfPresent(engine::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

// The node, then (when recursive) each child's subtree in child order; a null node is skipped.
template <class Visit>
void forNodeAndChildren(engine::Node* node, bool recursive, const Visit& visit) {
    if (node == nullptr) {
        return;
    }
    // The callback runs while the parent's child list is being walked, so it must not add or
    // remove children.
    visit(node);
    if (recursive) {
        for (engine::Node* child : node->getChildren()) {
            forNodeAndChildren(child, true, visit);
        }
    }
}

}  // namespace

BonusGamePlacer::BonusGamePlacer(BannerAdManager& bannerAdManager, BonusWheelManager& bonusWheelManager,
                                 HudLayer* hudLayer, engine::Layer* notificationsLayer, engine::Node* jackpotIcon,
                                 GridProvider& gridProvider)
    : m_hudLayer(hudLayer),
      m_bannerAdManager(bannerAdManager),
      m_bonusWheelManager(bonusWheelManager),
      m_notificationsLayer(notificationsLayer),
      m_jackpotIcon(jackpotIcon),
      m_gridProvider(gridProvider) {}

void BonusGamePlacer::placeBonusGameLayer(engine::Node* layer, bool showTopPanel) {
    m_bonusGameLayer = layer;
    m_hudLayer->showTopPanel(showTopPanel);
    setVisibleIfPresent(m_jackpotIcon.get(), showTopPanel);
    m_hudLayer->enableButtons(false);
    m_hudLayer->set2xWinButtonVisible(false);
    setVisibleIfPresent(m_notificationsLayer, false);
    m_bonusWheelManager.hideBonusWheelButton();
    m_bannerAdManager.enableBanners(false);
    checkSpecialOfferRewards(false);
    m_hudLayer->getBonusGameContainer()->addChild(layer);
}

void BonusGamePlacer::hideViviDozaComponents() {
    setSlotGameVisible(false);
    // Hiding and pausing are separate steps, and both have to be undone by
    // showViviDozaComponents(). The pause covers the whole subtree of both grid nodes; the winline
    // layer and the background are hidden without being paused.
    pauseNode(m_gridProvider.getGridLayer(), true);
    pauseNode(m_gridProvider.getGridLayerCsb(), true);
    if (const engine::Node* bottomPanel = m_hudLayer->getBottomPanel()) {
        for (engine::Node* child : bottomPanel->getChildren()) {
            // emplace() leaves an existing entry alone. A child visible at the first hide is saved
            // as true; at a second hide it is already invisible, and overwriting the entry would
            // save false and keep it hidden after the game.
            m_savedVisibility.emplace(child, child->isVisible());
            child->setVisible(false);
        }
    }
    setVisibleIfPresent(m_bonusGameLayer, true);
}

void BonusGamePlacer::showViviDozaComponents() {
    setSlotGameVisible(true);
    resumeNode(m_gridProvider.getGridLayer(), true);
    resumeNode(m_gridProvider.getGridLayerCsb(), true);
    if (const engine::Node* bottomPanel = m_hudLayer->getBottomPanel()) {
        for (engine::Node* child : bottomPanel->getChildren()) {
            // The lookup runs over the children present now: one removed in the meantime leaves an
            // unused entry, one without an entry trips the assertion. So does a show with no hide
            // before it, as soon as the panel has a child.
            const auto saved = m_savedVisibility.find(child);
            GAME_ASSERT(saved != m_savedVisibility.end(), "node created while bonus was playing");
            child->setVisible(saved->second);
        }
    }
    // Emptied so that the next hide saves the state of that moment instead of keeping this one.
    m_savedVisibility.clear();
}

void BonusGamePlacer::removeBonusGameLayer(engine::Node* layer, bool keepButtonsDisabled) {
    m_hudLayer->showTopPanel(true);
    setVisibleIfPresent(m_jackpotIcon.get(), true);
    m_hudLayer->enableButtons(!keepButtonsDisabled);
    m_hudLayer->set2xWinButtonVisible(true);
    setVisibleIfPresent(m_notificationsLayer, true);
    m_bonusWheelManager.showBonusWheelButton();
    m_bannerAdManager.enableBanners(true);
    // Forgotten first: the layer may hold the last pointer to this placer.
    m_bonusGameLayer = nullptr;
    if (layer != nullptr) {
        layer->removeFromParent(true);
    }
    checkSpecialOfferRewards(true);
}

void BonusGamePlacer::checkSpecialOfferRewards(bool visible) {
    for (const SpecialOfferType type : {SpecialOfferType::FREE_SPINS_MULTIPLIER, SpecialOfferType::WIN_MULTIPLIER}) {
        // The offers are asked anew on both calls: an offer that ended during the game does not
        // get its badge back, and one that started meanwhile has its badge shown.
        if (!SpecialOfferHandler::isOfferActive(type)) {
            continue;
        }
        setVisibleIfPresent(SpecialOfferHandler::getActiveBadge(type), visible);
    }
}

void BonusGamePlacer::pauseNode(engine::Node* node, bool recursive) {
    forNodeAndChildren(node, recursive, [](engine::Node* each) { each->pause(); });
}

void BonusGamePlacer::resumeNode(engine::Node* node, bool recursive) {
    forNodeAndChildren(node, recursive, [](engine::Node* each) { each->resume(); });
}

void BonusGamePlacer::setSlotGameVisible(bool visible) const {
    setVisibleIfPresent(m_gridProvider.getGridLayer(), visible);
    setVisibleIfPresent(m_gridProvider.getGridLayerCsb(), visible);
    setVisibleIfPresent(m_gridProvider.getWinlineLayer(), visible);
    setVisibleIfPresent(m_gridProvider.getBackground(), visible);
}
