#pragma once

// The per-level bonus game data. It comes with the mini-games; the command machinery only hands
// the manager on.
class BonusGamesManager {};
