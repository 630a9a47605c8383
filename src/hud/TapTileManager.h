#pragma once

// The tap-a-tile feature of the HUD. Its behaviour comes with the HUD; the command machinery
// only hands the manager on.
class TapTileManager {};
