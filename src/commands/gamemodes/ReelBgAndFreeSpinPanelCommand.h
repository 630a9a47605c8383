#pragma once

#include "commands/Command.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class GameModeManager;
class GridProvider;
class HudLayer;

// Switches the reel backgrounds and the HUD's free-spin panel together when a free-spin mode
// starts or resumes (entering) or the default mode comes back (not entering); completes when
// both animations have ended. Entering relies on its start condition: a starting or resuming
// transition exists.
class ReelBgAndFreeSpinPanelCommand : public Command {
public:
    ReelBgAndFreeSpinPanelCommand(HudLayer* hudLayer, const GridProvider& gridProvider,
                                  const GameModeManager& gameModeManager, bool entering);
    ~ReelBgAndFreeSpinPanelCommand() override;

protected:
    void virtualStart() override;

private:
    HudLayer* m_hudLayer;
    const GridProvider& m_gridProvider;
    const GameModeManager& m_gameModeManager;
    bool m_entering;
    // Stopped if the command goes before its animations end.
    engine::RefPtr<engine::Node> m_target;
    engine::RefPtr<engine::Sequence> m_sequence;
};
