#pragma once

#include <set>
#include <string>
#include <vector>

class GameSceneFactory;

namespace slothost {

// What a spin brought beyond its win, read from the spin engine's record of it once its reels
// stop, as short stable names in a fixed order:
//   freespins  a trigger or a meter starts (or adds to) free spins
//   cascade    winning tiles pop and new ones drop, or a trigger starts a cascade mode
//   nudge      a reel was nudged onto the line
//   ruby       ruby tiles landed
//   sticky     tiles stay stuck to the grid for the next spins
//   stacked    a tile taller than one row shows
//   mega       a mega tile (several reels and rows) shows
//   transform  tiles were transformed into another tile
//   meter      a meter reached an exit point and waits for its activation
//   taptile    tap-a-tile tiles landed: the player is offered a tap
//   minigame   a trigger opens a mini-game (pick-an-object, wheel spin, ...)
//   bonus      a trigger opens a bonus game of the bonus engine
class FeatureWatch {
public:
    std::vector<std::string> afterSpin(GameSceneFactory& scenes);

private:
    std::set<std::string> m_waitingMeters;  // meters that had reached an exit point before
};

}  // namespace slothost
