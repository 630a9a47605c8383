/*
 * Runs a round whose boxes are chosen by spinning a vertical wheel. Picks and openings pass
 * through the base class, with the HUD refreshed after a pick, and the grid is paired with a spin
 * animator that shares the same HUD. The common rules for this game type and the wheel's own
 * ability to select a box together decide when the round is over. From there endRound hands the
 * caller's completion to a closing sequence meant for spin rounds.
 */
#include "bonusengine/strategies/VerticalWheelSpinStrategy.h"

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/rules/BonusRoundRules.h"
#include "bonusui/animators/SpinBasedRoundAnimator.h"
#include "bonusui/description/VerticalWheelSpinDescriptionElement.h"
#include "bonusui/grids/VerticalWheelGrid.h"
#include "bonusui/hud/BonusGameHUD.h"

VerticalWheelSpinStrategy::VerticalWheelSpinStrategy(int32_t levelId, int64_t bet,
                                                     const GenericBonusGameData& gameData,
                                                     GenericBonusGameOutput& output,
                                                     const BonusGameRoundAssetsConfig& roundConfig)
    : IBonusGameStrategy("VerticalWheelSpinStrategy", levelId, bet, gameData, output, roundConfig) {}

void VerticalWheelSpinStrategy::onBoxPicked(IBoxesGrid* grid, IBoxElement* box) {
    // The base handler goes first so that the HUD refresh below reads the state this pick has left
    // behind.
    IBonusGameStrategy::onBoxPicked(grid, box);
    updateHUD();
}

void VerticalWheelSpinStrategy::onBoxOpened(IBoxesGrid* grid, IBoxElement* box) {
    IBonusGameStrategy::onBoxOpened(grid, box);
}

void VerticalWheelSpinStrategy::createGrid(engine::Node* hostNode, BasicCSBElement* target,
                                           const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                           const std::vector<BonusGameBox>& logicBoxes) {
    // The HUD pointer is read while the animator is being built, so a HUD made afterwards would
    // not reach it.
    setUpGrid(VerticalWheelGrid::create(hostNode, m_roundConfig), hostNode, target, boxAssets, logicBoxes, true,
              std::make_shared<SpinBasedRoundAnimator>(target, m_hud.get()));
}

float VerticalWheelSpinStrategy::initHUDTopBar() {
    BonusGameHUD* hud = m_hud.get();
    // Without a HUD the top bar reports 0 instead of failing.
    return hud != nullptr ? hud->initWinningsPanel(true, shouldShowOutcomeMultiplierHUD()) : 0.0f;
}

IGameDescriptionElement* VerticalWheelSpinStrategy::initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                                         const GenericBonusGameData& /*gameData*/,
                                                                         BonusGameHUD* /*hud*/) {
    const BonusGameDescriptionAssetsConfig& description = hudConfig.m_verticalWheelSpinDescription;
    // No scene name, no description: the caller must accept nullptr.
    return description.m_csbFile.empty() ? nullptr : VerticalWheelSpinDescriptionElement::create(description);
}

bool VerticalWheelSpinStrategy::checkEndCondition(const BonusGameBox& /*box*/) const {
    // The box argument is ignored, since the end depends on the whole round. The game type must
    // stay the same as in isMultiPickBoxClaimAllowed, or the two answers would follow different
    // rules.
    return rulesEndRound(GenericBonusGameType::VerticalWheelSpin, false) || hasNothingLeftToDraw();
}

IBonusGameStrategy::Boxes VerticalWheelSpinStrategy::detectWinnings(IBoxElement* box) const {
    return winningsOf(box);
}

const HintPopUpTextConfig& VerticalWheelSpinStrategy::getHintPopUpTextConfig() const {
    return fillSpinHintTexts();
}

void VerticalWheelSpinStrategy::endRound(Callback done) {
    // `done` is moved into the queued ending, so it must not be used here after this call.
    queueSpinRoundEnd(std::move(done));
}

bool VerticalWheelSpinStrategy::isMultiPickBoxClaimAllowed() const {
    return BonusRoundRules::isMultiPickBoxClaimAllowed(GenericBonusGameType::VerticalWheelSpin);
}

bool VerticalWheelSpinStrategy::hasNothingLeftToDraw() const {
    // A null result, from a grid not yet created or of another type, counts as "still something to
    // draw", which leaves the decision to the rules.
    const auto* grid = dynamic_cast<const VerticalWheelGrid*>(m_grid.get());
    return grid != nullptr && !grid->canSelectBox();
}
