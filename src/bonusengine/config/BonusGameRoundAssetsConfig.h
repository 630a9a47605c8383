#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusengine/config/BonusGameSymbolsAssetsConfig.h"

// How one round looks and sounds: entry i of the assets file's "rounds" belongs to logic round i.
// The names no key sets (the idle animation, the end-round frame event) are what round scenes
// are built with; the round layer relies on them.
struct BonusGameRoundAssetsConfig {
    std::string m_csbFile;
    std::string m_background;  // empty: no background sprite
    std::string m_appearAnimationName = "Appear";
    std::string m_disappearAnimationName = "Disappear";
    std::string m_endRoundEventName = "EndRound";
    std::string m_appearSfx;
    std::string m_disappearSfx;
    std::string m_backgroundMusic;  // looped while the round runs; empty: none
    std::string m_idleAnimationName = "Idle";
    std::string m_comment;
    // Element i: how many boxes of box kind i the round shows; their sum is the round's slots.
    std::vector<int32_t> m_boxesPerIndex;
    BonusGameGridAssetsConfig m_gridConfig;
    std::vector<BonusGameSymbolsAssetsConfig> m_symbols;  // of a match round, in file order
    float m_endDelay = 0.0f;                              // seconds between play and end sequence
    int32_t m_hudIndex = -1;                              // negative: the round has no HUD
    bool m_hudAnimated = false;  // true: the HUD appears on the timeline's "ShowHud" event
    std::string m_roundOverCsb;
    std::string m_completesRoundCsb;
    std::string m_roundOverSfx;
    bool m_showLevelUpReward = false;
    bool m_showExtraPickReward = true;
    bool m_scaleContent = false;     // true: the centre container shrinks to the window width
    bool m_overrideBgMusic = false;  // true: the music outlives the round and passes to the game layer
    std::string m_matchCounterCsb = "IndicatorPanel.csb";

    // The round's slots: the sum of its box counts, in 64 bits so that no count can wrap it.
    int64_t slotCount() const {
        int64_t slots = 0;
        for (int32_t count : m_boxesPerIndex) {
            slots += count;
        }
        return slots;
    }
};
