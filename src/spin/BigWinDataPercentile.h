#pragma once

// The big, mega and megarama win tiers of a simulation, each as a percentage of the top wins.
// The percentages fall from big to megarama (the simulation report turns them into win-to-bet
// ratios, which rise). All zero until set.
struct BigWinDataPercentile {
    float bigWin = 0.0f;
    float megaWin = 0.0f;
    float megaramaWin = 0.0f;

    // Requires megaramaWin > 0, megaWin > megaramaWin and bigWin > megaWin, checked in this order.
    void setBigWinDataPercentile(float bigWinPercentile, float megaWinPercentile, float megaramaWinPercentile);

    bool isConfigured() const { return megaramaWin > 0.0f; }
};
