/*
 * Runs a tap-to-pick round that also shows how many round-completing boxes are still to come.
 * Picks and openings go through the base handlers first; a pick then refreshes the HUD, and
 * opening a completing box brings up an extra layer. The count starts from the game data's
 * threshold and is afterwards taken from the round values on each HUD update.
 */
#include "bonusengine/strategies/PlayerPicksUntilRoundOverStrategy.h"

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/ui/BasicCSBElement.h"
#include "bonusengine/ui/CompletesRoundLayer.h"
#include "bonusui/animators/PicksBasedRoundAnimator.h"
#include "bonusui/boxes/IBoxElement.h"
#include "bonusui/description/PlayerPicksUntilRoundOverDescriptionElement.h"
#include "bonusui/grids/PicksBasedGrid.h"
#include "bonusui/hud/BonusGameHUD.h"

PlayerPicksUntilRoundOverStrategy::PlayerPicksUntilRoundOverStrategy(int32_t levelId, int64_t bet,
                                                                     const GenericBonusGameData& gameData,
                                                                     GenericBonusGameOutput& output,
                                                                     const BonusGameRoundAssetsConfig& roundConfig)
    : IBonusGameStrategy("PlayerPicksUntilRoundOver", levelId, bet, gameData, output, roundConfig) {}

void PlayerPicksUntilRoundOverStrategy::onBoxPicked(IBoxesGrid* grid, IBoxElement* box) {
    IBonusGameStrategy::onBoxPicked(grid, box);
    // The call is virtual and lands in the override below, so each pick also refreshes the count
    // in the description.
    updateHUD();
}

void PlayerPicksUntilRoundOverStrategy::onBoxOpened(IBoxesGrid* grid, IBoxElement* box) {
    IBonusGameStrategy::onBoxOpened(grid, box);
    BasicCSBElement* target = m_target.get();
    // An ordinary box needs nothing beyond the base handling, and without a round layer there is
    // nothing to display the message on.
    if (!box->getBox().completesRound || target == nullptr) return;
    // Shown while the box's rewards are applied.
    if (CompletesRoundLayer* layer = CompletesRoundLayer::create(m_roundConfig.m_completesRoundCsb, "")) {
        layer->display(target);
    }
}

void PlayerPicksUntilRoundOverStrategy::createGrid(engine::Node* hostNode, BasicCSBElement* target,
                                                   const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                                   const std::vector<BonusGameBox>& logicBoxes) {
    // The `true` has the grid placed before it is added to its host. The HUD pointer is read here,
    // so initHUD has to come first for the animator to receive it.
    setUpGrid(PicksBasedGrid::create(hostNode, m_roundConfig), hostNode, target, boxAssets, logicBoxes, true,
              std::make_shared<PicksBasedRoundAnimator>(target, m_hud.get()));
}

float PlayerPicksUntilRoundOverStrategy::initHUDTopBar() {
    BonusGameHUD* hud = m_hud.get();
    return hud != nullptr ? hud->initWinningsPanel(false, shouldShowOutcomeMultiplierHUD()) : 0.0f;
}

IGameDescriptionElement* PlayerPicksUntilRoundOverStrategy::initRoundDescription(
    const BonusGameHUDAssetsConfig& hudConfig, const GenericBonusGameData& gameData, BonusGameHUD* hud) {
    const BonusGameDescriptionAssetsConfig& description = hudConfig.m_playerPicksUntilRoundOverDescription;
    if (description.m_csbFile.empty()) return nullptr;
    // The description starts with the full threshold, as no box has been picked yet; updateHUD
    // replaces the number later.
    return PlayerPicksUntilRoundOverDescriptionElement::create(description, hud, gameData.completesRoundThreshold);
}

bool PlayerPicksUntilRoundOverStrategy::checkEndCondition(const BonusGameBox& /*box*/) const {
    return rulesEndRound(GenericBonusGameType::PlayerPicksUntilRoundOver, false);
}

IBonusGameStrategy::Boxes PlayerPicksUntilRoundOverStrategy::detectWinnings(IBoxElement* box) const {
    return winningsOf(box);
}

void PlayerPicksUntilRoundOverStrategy::updateHUD() {
    IBonusGameStrategy::updateHUD();
    // The description is absent when its layout file name is empty, and the count is then not
    // shown. Otherwise it gets what is left, not the original threshold: created with 3, it is set
    // to 2 once completesRoundLeft is 2.
    if (IGameDescriptionElement* description = m_description.get()) {
        description->setCompletesRoundThreshold(m_roundValues.completesRoundLeft);
    }
}
