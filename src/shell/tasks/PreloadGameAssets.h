#pragma once

#include "shell/ILoadingTask.h"

// Warms the engine's caches with what every game scene shows whatever the level: the win fonts,
// the common level sheets, the tap-a-tile skeleton and the win-border lightning sheet. The
// texture loads finish later on the engine's loader; the task itself ends inside process().
class PreloadGameAssets : public ILoadingTask {
public:
    static constexpr const char* kBigWinFontTexture = "Impact_BigSilver_font_250.png";
    static constexpr const char* kGoldWinFontTexture = "Impact_GoldWin_font_128.png";
    static constexpr const char* kWinBorderTexture = "win_border/MagicalLightning.png";

    explicit PreloadGameAssets(int weight) : ILoadingTask(weight) {}

    void process() override;
};
