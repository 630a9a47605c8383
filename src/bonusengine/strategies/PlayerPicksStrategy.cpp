/*
 * Runs a tap-to-pick round almost wholly on the base class's shared steps. A pick goes through the
 * base handler and then refreshes the HUD, while winnings and the end of the round come from the
 * shared helpers. What is chosen here is the grid, its animator, the winnings panel and the
 * description.
 */
#include "bonusengine/strategies/PlayerPicksStrategy.h"

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusui/animators/PicksBasedRoundAnimator.h"
#include "bonusui/description/PlayerPicksDescriptionElement.h"
#include "bonusui/grids/PicksBasedGrid.h"
#include "bonusui/hud/BonusGameHUD.h"

PlayerPicksStrategy::PlayerPicksStrategy(int32_t levelId, int64_t bet, const GenericBonusGameData& gameData,
                                         GenericBonusGameOutput& output, const BonusGameRoundAssetsConfig& roundConfig)
    : IBonusGameStrategy("PlayerPicks", levelId, bet, gameData, output, roundConfig) {}

void PlayerPicksStrategy::onBoxPicked(IBoxesGrid* grid, IBoxElement* box) {
    IBonusGameStrategy::onBoxPicked(grid, box);
    // Runs after the base handler so that the HUD is refreshed from the state that handler leaves
    // behind.
    updateHUD();
}

void PlayerPicksStrategy::onBoxOpened(IBoxesGrid* grid, IBoxElement* box) {
    IBonusGameStrategy::onBoxOpened(grid, box);
}

void PlayerPicksStrategy::createGrid(engine::Node* hostNode, BasicCSBElement* target,
                                     const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                     const std::vector<BonusGameBox>& logicBoxes) {
    // The `false` has the grid added to its host before it is placed. The animator takes the HUD
    // as it is now, so the HUD must be built earlier or the animator gets null.
    setUpGrid(PicksBasedGrid::create(hostNode, m_roundConfig), hostNode, target, boxAssets, logicBoxes, false,
              std::make_shared<PicksBasedRoundAnimator>(target, m_hud.get()));
}

float PlayerPicksStrategy::initHUDTopBar() {
    BonusGameHUD* hud = m_hud.get();
    return hud != nullptr ? hud->initWinningsPanel(true, shouldShowOutcomeMultiplierHUD()) : 0.0f;
}

IGameDescriptionElement* PlayerPicksStrategy::initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                                   const GenericBonusGameData& /*gameData*/,
                                                                   BonusGameHUD* /*hud*/) {
    const BonusGameDescriptionAssetsConfig& description = hudConfig.m_playerPicksDescription;
    return description.m_csbFile.empty() ? nullptr : PlayerPicksDescriptionElement::create(description);
}

bool PlayerPicksStrategy::checkEndCondition(const BonusGameBox& /*box*/) const {
    // This game type has no matching, so the rules are told there is no match.
    return rulesEndRound(GenericBonusGameType::PlayerPicks, false);
}

IBonusGameStrategy::Boxes PlayerPicksStrategy::detectWinnings(IBoxElement* box) const {
    return winningsOf(box);
}
