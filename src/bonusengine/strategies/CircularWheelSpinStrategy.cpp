/*
 * Fits the base strategy to a wheel whose spins are drawn by weight. It builds the wheel grid, its
 * animator, the winnings panel and the description, while picks, rewards and hints run through the
 * base's command queue. Unlike the auto-pick round it also replaces the end sequence, using the
 * shorter one that the base keeps for spin rounds.
 */
#include "bonusengine/strategies/CircularWheelSpinStrategy.h"

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/rules/BonusRoundRules.h"
#include "bonusui/animators/WheelSpinRoundAnimator.h"
#include "bonusui/description/CircularWheelDescriptionElement.h"
#include "bonusui/grids/CircularWheelGrid.h"
#include "bonusui/hud/BonusGameHUD.h"

CircularWheelSpinStrategy::CircularWheelSpinStrategy(int32_t levelId, int64_t bet,
                                                     const GenericBonusGameData& gameData,
                                                     GenericBonusGameOutput& output,
                                                     const BonusGameRoundAssetsConfig& roundConfig)
    : IBonusGameStrategy("CircularWheelSpinStrategy", levelId, bet, gameData, output, roundConfig) {}

// The base counts the spin before the HUD is refreshed, so the panel shows the spin now under way.
void CircularWheelSpinStrategy::onBoxPicked(IBoxesGrid* grid, IBoxElement* box) {
    IBonusGameStrategy::onBoxPicked(grid, box);
    updateHUD();
}

void CircularWheelSpinStrategy::onBoxOpened(IBoxesGrid* grid, IBoxElement* box) {
    IBonusGameStrategy::onBoxOpened(grid, box);
}

void CircularWheelSpinStrategy::createGrid(engine::Node* hostNode, BasicCSBElement* target,
                                           const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                           const std::vector<BonusGameBox>& logicBoxes) {
    // The true has the sectors placed before the grid is added to hostNode, the reverse of the
    // auto-pick round.
    setUpGrid(CircularWheelGrid::create(hostNode, m_roundConfig), hostNode, target, boxAssets, logicBoxes, true,
              std::make_shared<WheelSpinRoundAnimator>(target, m_hud.get()));
}

float CircularWheelSpinStrategy::initHUDTopBar() {
    BonusGameHUD* hud = m_hud.get();
    // The returned value is the offset by which updateHUDOnRoundEnter shifts the root node and the
    // HUD against each other; without a HUD nothing moves.
    return hud != nullptr ? hud->initWinningsPanel(true, shouldShowOutcomeMultiplierHUD()) : 0.0f;
}

IGameDescriptionElement* CircularWheelSpinStrategy::initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                                         const GenericBonusGameData& /*gameData*/,
                                                                         BonusGameHUD* /*hud*/) {
    const BonusGameDescriptionAssetsConfig& description = hudConfig.m_circularWheelSpinDescription;
    return description.m_csbFile.empty() ? nullptr : CircularWheelDescriptionElement::create(description);
}

bool CircularWheelSpinStrategy::checkEndCondition(const BonusGameBox& /*box*/) const {
    // No match exists on a wheel, hence the false. A wheel that can select nothing ends the round
    // although spins may be left.
    return rulesEndRound(GenericBonusGameType::WheelSpin, false) || hasNothingLeftToDraw();
}

IBonusGameStrategy::Boxes CircularWheelSpinStrategy::detectWinnings(IBoxElement* box) const {
    return winningsOf(box);
}

const HintPopUpTextConfig& CircularWheelSpinStrategy::getHintPopUpTextConfig() const {
    return fillSpinHintTexts();
}

void CircularWheelSpinStrategy::endRound(Callback done) {
    // The round is still finished in the output before done runs, as in the base's sequence.
    queueSpinRoundEnd(std::move(done));
}

bool CircularWheelSpinStrategy::isMultiPickBoxClaimAllowed() const {
    // The answer decides whether onBoxApplied marks a sector as claimed; a marked sector would be
    // skipped when the wheel lands on it again.
    return BonusRoundRules::isMultiPickBoxClaimAllowed(GenericBonusGameType::WheelSpin);
}

bool CircularWheelSpinStrategy::hasNothingLeftToDraw() const {
    const auto* grid = dynamic_cast<const CircularWheelGrid*>(m_grid.get());
    // The null test covers a missing grid and one of another type; both count as still having
    // something to draw.
    return grid != nullptr && !grid->canSelectBox();
}
