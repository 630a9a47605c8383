#pragma once

#include <string>
#include <vector>

#include "bonusengine/config/BonusGameDescriptionAssetsConfig.h"
#include "bonusengine/config/BonusGameHUDHintPopupConfig.h"
#include "bonusengine/config/BonusGameRewardNodes.h"
#include "bonusengine/config/BoxToHudAnimationAssetsConfig.h"
#include "bonusengine/config/PicksLeftSfxConfig.h"

// One HUD a round can show (chosen by the round's "hud_index"). The node and animation names no
// key sets are what HUD scenes are built with; the HUD relies on them.
struct BonusGameHUDAssetsConfig {
    std::string m_csbFile;
    std::string m_winningsPanelNodeName = "winningsPanel";
    std::string m_rewardsPanelNodeName = "rewardsPanel";
    std::string m_transitionRewardsPanelNodeName = "transitionRewardsPanel";
    std::string m_multipleRewardsPanelNodeName = "multipleRewardsPanel";
    std::string m_descriptionNodeName = "nodeDescription";
    std::string m_showAnimationName = "Show";
    std::string m_hideAnimationName = "Hide";
    std::string m_rewardUpdateAnimationName = "RewardUpdate";
    BonusGameRewardNodes m_rewardNodes;

    // One description element per game type; each round strategy takes its own type's.
    BonusGameDescriptionAssetsConfig m_playerPicksDescription;
    BonusGameDescriptionAssetsConfig m_playerMatchesDescription;
    BonusGameDescriptionAssetsConfig m_playerPicksUntilRoundOverDescription;
    BonusGameDescriptionAssetsConfig m_verticalWheelSpinDescription;
    BonusGameDescriptionAssetsConfig m_autoPickDescription;
    BonusGameDescriptionAssetsConfig m_circularWheelSpinDescription;
    BonusGameDescriptionAssetsConfig m_randomNumberDescription;

    // How each reward kind flies from a box into the HUD.
    BoxToHudAnimationAssetsConfig m_picksAnimation;
    BoxToHudAnimationAssetsConfig m_multiplierAnimation;
    BoxToHudAnimationAssetsConfig m_coinsAnimation;
    BoxToHudAnimationAssetsConfig m_transitionMultiplierAnimation;
    BoxToHudAnimationAssetsConfig m_freeSpinsAnimation;

    std::string m_hintNodeName = "nodeHint";                  // hosts the inter-spin and start-spin hints
    std::string m_spinBlockerNodeName = "nodeBtnSpinBlocker";  // hosts the hint popup
    BonusGameHUDHintPopupConfig m_hintPopup;
    BonusGameHUDHintPopupConfig m_interSpinHintPopup;
    BonusGameHUDHintPopupConfig m_startSpinHintPopup;
    std::vector<PicksLeftSfxConfig> m_picksLeftSfx;  // entry k-1 plays when k picks are left
    std::string m_comment;
};
