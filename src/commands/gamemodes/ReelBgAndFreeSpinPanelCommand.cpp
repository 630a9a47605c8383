/*
 * Runs the free-spin panel's animation and the reel background change side by side on the grid
 * layer, then completes. When entering, the transition that starts or resumes supplies the mode
 * name for the background and the multiplier for the panel; when leaving, the default mode's name
 * is used and the panel is not set up again. The command keeps references to the running sequence
 * and its target so that its destructor can stop them.
 */
#include "commands/gamemodes/ReelBgAndFreeSpinPanelCommand.h"

#include <memory>
#include <string>

#include "engine/actions/InstantActions.h"
#include "engine/base/Assert.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "hud/HudLayer.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/properties/MultiplierProperty.h"
#include "level/modes/UpdatedTransitions.h"
#include "spin/transitions/TriggerTransition.h"

ReelBgAndFreeSpinPanelCommand::ReelBgAndFreeSpinPanelCommand(HudLayer* hudLayer, const GridProvider& gridProvider,
                                                             const GameModeManager& gameModeManager, bool entering)
    : m_hudLayer(hudLayer), m_gridProvider(gridProvider), m_gameModeManager(gameModeManager), m_entering(entering) {
    GAME_ASSERT(m_hudLayer != nullptr, "Pointer should not be null.");
    GAME_ASSERT(m_gridProvider.getGridLayer() != nullptr, "Pointer should not be null.");
}

ReelBgAndFreeSpinPanelCommand::~ReelBgAndFreeSpinPanelCommand() {
    // The sequence ends in a callback that uses this, so it must not go on running once the
    // command is destroyed. Before the start and after a normal end there is no sequence, and
    // nothing is stopped.
    if (m_sequence.get() != nullptr && m_sequence->isRunning()) {
        m_target->stopAction(m_sequence.get());
    }
}

void ReelBgAndFreeSpinPanelCommand::virtualStart() {
    // This name stays in use when leaving; entering replaces it below.
    std::string gameModeName = GameMode::getDefaultGameModeName();
    if (m_entering) {
        const UpdatedTransitions& transitions = m_gameModeManager.getUpdatedTransitions();
        // A starting transition takes precedence; the resuming one is used only when none is
        // starting.
        const UpdatedTransitions::TransitionPtr& transition = transitions.getStartingTransition() != nullptr
                                                                  ? transitions.getStartingTransition()
                                                                  : transitions.getResumingTransition();
        // The start condition guarantees one; without it there is no panel to show.
        GAME_ASSERT(transition != nullptr, "transition != nullptr");
        const std::shared_ptr<GameMode>& gameMode = transition->gameMode;
        gameModeName = gameMode->getName();
        // A mode without a multiplier property sets up the panel with 1, which leaves wins
        // unmultiplied.
        int multiplier = 1;
        if (gameMode->hasProperty(GameModeProperty::Type::Multiplier)) {
            multiplier = gameMode->getProperties()
                             .getProperty<MultiplierProperty>(GameModeProperty::Type::Multiplier)
                             ->getValue();
        }
        // The panel gets its multiplier before its action is requested below, so the animation
        // begins with the panel already set up.
        m_hudLayer->reinitSpinPanel(multiplier);
    }
    GridLayer* gridLayer = m_gridProvider.getGridLayer();
    GAME_ASSERT(gridLayer != nullptr, "Target should not be null.");
    engine::FiniteAction* panelAction = m_hudLayer->getFreeSpinPanelAction(m_entering);
    engine::Action* reelBgUpdateAction = gridLayer->getSpinlineBgUpdateAction(gameModeName);
    GAME_ASSERT(reelBgUpdateAction != nullptr, "reelBgUpdateAction should not be null.");
    engine::Spawn* freeSpinPanelAndReelBgActions = engine::Spawn::createWithActions({panelAction, reelBgUpdateAction});
    GAME_ASSERT(freeSpinPanelAndReelBgActions != nullptr, "freeSpinPanelAndReelBgActions should not be null.");
    m_target = gridLayer;
    // The callback follows the combined action, so it waits for the longer of the two animations.
    // It drops the sequence before completing, which leaves the destructor nothing to stop.
    m_sequence = engine::Sequence::create(freeSpinPanelAndReelBgActions, engine::CallFunction::create([this] {
                                              m_sequence.reset();
                                              complete();
                                          }));
    gridLayer->runAction(m_sequence.get());
}
