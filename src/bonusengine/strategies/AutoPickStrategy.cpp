/*
 * Fits the base strategy to a round whose boxes are drawn for the player. It supplies the grid
 * with its animator and description, and answers the base's questions about winnings, repeated
 * claims, hint texts and the end of the round. The base's command queue drives the flow and calls
 * back into these overrides; the pick count they show and test is the shared m_roundValues.
 */
#include "bonusengine/strategies/AutoPickStrategy.h"

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusengine/rules/BonusRoundRules.h"
#include "bonusui/animators/PicksBasedRoundAnimator.h"
#include "bonusui/description/AutoPickDescriptionElement.h"
#include "bonusui/grids/AutoPickGrid.h"
#include "commonui/CommonModuleUtils.h"

AutoPickStrategy::AutoPickStrategy(int32_t levelId, int64_t bet, const GenericBonusGameData& gameData,
                                   GenericBonusGameOutput& output, const BonusGameRoundAssetsConfig& roundConfig)
    : IBonusGameStrategy("AutoPick", levelId, bet, gameData, output, roundConfig) {}

// The base call comes first because it counts the pick in m_roundValues; the HUD refreshed before
// it would still show the old count.
void AutoPickStrategy::onBoxPicked(IBoxesGrid* grid, IBoxElement* box) {
    IBonusGameStrategy::onBoxPicked(grid, box);
    updateHUD();
}

void AutoPickStrategy::onBoxOpened(IBoxesGrid* grid, IBoxElement* box) {
    IBonusGameStrategy::onBoxOpened(grid, box);
}

void AutoPickStrategy::createGrid(engine::Node* hostNode, BasicCSBElement* target,
                                  const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                  const std::vector<BonusGameBox>& logicBoxes) {
    // The false makes setUpGrid add the grid to hostNode before placing its boxes. The animator
    // takes the HUD as it stands now, so initHUD belongs before this call.
    setUpGrid(AutoPickGrid::create(hostNode, m_roundConfig), hostNode, target, boxAssets, logicBoxes, false,
              std::make_shared<PicksBasedRoundAnimator>(target, m_hud.get()));
}

float AutoPickStrategy::initHUDTopBar() {
    // A zero offset leaves the nodes where they are in updateHUDOnRoundEnter.
    return 0.0f;
}

IGameDescriptionElement* AutoPickStrategy::initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                                const GenericBonusGameData& /*gameData*/,
                                                                BonusGameHUD* /*hud*/) {
    const BonusGameDescriptionAssetsConfig& description = hudConfig.m_autoPickDescription;
    return description.m_csbFile.empty() ? nullptr : AutoPickDescriptionElement::create(description);
}

bool AutoPickStrategy::checkEndCondition(const BonusGameBox& /*box*/) const {
    // The rules are told there is no match, as this round has none. The second test ends the round
    // even with picks left, once the grid can select no box.
    return rulesEndRound(GenericBonusGameType::AutoPick, false) || hasNothingLeftToDraw();
}

IBonusGameStrategy::Boxes AutoPickStrategy::detectWinnings(IBoxElement* box) const {
    return winningsOf(box);
}

const HintPopUpTextConfig& AutoPickStrategy::getHintPopUpTextConfig() const {
    // Refills the shared m_hintTexts on each call, so the returned reference shows these texts
    // only until the next one. One pick left takes the singular keys; 0 or 2 take the plural.
    const int32_t picksLeft = m_roundValues.picksLeft;
    const int32_t freeSpins = m_bonusGameOutput.getTransitionReward().freeSpinCount;
    m_hintTexts.picksCounterText = CommonModuleUtils::getStringFromInt(picksLeft);
    m_hintTexts.picksTotalText = CommonModuleUtils::getStringFromInt(picksLeft);
    m_hintTexts.freeSpinsAmountText = CommonModuleUtils::getStringFromInt(freeSpins);
    m_hintTexts.picksCounterSuffixText =
        localized(picksLeft == 1 ? "AUTO_PICK_SELECTION_REMAIN" : "AUTO_PICK_SELECTION_REMAIN_PLURAL");
    m_hintTexts.picksSuffixText = localized(picksLeft == 1 ? "AUTO_PICK_SELECTION" : "AUTO_PICK_SELECTION_PLURAL");
    m_hintTexts.freeSpinsSuffixText = localized(freeSpins == 1 ? "FREE_GAME" : "FREE_GAME_PLURAL");
    m_hintTexts.descriptionText = localized("AUTO_PICK_INTRO_DESCRIPTION");
    return m_hintTexts;
}

bool AutoPickStrategy::isMultiPickBoxClaimAllowed() const {
    return BonusRoundRules::isMultiPickBoxClaimAllowed(GenericBonusGameType::AutoPick);
}

bool AutoPickStrategy::hasNothingLeftToDraw() const {
    // Without a grid, or with one of another type, the cast gives null and the answer is false:
    // the draw is not reported as used up.
    const auto* grid = dynamic_cast<const AutoPickGrid*>(m_grid.get());
    return grid != nullptr && !grid->canSelectBox();
}
