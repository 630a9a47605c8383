#pragma once

// How the pay table shows a symbol. The values are in the order of the special-symbols page;
// when several apply, the later one wins (a meter symbol that also triggers a bonus is a meter
// symbol).
enum class PayTableSymbolType : int {
    BonusTrigger = 0,   // its trigger starts a bonus game
    PlainTrigger = 1,   // its trigger starts no bonus game (typically free spins)
    Regular = 2,
    Ruby = 3,
    TapTile = 4,
    MeterAffected = 5,  // it moves a meter
};
