#pragma once

#include <vector>

#include "spin/rigging/IRigDataProvider.h"

class GameModeManager;

// One candidate per trigger of the current game mode that can be forced: its tile is a plain
// one-place tile (not stacked, nudging, mega or wild) and its rule can place it. Ordered by the
// number of tiles needed, fewest first, so a rigger taking from the back tries the trigger that
// needs the most tiles first. Stateless; the game mode manager must outlive it.
class TriggerRigDataProvider : public IRigDataProvider {
public:
    explicit TriggerRigDataProvider(const GameModeManager& gameModeManager);

    std::vector<RigData> getRigDataContainer() const override;
    bool isUsableTileForTriggerRigging(int tileId) const;
    static bool compareByMinTileCountToRig(const RigData& lhs, const RigData& rhs);

private:
    const GameModeManager& m_gameModeManager;
};
