#include "bonusengine/strategies/CircularWheelSpinStrategy.h"

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusengine/rules/BonusRoundRules.h"
#include "bonusengine/strategies/commands/CallFuncCommand.h"
#include "bonusengine/strategies/commands/CheckAndProcessOutcomeMultiplierCommand.h"
#include "bonusui/animators/WheelSpinRoundAnimator.h"
#include "bonusui/description/CircularWheelDescriptionElement.h"
#include "bonusui/grids/CircularWheelGrid.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "commonui/CommonModuleUtils.h"

CircularWheelSpinStrategy::CircularWheelSpinStrategy(int32_t levelId, int64_t bet,
                                                     const GenericBonusGameData& gameData,
                                                     GenericBonusGameOutput& output,
                                                     const BonusGameRoundAssetsConfig& roundConfig)
    : IBonusGameStrategy("CircularWheelSpinStrategy", levelId, bet, gameData, output, roundConfig) {}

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
    setUpGrid(CircularWheelGrid::create(hostNode, m_roundConfig), hostNode, target, boxAssets, logicBoxes, true,
              std::make_shared<WheelSpinRoundAnimator>(target, m_hud.get()));
}

float CircularWheelSpinStrategy::initHUDTopBar() {
    BonusGameHUD* hud = m_hud.get();
    return hud != nullptr ? hud->initWinningsPanel(true, shouldShowOutcomeMultiplierHUD()) : 0.0f;
}

IGameDescriptionElement* CircularWheelSpinStrategy::initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                                         const GenericBonusGameData& /*gameData*/,
                                                                         BonusGameHUD* /*hud*/) {
    const BonusGameDescriptionAssetsConfig& description = hudConfig.m_circularWheelSpinDescription;
    return description.m_csbFile.empty() ? nullptr : CircularWheelDescriptionElement::create(description);
}

bool CircularWheelSpinStrategy::checkEndCondition(const BonusGameBox& /*box*/) const {
    return rulesEndRound(GenericBonusGameType::WheelSpin, false) || hasNothingLeftToDraw();
}

IBonusGameStrategy::Boxes CircularWheelSpinStrategy::detectWinnings(IBoxElement* box) const {
    return winningsOf(box);
}

const HintPopUpTextConfig& CircularWheelSpinStrategy::getHintPopUpTextConfig() const {
    m_hintTexts.picksCounterText = CommonModuleUtils::getStringFromInt(m_roundValues.currentPick);
    m_hintTexts.picksTotalText = CommonModuleUtils::getStringFromInt(m_roundValues.totalPicks);
    m_hintTexts.picksSuffixText = localized(m_roundValues.totalPicks == 1 ? "WHEEL_SPIN" : "WHEEL_SPIN_PLURAL");
    m_hintTexts.descriptionText = localized("WHEEL_INTRO_DESCRIPTION");
    return m_hintTexts;
}

void CircularWheelSpinStrategy::endRound(Callback done) {
    // No pause and no reveal: the multiplier applies right after the last landing.
    if (IBoxesGrid* grid = m_grid.get()) {
        pushCommand(std::make_shared<CheckAndProcessOutcomeMultiplierCommand>(m_roundValues.outcomeMultiplier,
                                                                              m_bonusGameOutput, *grid));
    }
    pushCommand(std::make_shared<CallFuncCommand>([this, done = std::move(done)] {
        m_bonusGameOutput.finishRound();
        if (done) done();
    }));
}

bool CircularWheelSpinStrategy::isMultiPickBoxClaimAllowed() const {
    return BonusRoundRules::isMultiPickBoxClaimAllowed(GenericBonusGameType::WheelSpin);
}

bool CircularWheelSpinStrategy::hasNothingLeftToDraw() const {
    const auto* grid = dynamic_cast<const CircularWheelGrid*>(m_grid.get());
    return grid != nullptr && !grid->canSelectBox();
}
