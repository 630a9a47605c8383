/*
 * Fits the shared round flow to a display that draws its boxes. It builds the grid together with
 * an animator tied to the HUD, refreshes the HUD on a pick, and leaves picking, opening and
 * winnings to shared helpers. The end of the round comes from the common rules for one game type
 * or from the grid, which is asked whether it can still select a box. createGrid must have run
 * before the grid can have a say in that end.
 */
#include "bonusengine/strategies/RandomNumberStrategy.h"

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/rules/BonusRoundRules.h"
#include "bonusui/animators/PicksBasedRoundAnimator.h"
#include "bonusui/description/RandomNumberDescriptionElement.h"
#include "bonusui/grids/RandomNumberGrid.h"
#include "bonusui/hud/BonusGameHUD.h"

RandomNumberStrategy::RandomNumberStrategy(int32_t levelId, int64_t bet, const GenericBonusGameData& gameData,
                                   GenericBonusGameOutput& output, const BonusGameRoundAssetsConfig& roundConfig)
    : IBonusGameStrategy("RandomNumber", levelId, bet, gameData, output, roundConfig) {}

// The refresh comes before the base handler, so it works from the state before this pick is
// handled; the vertical wheel does it the other way round.
void RandomNumberStrategy::onBoxPicked(IBoxesGrid* grid, IBoxElement* box) {
    // The counter shows the lowered retries only once the picked box has been applied.
    updateHUD();
    IBonusGameStrategy::onBoxPicked(grid, box);
}

void RandomNumberStrategy::onBoxOpened(IBoxesGrid* grid, IBoxElement* box) {
    IBonusGameStrategy::onBoxOpened(grid, box);
}

void RandomNumberStrategy::createGrid(engine::Node* hostNode, BasicCSBElement* target,
                                  const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                  const std::vector<BonusGameBox>& logicBoxes) {
    // The animator receives the HUD pointer as it stands at this moment, so the HUD has to exist
    // before the grid is created.
    setUpGrid(RandomNumberGrid::create(hostNode, m_roundConfig), hostNode, target, boxAssets, logicBoxes, false,
              std::make_shared<PicksBasedRoundAnimator>(target, m_hud.get()));
}

float RandomNumberStrategy::initHUDTopBar() {
    BonusGameHUD* hud = m_hud.get();
    return hud != nullptr ? hud->initWinningsPanel(true, shouldShowOutcomeMultiplierHUD()) : 0.0f;
}

IGameDescriptionElement* RandomNumberStrategy::initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                                const GenericBonusGameData& /*gameData*/,
                                                                BonusGameHUD* /*hud*/) {
    const BonusGameDescriptionAssetsConfig& description = hudConfig.m_randomNumberDescription;
    // An empty scene name means the round has no description, and the caller then gets nullptr.
    return description.m_csbFile.empty() ? nullptr : RandomNumberDescriptionElement::create(description);
}

bool RandomNumberStrategy::checkEndCondition(const BonusGameBox& /*box*/) const {
    // The opened box plays no part here; either reason alone ends the round, and the grid is asked
    // only when the rules let it go on.
    return rulesEndRound(GenericBonusGameType::RandomNumber, false) || hasNothingLeftToDraw();
}

IBonusGameStrategy::Boxes RandomNumberStrategy::detectWinnings(IBoxElement* box) const {
    return winningsOf(box);
}

bool RandomNumberStrategy::isMultiPickBoxClaimAllowed() const {
    return BonusRoundRules::isMultiPickBoxClaimAllowed(GenericBonusGameType::RandomNumber);
}

bool RandomNumberStrategy::hasNothingLeftToDraw() const {
    // The cast yields null before a grid exists and also for another grid type. Both answer false,
    // so a missing grid does not end the round.
    const auto* grid = dynamic_cast<const RandomNumberGrid*>(m_grid.get());
    return grid != nullptr && !grid->canSelectBox();
}
