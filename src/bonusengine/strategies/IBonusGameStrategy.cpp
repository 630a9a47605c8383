/*
 * Runs a bonus round on screen as a queue of commands over a grid of boxes and a HUD. Once those
 * are set up and the round is entered, startRound queues the opening hints; a pick then arrives
 * through onBoxPicked and onBoxOpened, and its rewards and animations are queued one after
 * another. When they are done the end condition decides between the next hint and the end
 * sequence, and the delegate is told. The amounts come from BonusRoundRules; this code keeps the
 * order, with m_roundValues and the output as the state shared by its steps.
 */
#include "bonusengine/strategies/IBonusGameStrategy.h"

#include <algorithm>

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusengine/rules/BonusRoundRules.h"
#include "bonusengine/strategies/IBonusGameStrategyDelegate.h"
#include "bonusengine/strategies/commands/CallFuncCommand.h"
#include "bonusengine/strategies/commands/CallFuncCommandWithCallback.h"
#include "bonusengine/strategies/commands/CheckAndProcessJackpotCommand.h"
#include "bonusengine/strategies/commands/CheckAndProcessOutcomeMultiplierCommand.h"
#include "bonusengine/strategies/commands/CheckAndProcessRoundOverCommand.h"
#include "bonusengine/strategies/commands/CheckAndProcessWinAllCommand.h"
#include "bonusengine/strategies/commands/DelayCommand.h"
#include "bonusengine/strategies/commands/ShowHintPopupCommand.h"
#include "bonusengine/strategies/commands/ShowInterSpinHintPopupCommand.h"
#include "bonusengine/strategies/commands/ShowStartSpinHintPopupCommand.h"
#include "bonusengine/strategies/commands/ShowUnrevealedBoxesCommand.h"
#include "bonusengine/ui/BasicCSBElement.h"
#include "bonusui/boxes/IBoxElement.h"
#include "bonusui/description/IGameDescriptionElement.h"
#include "bonusui/grids/IBoxesGrid.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "bonusui/animators/IRoundAnimator.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "engine/base/Assert.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {
constexpr const char* kExecutingLine = "Executing command: ";
constexpr const char* kFinishedLine = "Finished command: ";
constexpr const char* kSelectsItselfLine =
    "BonusGameEngine : nothing starts this round's draw (no HUD, spin button or start-spin hint): it draws by itself";

// Delays of the round's flow, in seconds.
constexpr float kRoundHintDelay = 1.0f;
constexpr float kSpinHintDelay = 0.1f;
constexpr float kBeforeApplyDelay = 0.01f;
constexpr float kEndDelay = 1.0f;
constexpr float kAfterMultiplierDelay = 0.5f;

// Searches depth first: a child's whole subtree is looked through before its next sibling, and the
// first match wins when names repeat. The root's own name is not compared.
engine::Node* findDescendant(engine::Node* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* found = findDescendant(child, name)) return found;
    }
    return nullptr;
}
}  // namespace

IBonusGameStrategy::IBonusGameStrategy(std::string name, int32_t levelId, int64_t bet,
                                       const GenericBonusGameData& gameData, GenericBonusGameOutput& output,
                                       const BonusGameRoundAssetsConfig& roundConfig)
    : m_name(std::move(name)),
      m_levelId(levelId),
      m_currentBet(bet),
      m_bonusGameData(gameData),
      m_bonusGameOutput(output),
      m_roundConfig(roundConfig) {}

IBonusGameStrategy::~IBonusGameStrategy() {
    // Dropping the token first turns the guarded callbacks into no-ops, so whatever the cancel
    // below sets off cannot reach a half-destroyed strategy.
    m_alive.reset();
    // Clear before cancel: a cancelled command must find nothing behind it to start.
    std::list<std::shared_ptr<IBonusGameCommand>> commands;
    commands.swap(m_commands);
    // Only the front command can have been started; those behind it are just dropped.
    if (!commands.empty()) commands.front()->cancel();
    commands.clear();
    if (IBoxesGrid* grid = m_grid.get()) {
        // A listener that someone else has set on the grid since is left in place.
        if (grid->getListener() == this) grid->setListener(nullptr);
    }
    // The empty callback takes the place of the one given to the button in startRound, which would
    // otherwise outlive the round.
    if (BonusGameHUD* hud = m_hud.get()) hud->initSpinButton({});
}

IBonusGameStrategy::Callback IBonusGameStrategy::guard(Callback action) const {
    // The callback holds the token weakly; a strong copy would keep it from ever expiring. After
    // the strategy is gone the action is skipped as a whole, and an empty action is allowed.
    std::weak_ptr<int> alive = m_alive;
    return [alive, action = std::move(action)] {
        if (!alive.expired() && action) action();
    };
}

// --- Building ------------------------------------------------------------------------------

bool IBonusGameStrategy::initHUD(engine::Node* parentNode, const BonusGameHUDAssetsConfig& hudConfig) {
    GAME_ASSERT(parentNode != nullptr, "'parentNode' cannot be null here");
    BonusGameHUD* hud = BonusGameHUD::create(hudConfig, m_bonusGameData, m_bonusGameOutput, m_roundValues);
    if (hud == nullptr) return false;
    m_hud.reset(hud);
    hud->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = parentNode->getContentSize();
    hud->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    hud->setDescriptionNodeName(hudConfig.m_descriptionNodeName);
    parentNode->addChild(hud);
    IGameDescriptionElement* description = initRoundDescription(hudConfig, m_bonusGameData, hud);
    m_description.reset(description);
    if (description != nullptr) {
        if (engine::Node* place = findDescendant(hud, hudConfig.m_descriptionNodeName)) place->addChild(description);
    }
    return true;
}

void IBonusGameStrategy::initExtraPanels(engine::Node* /*node*/) {}

IBonusGameStrategy::FrameProcessors IBonusGameStrategy::addRoundFrameProcessors() {
    IBoxesGrid* grid = m_grid.get();
    return grid != nullptr ? grid->addRoundFrameProcessors() : FrameProcessors{};
}

void IBonusGameStrategy::enterRound() {
    // Replaces the round's values as a whole, so this has to come before the first pick is
    // counted.
    m_roundValues = BonusRoundRules::enterRound(m_bonusGameData, m_bonusGameOutput);
}

void IBonusGameStrategy::updateHUDOnRoundEnter(engine::Node* rootNode) {
    BonusGameHUD* hud = m_hud.get();
    if (hud == nullptr) return;
    const float offset = initHUDTopBar();
    if (rootNode != nullptr) rootNode->setPositionY(rootNode->getPositionY() + offset);
    hud->setPositionY(hud->getPositionY() - offset);
    // The description hangs under the HUD and has just moved with it. Adding the offset back
    // cancels that: with an offset of 40 the HUD goes 40 down and the description 40 up inside it.
    if (engine::Node* description = findDescendant(hud, hud->getDescriptionNodeName())) {
        description->setPositionY(description->getPositionY() + offset);
    }
    updateHUD();
}

void IBonusGameStrategy::processShow(bool animated) {
    if (BonusGameHUD* hud = m_hud.get()) hud->show(animated);
}

void IBonusGameStrategy::startRound() {
    m_bonusGameOutput.startRound();
    GAME_ASSERT(m_gridCreated, "createGrid should be called before");
    if (m_grid.get() == nullptr) {
        // The round's content made no grid and has said why: the round is over before it starts.
        m_roundEnding = true;
        // The output is finished and the delegate told directly, because endRound returns early
        // without a grid and would never get to its callback.
        m_bonusGameOutput.finishRound();
        if (m_delegate != nullptr) m_delegate->onStrategyProcessEnd(this, true);
        return;
    }
    // The flag records that a hint or the button asked for this draw, so that selectUnlessStarted,
    // queued behind the hints, does not draw a second time.
    const Callback select = guard([this] {
        m_selectionAsked = true;
        selectBox();
    });
    pushCommand(std::make_shared<ShowHintPopupCommand>(m_hud.get(), getHintPopUpTextConfig(), [] {}, kRoundHintDelay));
    pushCommand(std::make_shared<ShowStartSpinHintPopupCommand>(m_hud.get(), getHintPopUpTextConfig(), select,
                                                                kSpinHintDelay));
    // Being queued, this waits until the hints ahead of it have completed. The strategy draws by
    // itself only in a round that selects by draw and has no spin button to start it.
    pushCommand(std::make_shared<CallFuncCommand>(guard([this, select] {
        BonusGameHUD* hud = m_hud.get();
        const bool button = hud != nullptr && hud->initSpinButton(select);
        m_selectsItself = selectsByDraw() && !button;
        selectUnlessStarted();
    })));
    updateHUD();
    IBoxesGrid* grid = m_grid.get();
    // m_roundEnding may already be set here: the commands pushed above can run at once and reach
    // selectBox, which ends a round with nothing to draw. Testing it keeps the end sequence from
    // being queued twice.
    if (grid->getBoxes().empty() && !m_roundEnding) {
        // Nothing to pick: the round ends as if its picks were used up.
        m_roundEnding = true;
        grid->allowPicking(false);
        postProcess(true, guard([this] { report(true); }));
    }
}

// --- Picks -----------------------------------------------------------------------------------

void IBonusGameStrategy::onBoxPicked(IBoxesGrid* grid, IBoxElement* box) {
    BonusRoundRules::onBoxPicked(m_bonusGameData.gameType, m_roundValues);
    // The box is added before detectWinnings is asked, so an override that looks at the picked
    // boxes finds the current one among them.
    m_pickedBoxes.push_back(box);
    m_winningBoxes = detectWinnings(box);
    // Picking stays closed until the box has opened without a win or its rewards have been
    // applied; a second pick in between would overwrite m_winningBoxes.
    grid->allowPicking(false);
}

void IBonusGameStrategy::onBoxOpened(IBoxesGrid* grid, IBoxElement* box) {
    // A pick that won nothing queues no commands: picking opens again without a test of the end
    // condition or a call to the delegate.
    if (m_winningBoxes.empty()) {
        grid->allowPicking(true);
        return;
    }
    // The winnings are taken out of the member, and the clear makes sure it is empty after the
    // move, so the same win cannot be applied twice.
    const Boxes winnings = std::move(m_winningBoxes);
    m_winningBoxes.clear();
    applyBoxes(winnings, guard([this, box] { afterBoxesApplied(box); }));
}

void IBonusGameStrategy::afterBoxesApplied(IBoxElement* picked) {
    updateHUD();
    // Asked only now that the rewards are in m_roundValues, so picks won with this very box can
    // keep the round going.
    const bool roundOver = checkEndCondition(picked->getBox());
    if (IBoxesGrid* grid = m_grid.get()) grid->allowPicking(!roundOver);
    // Set before the end sequence is queued, so that a late hint or button callback can no longer
    // start a draw.
    if (roundOver) m_roundEnding = true;
    postProcess(roundOver, guard([this, roundOver] { report(roundOver); }));
}

void IBonusGameStrategy::report(bool roundOver) {
    // While the round goes on, the hint may ask for the next draw; the command behind it draws
    // only if nothing did.
    if (!roundOver) {
        pushCommand(std::make_shared<ShowInterSpinHintPopupCommand>(m_hud.get(), getHintPopUpTextConfig(),
                                                                    guard([this] {
                                                                        m_selectionAsked = true;
                                                                        selectBox();
                                                                    }),
                                                                    kSpinHintDelay));
        pushCommand(std::make_shared<CallFuncCommand>(guard([this] { selectUnlessStarted(); })));
    }
    if (m_delegate != nullptr) m_delegate->onStrategyProcessEnd(this, roundOver);
}

void IBonusGameStrategy::selectUnlessStarted() {
    const bool asked = m_selectionAsked;
    // The request is used up here, so each draw needs a new one. If the hint asked, this call does
    // nothing; if it did not and nothing else can start the round, the draw starts here.
    m_selectionAsked = false;
    if (m_selectsItself && !asked && !m_roundEnding) {
        AnalyticsHandler::postCrashlyticsCustomLog(kSelectsItselfLine);
        selectBox();
    }
}

void IBonusGameStrategy::selectBox() {
    IBoxesGrid* grid = m_grid.get();
    // Hints and the spin button keep their callbacks for the whole round, so a call may come after
    // the end has begun; it is ignored.
    if (grid == nullptr || m_roundEnding) return;
    if (hasNothingLeftToDraw()) {
        // As if the picks were used up: the end sequence, then the round layer is told.
        m_roundEnding = true;
        grid->allowPicking(false);
        postProcess(true, guard([this] { report(true); }));
        return;
    }
    grid->selectBox();
}

// --- Applying ------------------------------------------------------------------------------

void IBonusGameStrategy::applyBoxes(const Boxes& boxes, Callback done) {
    // Queues the whole payout of a pick: the win-all reveal if it applies, a short delay, each
    // unclaimed box with its jackpot, the round-over check and finally done. Without a grid or
    // target nothing is queued and done is not called.
    IBoxesGrid* grid = m_grid.get();
    BasicCSBElement* target = m_target.get();
    if (grid == nullptr || target == nullptr) return;
    // The result tells whether the command was accepted, that is, whether this pick is a win-all;
    // the round-over command further down is left out if so.
    const bool winAll = pushCommand(std::make_shared<CheckAndProcessWinAllCommand>(boxes, grid));
    pushCommand(std::make_shared<DelayCommand>(grid, kBeforeApplyDelay));
    for (IBoxElement* element : boxes) {
        // This is tested while queueing, whereas a claim is recorded when onBoxApplied runs. It
        // therefore filters out boxes paid for earlier picks.
        if (std::find(m_claimedBoxes.begin(), m_claimedBoxes.end(), element) != m_claimedBoxes.end()) continue;
        engine::WeakRef<IBoxElement> weakElement(element);
        pushCommand(std::make_shared<CallFuncCommandWithCallback>([this, weakElement](Callback complete) {
            IBoxElement* applied = weakElement.get();
            // The element may be gone by the time its turn comes. Completing at once lets the
            // queue move on; otherwise the commands behind it would wait for ever.
            if (applied == nullptr) {
                complete();
                return;
            }
            const BonusGameBox& box = applied->getBox();
            // The reward is booked before its animation starts, so the HUD refresh in onBoxApplied
            // already shows it.
            applyBoxReward(box);
            applyBoxAnimation(*applied,
                              guard([this, applied, &box, complete] { onBoxApplied(applied, box, complete); }));
        }));
        pushCommand(std::make_shared<CheckAndProcessJackpotCommand>(target, m_levelId, element->getBox(),
                                                                    m_bonusGameOutput, m_jackpotSource, true));
    }
    if (!winAll) {
        pushCommand(std::make_shared<CheckAndProcessRoundOverCommand>(target, boxes, m_roundConfig,
                                                                      m_roundValues.completesRoundLeft));
    }
    // Last in the queue, so done sees the values with the rewards of this pick applied.
    pushCommand(std::make_shared<CallFuncCommand>(std::move(done)));
}

void IBonusGameStrategy::applyBoxReward(const BonusGameBox& box) {
    BonusRoundRules::applyBox(m_currentBet, box, m_bonusGameOutput, m_roundValues);
}

void IBonusGameStrategy::applyBoxAnimation(IBoxElement& box, Callback done) {
    if (IBoxesGrid* grid = m_grid.get()) {
        grid->applyBoxAnimation(box, std::move(done));
    } else if (done) {
        // With no grid to animate, the callback is called directly, because the queued command
        // waits for it to complete.
        done();
    }
}

void IBonusGameStrategy::onBoxApplied(IBoxElement* element, const BonusGameBox& /*box*/, Callback complete) {
    // Where repeated claims are not allowed, the box is remembered and applyBoxes passes over it
    // from then on.
    if (!isMultiPickBoxClaimAllowed()) m_claimedBoxes.push_back(element);
    updateHUD();
    if (complete) complete();
}

void IBonusGameStrategy::updateHUD() {
    if (BonusGameHUD* hud = m_hud.get()) hud->updateRewards(BonusRewardType::All);
}

void IBonusGameStrategy::postProcess(bool roundOver, Callback next) {
    // In a round that goes on, next runs at once; at the end it is handed to the end sequence and
    // runs after its last step.
    if (roundOver) {
        endRound(std::move(next));
    } else if (next) {
        next();
    }
}

void IBonusGameStrategy::endRound(Callback done) {
    BasicCSBElement* target = m_target.get();
    IBoxesGrid* grid = m_grid.get();
    if (target == nullptr || grid == nullptr) return;
    // The end plays in this order: a pause, the boxes left unrevealed, the outcome multiplier,
    // another pause, then the finish.
    pushCommand(std::make_shared<DelayCommand>(target, kEndDelay));
    pushCommand(std::make_shared<ShowUnrevealedBoxesCommand>(grid));
    pushCommand(std::make_shared<CheckAndProcessOutcomeMultiplierCommand>(m_roundValues.outcomeMultiplier,
                                                                          m_bonusGameOutput, *grid));
    pushCommand(std::make_shared<DelayCommand>(target, kAfterMultiplierDelay));
    pushCommand(std::make_shared<CallFuncCommand>([this, done = std::move(done)] {
        // The output is finished before done reports the end, so a delegate that asks for the next
        // round in that call gets an answer that counts this one.
        m_bonusGameOutput.finishRound();
        if (done) done();
    }));
}

// --- Decisions -----------------------------------------------------------------------------

const HintPopUpTextConfig& IBonusGameStrategy::getHintPopUpTextConfig() const {
    return m_hintTexts;
}

bool IBonusGameStrategy::isMultiPickBoxClaimAllowed() const {
    // By default a box pays once in a round; strategies whose draw can return to a box override
    // this.
    return false;
}

bool IBonusGameStrategy::shouldShowOutcomeMultiplierHUD() const {
    return BonusRoundRules::shouldShowOutcomeMultiplierHUD(m_bonusGameData, m_roundValues);
}

int32_t IBonusGameStrategy::getNextRoundToPlay() const {
    return BonusRoundRules::getNextRoundToPlay(m_bonusGameOutput);
}

std::vector<const BonusGameBox*> IBonusGameStrategy::slots() const {
    // Entries follow the order of the grid's boxes, so an index here, one from slotOf and one into
    // getBoxes mean the same slot. The pointers refer to data held by the elements and are for
    // immediate use.
    std::vector<const BonusGameBox*> result;
    if (IBoxesGrid* grid = m_grid.get()) {
        for (const IBoxElement* box : grid->getBoxes()) result.push_back(&box->getBox());
    }
    return result;
}

int32_t IBonusGameStrategy::slotOf(const IBoxElement* box) const {
    IBoxesGrid* grid = m_grid.get();
    if (grid == nullptr) return -1;
    const auto& boxes = grid->getBoxes();
    const auto found = std::find(boxes.begin(), boxes.end(), box);
    // A box that is not in the grid gives -1, as a missing grid does.
    return found == boxes.end() ? -1 : static_cast<int32_t>(found - boxes.begin());
}

bool IBonusGameStrategy::allBoxesOpened() const {
    IBoxesGrid* grid = m_grid.get();
    // A missing grid counts as fully opened, so the rules are not told that closed boxes remain.
    return grid == nullptr || grid->areAllBoxesOpened();
}

void IBonusGameStrategy::setUpGrid(IBoxesGrid* grid, engine::Node* hostNode, BasicCSBElement* target,
                                   const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                   const std::vector<BonusGameBox>& logicBoxes, bool placeFirst,
                                   std::shared_ptr<IRoundAnimator> animator) {
    m_target.reset(target);
    m_grid.reset(grid);
    // Set even when the grid is null: startRound can then tell a grid that could not be made,
    // which ends the round, from a createGrid that was never called, which is an error.
    m_gridCreated = true;
    if (grid == nullptr) return;
    // A grid that cannot place its boxes has said why and holds none: the round ends at its start.
    if (placeFirst) {
        grid->placeBoxes(m_currentBet, boxAssets, logicBoxes);
        hostNode->addChild(grid);
    } else {
        hostNode->addChild(grid);
        grid->placeBoxes(m_currentBet, boxAssets, logicBoxes);
    }
    grid->setListener(this);
    grid->setRoundAnimator(std::move(animator));
}

IBonusGameStrategy::Boxes IBonusGameStrategy::winningsOf(IBoxElement* box) const {
    Boxes result;
    const int32_t slot = slotOf(box);
    // A box without a slot wins nothing, which onBoxOpened treats like any pick without a win.
    if (slot < 0) return result;
    const IBoxesGrid* grid = m_grid.get();
    // The rules work on slot indices; each index they return is turned back into the element at
    // that place in the grid.
    for (int32_t won : BonusRoundRules::detectWinnings(slots(), slot)) {
        result.push_back(grid->getBoxes()[static_cast<size_t>(won)]);
    }
    return result;
}

const HintPopUpTextConfig& IBonusGameStrategy::fillSpinHintTexts() const {
    m_hintTexts.picksCounterText = CommonModuleUtils::getStringFromInt(m_roundValues.currentPick);
    m_hintTexts.picksTotalText = CommonModuleUtils::getStringFromInt(m_roundValues.totalPicks);
    // The suffix follows the total, not the counter: on spin 1 of 5 the texts are 1 and 5 with the
    // plural key.
    m_hintTexts.picksSuffixText = localized(m_roundValues.totalPicks == 1 ? "WHEEL_SPIN" : "WHEEL_SPIN_PLURAL");
    m_hintTexts.descriptionText = localized("WHEEL_INTRO_DESCRIPTION");
    return m_hintTexts;
}

void IBonusGameStrategy::queueSpinRoundEnd(Callback done) {
    // Without a grid the multiplier step is left out but the round is still finished and done
    // called, unlike in endRound.
    if (IBoxesGrid* grid = m_grid.get()) {
        pushCommand(std::make_shared<CheckAndProcessOutcomeMultiplierCommand>(m_roundValues.outcomeMultiplier,
                                                                              m_bonusGameOutput, *grid));
    }
    pushCommand(std::make_shared<CallFuncCommand>([this, done = std::move(done)] {
        m_bonusGameOutput.finishRound();
        if (done) done();
    }));
}

std::string IBonusGameStrategy::localized(const std::string& key) {
    // A key without a translation is shown as it is, so the text is not left empty.
    return LocalizationHandler::hasLocalizedValue(key) ? LocalizationHandler::getLocalizedValue(key, 0) : key;
}

bool IBonusGameStrategy::rulesEndRound(GenericBonusGameType type, bool hasMatch) const {
    // Whether boxes remain closed is read from the grid, while a match is known only to the
    // calling strategy.
    return BonusRoundRules::checkEndCondition(type, m_roundValues, allBoxesOpened(), hasMatch);
}

// --- The queue -----------------------------------------------------------------------------

bool IBonusGameStrategy::pushCommand(std::shared_ptr<IBonusGameCommand> command) {
    // The condition is tested at queueing, not when the command's turn comes. A refused command
    // leaves no trace, and the false tells the caller so.
    if (!command->checkExecutionCondition()) return false;
    // Read before the push: a running command stays at the front until it completes, so a list
    // that is not empty means the new one has to wait its turn.
    const bool wasEmpty = m_commands.empty();
    command->setCompletionCallback(guard([this] { checkToEndOrExecuteCommand(); }));
    m_commands.push_back(std::move(command));
    if (wasEmpty) executeCommand(true);
    return true;
}

void IBonusGameStrategy::executeCommand(bool run) {
    if (!run || m_commands.empty()) return;
    // The command may finish, and leave the queue, before execute returns.
    const std::shared_ptr<IBonusGameCommand> command = m_commands.front();
    AnalyticsHandler::postCrashlyticsCustomLog(kExecutingLine + command->getName());
    command->execute();
}

void IBonusGameStrategy::checkToEndOrExecuteCommand() {
    // A completion that arrives when the list is empty is ignored.
    if (m_commands.empty()) return;
    AnalyticsHandler::postCrashlyticsCustomLog(kFinishedLine + m_commands.front()->getName());
    // The finished command leaves before the next one starts. One that completes inside its own
    // execute starts its successor from within that call, so a run of instant commands nests.
    m_commands.pop_front();
    executeCommand(!m_commands.empty());
}
