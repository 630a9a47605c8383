/*
 * Runs a round in which picked boxes are collected until the rules report a match. Each pick joins
 * the base class's picked boxes and is checked for matches, and the winnings are then worked out
 * from those matches. The matched boxes link the steps: detectWinnings, checkEndCondition and
 * endRound read them, so they must be set first. Boxes go to BonusRoundRules as slot indices, and
 * its answers are turned back into grid elements.
 */
#include "bonusengine/strategies/PlayerMatchesStrategy.h"

#include <set>

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/rules/BonusRoundRules.h"
#include "bonusengine/strategies/commands/CallFuncCommand.h"
#include "bonusengine/strategies/commands/CheckAndProcessOutcomeMultiplierCommand.h"
#include "bonusengine/strategies/commands/DelayCommand.h"
#include "bonusengine/strategies/commands/GreyOutUnmatchedBoxesCommand.h"
#include "bonusengine/strategies/commands/ShowMatchedSymbolCommand.h"
#include "bonusengine/strategies/commands/ShowMatchesCommand.h"
#include "bonusengine/ui/BasicCSBElement.h"
#include "bonusui/animators/PicksBasedRoundAnimator.h"
#include "bonusui/boxes/IBoxElement.h"
#include "bonusui/description/PlayerMatchesDescriptionElement.h"
#include "bonusui/grids/PicksBasedGrid.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "bonusui/matches/PlayerMatchesCounterPanel.h"
#include "bonusui/matches/PlayerMatchesSymbol.h"

namespace {
// The end of a match round, in seconds.
constexpr float kBeforeMatchesDelay = 0.5f;
// Waited only when the round has symbols configured: the fixed delays then add up to 0.5 + 1.5 +
// 0.25 = 2.25 s, otherwise to 0.75 s.
constexpr float kMatchedSymbolDelay = 1.5f;
constexpr float kBeforeFinishDelay = 0.25f;
}  // namespace

PlayerMatchesStrategy::PlayerMatchesStrategy(int32_t levelId, int64_t bet, const GenericBonusGameData& gameData,
                                             GenericBonusGameOutput& output,
                                             const BonusGameRoundAssetsConfig& roundConfig)
    : IBonusGameStrategy("PlayerMatches", levelId, bet, gameData, output, roundConfig) {}

void PlayerMatchesStrategy::onBoxPicked(IBoxesGrid* grid, IBoxElement* box) {
    // No pick is counted: a match round has no limit of picks.
    m_pickedBoxes.push_back(box);
    // The order matters: detectMatches reads m_pickedBoxes, which must already hold this box, and
    // detectWinnings reads the m_matchedBoxes stored here. Swapped, the winnings would rest on the
    // previous pick's matches.
    m_matchedBoxes = detectMatches(box);
    m_winningBoxes = detectWinnings(box);
    grid->allowPicking(false);
}

void PlayerMatchesStrategy::onBoxOpened(IBoxesGrid* grid, IBoxElement* box) {
    IBonusGameStrategy::onBoxOpened(grid, box);
    PlayerMatchesCounterPanel* panel = m_counterPanel.get();
    if (box->isOpenedWithoutPick() || panel == nullptr) return;
    // The panel is told positions in the game data, not grid slots. Boxes are compared by value
    // and the loop does not stop at the first hit: if entries 1 and 4 both equal the opened box,
    // the panel gets 1 and then 4.
    for (size_t i = 0; i < m_bonusGameData.boxes.size(); ++i) {
        if (m_bonusGameData.boxes[i] == box->getBox()) panel->symbolPicked(static_cast<int32_t>(i));
    }
}

void PlayerMatchesStrategy::initExtraPanels(engine::Node* node) {
    PlayerMatchesCounterPanel* panel = PlayerMatchesCounterPanel::create(node, m_roundConfig, m_bonusGameData);
    m_counterPanel.reset(panel);
    if (panel != nullptr && m_target.get() != nullptr) m_target.get()->addChild(panel);
}

void PlayerMatchesStrategy::createGrid(engine::Node* hostNode, BasicCSBElement* target,
                                       const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                       const std::vector<BonusGameBox>& logicBoxes) {
    setUpGrid(PicksBasedGrid::create(hostNode, m_roundConfig), hostNode, target, boxAssets, logicBoxes, true,
              std::make_shared<PicksBasedRoundAnimator>(target, m_hud.get()));
}

float PlayerMatchesStrategy::initHUDTopBar() {
    BonusGameHUD* hud = m_hud.get();
    return hud != nullptr ? hud->initWinningsPanel(false, shouldShowOutcomeMultiplierHUD()) : 0.0f;
}

IGameDescriptionElement* PlayerMatchesStrategy::initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                                     const GenericBonusGameData& gameData,
                                                                     BonusGameHUD* /*hud*/) {
    const BonusGameDescriptionAssetsConfig& description = hudConfig.m_playerMatchesDescription;
    if (description.m_csbFile.empty()) return nullptr;
    // The set keeps each count once, in ascending order, and 0 is left out: boxes with counts 3,
    // 0, 2, 3 give {2, 3}.
    std::set<int32_t> matchCounts;
    for (const BonusGameBox& box : gameData.boxes) {
        if (box.playerMatches != 0) matchCounts.insert(box.playerMatches);
    }
    return PlayerMatchesDescriptionElement::create(description, matchCounts);
}

IBonusGameStrategy::Boxes PlayerMatchesStrategy::detectMatches(const IBoxElement* box) const {
    BonusRoundRules::SlotIndices picked;
    for (const IBoxElement* element : m_pickedBoxes) picked.push_back(slotOf(element));
    Boxes result;
    const int32_t slot = slotOf(box);
    if (slot < 0) return result;
    // The rules answer with slot indices, which index the grid's boxes directly. With picks in
    // slots 4, 1, 7 and an answer of {4, 7}, the result holds the elements of slots 4 and 7.
    for (int32_t matched : BonusRoundRules::detectMatches(slots(), picked, slot)) {
        result.push_back(m_grid.get()->getBoxes()[static_cast<size_t>(matched)]);
    }
    return result;
}

IBonusGameStrategy::Boxes PlayerMatchesStrategy::detectWinnings(IBoxElement* box) const {
    BonusRoundRules::SlotIndices matches;
    for (const IBoxElement* element : m_matchedBoxes) matches.push_back(slotOf(element));
    Boxes result;
    const int32_t slot = slotOf(box);
    if (slot < 0) return result;
    for (int32_t won : BonusRoundRules::detectMatchWinnings(slots(), slot, matches)) {
        result.push_back(m_grid.get()->getBoxes()[static_cast<size_t>(won)]);
    }
    return result;
}

bool PlayerMatchesStrategy::checkEndCondition(const BonusGameBox& /*box*/) const {
    // m_matchedBoxes is replaced on every pick, so the answer concerns the latest pick; the box
    // passed in plays no part.
    return rulesEndRound(GenericBonusGameType::PlayerMatches, !m_matchedBoxes.empty());
}

void PlayerMatchesStrategy::endRound(Callback done) {
    BasicCSBElement* target = m_target.get();
    IBoxesGrid* grid = m_grid.get();
    if (target == nullptr || grid == nullptr) return;
    pushCommand(std::make_shared<DelayCommand>(target, kBeforeMatchesDelay));
    pushCommand(std::make_shared<ShowMatchesCommand>(grid, m_matchedBoxes));
    if (!m_roundConfig.m_symbols.empty()) {
        pushCommand(std::make_shared<ShowMatchedSymbolCommand>(target, m_matchedBoxes));
        pushCommand(std::make_shared<DelayCommand>(target, kMatchedSymbolDelay));
    }
    // Greying is queued only while the grid has more boxes than were claimed: 9 boxes with 3
    // claimed queue it, 9 with 9 claimed do not. The command itself is given the matched boxes.
    if (grid->getBoxes().size() > m_claimedBoxes.size()) {
        pushCommand(std::make_shared<GreyOutUnmatchedBoxesCommand>(grid, m_matchedBoxes));
    }
    pushCommand(std::make_shared<CheckAndProcessOutcomeMultiplierCommand>(m_roundValues.outcomeMultiplier,
                                                                          m_bonusGameOutput, *grid));
    pushCommand(std::make_shared<DelayCommand>(target, kBeforeFinishDelay));
    // finishRound comes before `done`, so the callback runs with the round already finished in the
    // output. `done` is moved into the command because it may run after this method has returned.
    pushCommand(std::make_shared<CallFuncCommand>([this, done = std::move(done)] {
        m_bonusGameOutput.finishRound();
        if (done) done();
    }));
}
