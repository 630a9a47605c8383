#pragma once

// The win-to-bet ratios at which the big, mega and megarama win tiers start. All zero until
// set; a ratio equal to a threshold belongs to the lower tier.
struct BigWinData {
    float bigWin = 0.0f;
    float megaWin = 0.0f;
    float megaramaWin = 0.0f;

    // Requires bigWin > 0, megaWin > bigWin and megaramaWin > megaWin, checked in this order.
    void setBigWinData(float bigWinRatio, float megaWinRatio, float megaramaWinRatio);

    bool isConfigured() const { return bigWin > 0.0f; }

    // The tier tests for a spin's win-to-bet ratio; all false while not configured.
    bool isBigWin(float ratio) const { return isConfigured() && bigWin < ratio && ratio <= megaWin; }
    bool isMegaWin(float ratio) const { return isConfigured() && megaWin < ratio && ratio <= megaramaWin; }
    bool isMegaramaWin(float ratio) const { return isConfigured() && megaramaWin < ratio; }
    bool isAnyOfBigWins(float ratio) const { return isConfigured() && bigWin < ratio; }
};
