#pragma once

#include <cstdint>
#include <string>

#include "bonusengine/config/BoxRewardElementConfig.h"

// One box kind of a bonus game: the scene a box shows, its sounds, and one reward display per
// reward kind. The names no key sets (touch panel, animations, frame events) are what the box
// scenes are built with; the box elements rely on them.
struct BonusGameBoxAssetsConfig {
    // One display per reward kind, each starting from its own default scene.
    struct {
        BoxRewardElementConfig m_rubiesReward{"nodeXp.csb", "", ""};
        BoxRewardElementConfig m_coinsReward{"nodeCoins.csb", "", ""};
        BoxRewardElementConfig m_gemsReward{"nodeGems.csb", "", ""};
        BoxRewardElementConfig m_extraPicksReward{"nodeExtraPicks.csb", "", ""};
        BoxRewardElementConfig m_nextRoundPicksReward{"nodeNextRoundPicks.csb", "", ""};
        BoxRewardElementConfig m_outcomeMultiplierReward{"nodeOutcomeMultiplier.csb", "", ""};
        BoxRewardElementConfig m_nextRoundOutcomeMultiplierReward{"nodeNextRoundOutcomeMultiplier.csb", "", ""};
        BoxRewardElementConfig m_jackpotReward{"nodeJackpot.csb", "", ""};
        BoxRewardElementConfig m_completesRound{"nodeCompletesRound.csb", "", ""};
        BoxRewardElementConfig m_levelUp{"nodeLevelUp.csb", "", ""};
        BoxRewardElementConfig m_winAll{"nodeWinAll.csb", "", ""};
        BoxRewardElementConfig m_freeSpinsReward{"nodeFreeSpinCount.csb", "", ""};
        BoxRewardElementConfig m_multiplierReward{"nodeMultiplier.csb", "", ""};
        BoxRewardElementConfig m_xpMultiplierReward{"nodeXPMultiplier.csb", "", ""};
        BoxRewardElementConfig m_gameModeReward{"nodeGameMode.csb", "", ""};
    } m_rewardsConfig;

    std::string m_csbFile;
    // Replaces the scene's own background of a wheel sector or reel box; empty: the scene's own.
    std::string m_background;
    std::string m_touchPanelName = "touchPanel";  // a direct child of the scene's "rootNode"
    std::string m_idleAnimationName = "Idle";
    std::string m_openAnimationName = "Open";
    std::string m_highlightAnimationName = "Highlight";
    std::string m_flashMatchedAnimationName = "FlashMatched";
    std::string m_revealAnimationName = "Reveal";
    std::string m_openSfx;
    std::string m_highlightSfx;
    std::string m_flashSfx;
    std::string m_revealSfx;
    std::string m_openRewardEventName = "OpenRewardEvent";
    std::string m_rewardShownEventName = "RewardShownEvent";
    std::string m_flashMatchedEventName = "FlashMatchedEvent";
    std::string m_revealRewardEventName = "RevealRewardEvent";
    std::string m_comment;
    // Reward slots the box scene's panel is designed for: displays are stacked and scaled against it.
    int32_t m_designedRewardsCount = 3;
};
