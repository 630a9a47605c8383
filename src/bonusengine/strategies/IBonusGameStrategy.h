#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bonusengine/logic/GenericBonusGameType.h"
#include "bonusengine/outcome/BonusRoundRewardValues.h"
#include "bonusengine/strategies/JackpotSystemJackpotSource.h"
#include "bonusui/grids/IBoxesGridListener.h"
#include "bonusui/hud/hints/HintPopUpTextConfig.h"
#include "engine/base/WeakRef.h"

struct BonusGameBox;
struct BonusGameBoxAssetsConfig;
struct BonusGameHUDAssetsConfig;
struct BonusGameRoundAssetsConfig;
struct GenericBonusGameData;
class BasicCSBElement;
class BonusGameHUD;
class GenericBonusGameOutput;
class IBonusGameCommand;
class IBonusGameStrategyDelegate;
class IBoxElement;
class IBoxesGrid;
class IFrameEventProcessor;
class IGameDescriptionElement;
class IRoundAnimator;

namespace engine {
class Node;
}

// The rules of one bonus round on the screen: it builds the round's grid and HUD, turns every
// pick into bonus commands on its own queue (apply the boxes with their flights, win-all,
// jackpot, round-over screen), decides when the round is over, plays the end sequence and tells
// the round layer. The decisions come from BonusRoundRules, as in the headless bonus player.
//
// The strategy owns its queue. Going away, it drops the queued commands before it cancels the
// running one (a cancelled command would otherwise start the next), and every callback it handed
// out (commands, spin button, popups, grid) is disarmed, so nothing late reaches it.
class IBonusGameStrategy : public IBoxesGridListener {
public:
    using Callback = std::function<void()>;
    using Boxes = std::vector<IBoxElement*>;
    using FrameProcessors = std::vector<std::shared_ptr<IFrameEventProcessor>>;

    IBonusGameStrategy(std::string name, int32_t levelId, int64_t bet, const GenericBonusGameData& gameData,
                       GenericBonusGameOutput& output, const BonusGameRoundAssetsConfig& roundConfig);
    IBonusGameStrategy(const IBonusGameStrategy&) = delete;
    IBonusGameStrategy& operator=(const IBonusGameStrategy&) = delete;

    // --- What the grid reports -------------------------------------------------------------
    void onBoxPicked(IBoxesGrid* grid, IBoxElement* box) override;
    void onBoxOpened(IBoxesGrid* grid, IBoxElement* box) override;

    virtual ~IBonusGameStrategy();

    // --- Building the round, in the order the round layer calls them -------------------------
    void setDelegate(IBonusGameStrategyDelegate* delegate) { m_delegate = delegate; }
    // False when the HUD cannot be built; a null parent is a caller's mistake.
    bool initHUD(engine::Node* parentNode, const BonusGameHUDAssetsConfig& hudConfig);
    virtual void createGrid(engine::Node* hostNode, BasicCSBElement* target,
                            const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                            const std::vector<BonusGameBox>& logicBoxes) = 0;
    virtual void initExtraPanels(engine::Node* node);
    virtual FrameProcessors addRoundFrameProcessors();
    void enterRound();
    // Moves the round up and the HUD down by the top bar's offset.
    void updateHUDOnRoundEnter(engine::Node* rootNode);
    void processShow(bool animated);
    virtual void startRound();

    // --- Decisions ---------------------------------------------------------------------------
    virtual const HintPopUpTextConfig& getHintPopUpTextConfig() const;
    virtual float initHUDTopBar() = 0;
    virtual IGameDescriptionElement* initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                          const GenericBonusGameData& gameData, BonusGameHUD* hud) = 0;
    virtual bool checkEndCondition(const BonusGameBox& box) const = 0;
    virtual Boxes detectWinnings(IBoxElement* box) const = 0;
    virtual bool isMultiPickBoxClaimAllowed() const;
    bool shouldShowOutcomeMultiplierHUD() const;
    // -1 without a won "LevelUp": the game ends.
    int32_t getNextRoundToPlay() const;

    // --- Applying a pick ---------------------------------------------------------------------
    virtual void applyBoxes(const Boxes& boxes, Callback done);
    virtual void applyBoxReward(const BonusGameBox& box);
    virtual void applyBoxAnimation(IBoxElement& box, Callback done);
    virtual void updateHUD();
    virtual void postProcess(bool roundOver, Callback next);
    virtual void endRound(Callback done);
    void onBoxApplied(IBoxElement* element, const BonusGameBox& box, Callback complete);

    // --- The queue ---------------------------------------------------------------------------
    // False, and nothing queued, when the command's condition does not hold. On an empty queue
    // the command runs at once and may have finished when this returns.
    bool pushCommand(std::shared_ptr<IBonusGameCommand> command);
    void executeCommand(bool run);
    void checkToEndOrExecuteCommand();

    // --- State -------------------------------------------------------------------------------
    const std::string& getName() const { return m_name; }
    const BonusRoundRewardValues& getRoundValues() const { return m_roundValues; }
    IBoxesGrid* getGrid() const { return m_grid.get(); }
    BonusGameHUD* getHUD() const { return m_hud.get(); }
    IGameDescriptionElement* getDescription() const { return m_description.get(); }
    size_t getQueuedCommandCount() const { return m_commands.size(); }

protected:
    // Rounds whose grid draws the box (wheels, reels, auto-picks, random numbers) and so start
    // only from the spin button or a spin hint; false for the rounds the player taps.
    virtual bool selectsByDraw() const { return false; }
    // A drawing grid with nothing left to draw; the round then ends as if its picks were used up.
    virtual bool hasNothingLeftToDraw() const { return false; }
    // The family's shared steps: the grid added to its host and placed in the given order, then
    // listened to and animated; winnings are the picked box, or every box for a win-all.
    void setUpGrid(IBoxesGrid* grid, engine::Node* hostNode, BasicCSBElement* target,
                   const std::vector<BonusGameBoxAssetsConfig>& boxAssets, const std::vector<BonusGameBox>& logicBoxes,
                   bool placeFirst, std::shared_ptr<IRoundAnimator> animator);
    Boxes winningsOf(IBoxElement* box) const;
    // The rules' end of the round for this game type.
    bool rulesEndRound(GenericBonusGameType type, bool hasMatch) const;
    // The spin rounds' (wheel and reel) hint texts: this spin of all spins.
    const HintPopUpTextConfig& fillSpinHintTexts() const;
    // The spin rounds' end: the collected multiplier, then the round is played; no pause, no
    // reveal of the boxes not landed on.
    void queueSpinRoundEnd(Callback done);
    // A hint text: the localized value, or the key itself where the texts have none.
    static std::string localized(const std::string& key);
    // `action` wrapped so that it does nothing once the strategy is gone.
    Callback guard(Callback action) const;
    // The grid's slots as the rules see them, and a box's slot.
    std::vector<const BonusGameBox*> slots() const;
    int32_t slotOf(const IBoxElement* box) const;
    bool allBoxesOpened() const;

    std::string m_name;
    IBonusGameStrategyDelegate* m_delegate = nullptr;
    int32_t m_levelId;
    int64_t m_currentBet;
    const GenericBonusGameData& m_bonusGameData;
    GenericBonusGameOutput& m_bonusGameOutput;
    BonusRoundRewardValues m_roundValues;
    const BonusGameRoundAssetsConfig& m_roundConfig;
    mutable HintPopUpTextConfig m_hintTexts;
    engine::WeakRef<BonusGameHUD> m_hud;  // child of the round scene
    engine::WeakRef<IGameDescriptionElement> m_description;
    engine::WeakRef<IBoxesGrid> m_grid;  // child of the grid's host
    engine::WeakRef<BasicCSBElement> m_target;  // the round layer
    std::list<std::shared_ptr<IBonusGameCommand>> m_commands;  // front: running
    Boxes m_pickedBoxes;
    Boxes m_winningBoxes;
    Boxes m_claimedBoxes;

private:
    void afterBoxesApplied(IBoxElement* picked);
    void report(bool roundOver);
    // The spin button, a spin hint's closing or the round itself asks for a draw.
    void selectBox();
    // Queued after the opening hints and after each pick that leaves the round open: a drawing
    // round that nothing else can start draws by itself.
    void selectUnlessStarted();

    JackpotSystemJackpotSource m_jackpotSource;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // callbacks hold it weakly
    bool m_selectsItself = false;
    bool m_selectionAsked = false;  // by a spin hint's closing since the last check
    bool m_roundEnding = false;
    bool m_gridCreated = false;  // createGrid was called, whether or not its content made a grid
};
